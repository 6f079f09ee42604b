<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="17"/>
        <source>File-Binary</source>
        <translation>ファイル - バイナリ</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="18"/>
        <source>Every file, Compare MD5 of file</source>
        <translation>ファイル毎に、ファイルのMD5を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="19"/>
        <source>Dir-Binary (Plain Check)</source>
        <translation>フォルダ - バイナリ(簡易)</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="20"/>
        <source>Every dir, Compare MD5 of 1st file in the dir</source>
        <translation>フォルダ毎に、フォルダ内の最初のファイルのMD5を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="21"/>
        <source>Dir-Binary (Full)</source>
        <translation>フォルダ - バイナリ(全て)</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="22"/>
        <source>Every dir, Compare MD5 of all files in the dir</source>
        <translation>フォルダ毎に、フォルダ内の全ファイルのMD5を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="23"/>
        <source>File-Color</source>
        <translation>ファイル - カラー</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="24"/>
        <source>Every file, Compare full color feature of file</source>
        <translation>ファイル毎に、ファイルの色特徴を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="25"/>
        <source>Dir-Color (Plain Check)</source>
        <translation>フォルダ - カラー(簡易)</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="26"/>
        <source>Every dir, Compare full color feature of 1st file in the dir</source>
        <translation>フォルダ毎に、フォルダ内の最初のファイルの色特徴を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="28"/>
        <source>Dir-Color (Full)</source>
        <translation>フォルダ - カラー(全て)</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="29"/>
        <source>Eery dir, Compare full color feature of all files in the dir</source>
        <translation>フォルダ毎に、フォルダ内の全ファイルの色特徴を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="41"/>
        <source>DirZip-Binary</source>
        <translation>フォルダZIP - バイナリ</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="42"/>
        <source>Every dir/zip, Compare MD5 of the dir/zip</source>
        <translation>フォルダ/ZIP毎に、フォルダ/ZIPのMD5を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="43"/>
        <source>DirZip-Color</source>
        <translation>フォルダZIP - カラー</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="44"/>
        <source>Every dir/zip, Compare full color feature of the dir/zip</source>
        <translation>フォルダ/ZIP毎に、フォルダ/ZIPの色特徴を比較</translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="46"/>
        <source>DirZip-</source>
        <translation>フォルダZIP - </translation>
    </message>
</context>
</TS>
