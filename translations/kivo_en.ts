<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="17"/>
        <source>File-Binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="18"/>
        <source>Every file, Compare MD5 of file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="19"/>
        <source>Dir-Binary (Plain Check)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="20"/>
        <source>Every dir, Compare MD5 of 1st file in the dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="21"/>
        <source>Dir-Binary (Full)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="22"/>
        <source>Every dir, Compare MD5 of all files in the dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="23"/>
        <source>File-Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="24"/>
        <source>Every file, Compare full color feature of file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="25"/>
        <source>Dir-Color (Plain Check)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="26"/>
        <source>Every dir, Compare full color feature of 1st file in the dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="28"/>
        <source>Dir-Color (Full)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="29"/>
        <source>Eery dir, Compare full color feature of all files in the dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="41"/>
        <source>DirZip-Binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="42"/>
        <source>Every dir/zip, Compare MD5 of the dir/zip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="43"/>
        <source>DirZip-Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="44"/>
        <source>Every dir/zip, Compare full color feature of the dir/zip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/ModeMng.cpp" line="46"/>
        <source>DirZip-</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
