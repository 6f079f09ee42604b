<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DlgImageViewer</name>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 0</source>
        <translation>回転 0</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 90</source>
        <translation>回転 90</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 180</source>
        <translation>回転 180</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 270</source>
        <translation>回転 270</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="48"/>
        <source>Mirror LR</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="51"/>
        <source>Mirror UD</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="55"/>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="61"/>
        <source>Context Menu</source>
        <translation>コンテキストメニュー</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="63"/>
        <source>Redraw</source>
        <translation>再描画</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="65"/>
        <source>Zoom Mode</source>
        <translation>ズームモード</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="67"/>
        <source>Normal</source>
        <translation>通常</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="68"/>
        <source>Fit Window Size</source>
        <translation>ウィンドウサイズに合わせる</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="69"/>
        <source>Fit ImageA Size</source>
        <translation>ImageAのサイズに合わせる</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="70"/>
        <source>Fit ImageB Size</source>
        <translation>ImageBのサイズに合わせる</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="74"/>
        <source>x1/8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="74"/>
        <source>x1/4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="74"/>
        <source>x1/2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="74"/>
        <source>x1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="75"/>
        <source>x2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="75"/>
        <source>x4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="75"/>
        <source>x8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="78"/>
        <source>ImageA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="81"/>
        <source>ImageB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="86"/>
        <source>CompImage</source>
        <translation>差分画像</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="89"/>
        <source>Diff Mode</source>
        <translation>差分モード</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="91"/>
        <source>Xor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="91"/>
        <source>Xor x2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="92"/>
        <source>Xor x4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="92"/>
        <source>Xor x8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="96"/>
        <source>Delete File</source>
        <translation>ファイルを削除</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="100"/>
        <source>File Info</source>
        <translation>ファイル情報</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="103"/>
        <source>Command Buttons</source>
        <translation>コマンドボタン</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="219"/>
        <source>Invalid Action</source>
        <translation>無効な操作</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="219"/>
        <source>Please Select Menu on ImageA or ImageB.</source>
        <translation>ImageAかImageBの上でメニューを選んでください。</translation>
    </message>
</context>
<context>
    <name>DlgImageViewerBase</name>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="105"/>
        <source>DlgImageView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="106"/>
        <source>ImageA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="107"/>
        <source>ImageB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="108"/>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="109"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="110"/>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="111"/>
        <source>FileSize</source>
        <translation>ファイルサイズ</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="112"/>
        <source>ImageSize</source>
        <translation>画像サイズ</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="113"/>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="119"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="114"/>
        <source>Delete Left Image</source>
        <translation>左の画像を削除</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="115"/>
        <source>LvUp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="116"/>
        <source>Edge Level Up</source>
        <translation>ペアのレベルを上げる</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="117"/>
        <source>LvDown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="118"/>
        <source>Edge Level Down</source>
        <translation>ペアのレベルを下げる</translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="120"/>
        <source>Delete Right Image</source>
        <translation>右の画像を削除</translation>
    </message>
</context>
<context>
    <name>BinFolderResultView</name>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>ThumbA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>DirA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>Lv (DirA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>ThumbB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>DirB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>Lv (DirB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>Sim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>Lv (Sim)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same md5, same fname, same dname</source>
        <translation>同じ MD5、同じファイル名、同じフォルダ名</translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same md5, same fname, diff dname</source>
        <translation>同じ MD5、同じファイル名、違うフォルダ名</translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same md5, diff fname</source>
        <translation>同じ MD5、違うファイル名</translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>other include another</source>
        <translation>一方が他方を含む</translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same part file</source>
        <translation>一部のファイルが同じ</translation>
    </message>
</context>
<context>
    <name>BinResultView</name>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>%1 loading...</source>
        <translation>%1 読み込み中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ERR UnSupport Format %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>%1 saveing...</source>
        <translation>%1 保存中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Property of node,edge</source>
        <translation>ノードとエッジのプロパティ</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node rename</source>
        <translation>ノードの名前を変更</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Rename the one node</source>
        <translation>一つのノードの名前を変更します</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node delete</source>
        <translation>ノードを削除</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Delete the selected node</source>
        <translation>選んだノードを削除します</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node Level +1</source>
        <translation>ノードのレベル +1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all node &apos;s level +1</source>
        <translation>選んだ／全てのノードのレベルを +1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node Level -1</source>
        <translation>ノードのレベル -1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all node &apos;s level -1</source>
        <translation>選んだ／全てのノードのレベルを -1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node Level ...</source>
        <translation>ノードのレベル ...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all node &apos;s level set value</source>
        <translation>選んだ／全てのノードのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Edge Level +1</source>
        <translation>エッジのレベル +1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all edge &apos;s level +1</source>
        <translation>選んだ／全てのエッジのレベルを +1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Edge Level -1</source>
        <translation>エッジのレベル -1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all edge &apos;s level -1</source>
        <translation>選んだ／全てのエッジのレベルを -1</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Edge Level ...</source>
        <translation>エッジのレベル ...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all edge &apos;s level set value</source>
        <translation>選んだ／全てのエッジのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Sortable</source>
        <translation>並べ替え可</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Open Explorer</source>
        <translation>ファイルマネージャで開く</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>N:%1 / E:%2 / V:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>N:%1 / N:%2 / E:%3 / V:%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>%1 [sec]</source>
        <translation>%1 [秒]</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>abnormal end</source>
        <translation>異常終了</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>app max size(%1 MB) end</source>
        <translation>最大メモリ(%1 MB)で終了</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>add target...</source>
        <translation>対象を追加中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReEdge Skip Index</source>
        <translation>ReEdge 飛ばす番号</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Skip [0 ~ %1] = </source>
        <translation>飛ばす番号 [0 ~ %1] = </translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReEdge...</source>
        <translation>ReEdge 中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Update All Node / Skip Index</source>
        <translation>全ノード更新／飛ばす番号</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>No Selected, Update All Node.
Skip [0 ~ %1] = </source>
        <translation>選択がないので全ノードを更新します。
飛ばす番号 [0 ~ %1] = </translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReNode...</source>
        <translation>ReNode 中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Phase 1/2 Check Exist...</source>
        <translation>段階 1/2 存在を確認中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Phase 1/2 Check Exist end</source>
        <translation>段階 1/2 存在の確認終了</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Phage 2/2 Update Node...</source>
        <translation>段階 2/2 ノード更新中...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>add target stop</source>
        <translation>対象の追加を中止</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReEdge stop</source>
        <translation>ReEdge を中止</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReNode stop</source>
        <translation>ReNode を中止</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Select dir base</source>
        <translation>基準フォルダを選ぶ</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Zip ...</source>
        <translation>Zip ...</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Zip/UnZip</source>
        <translation>Zip/展開</translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>DlgFileView</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmBinFileResultBase</name>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>ThumbA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>FileA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>Lv (FileA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>ThumbB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>FileB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>Lv (FileB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>Sim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>Lv (Sim)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>same feature, same fname</source>
        <translation>同じ内容、同じファイル名</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>same feature, diff fname</source>
        <translation>同じ内容、違うファイル名</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>diff feature</source>
        <translation>違う内容</translation>
    </message>
</context>
<context>
    <name>FrmBinGroupResultBase</name>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>Edge Info</source>
        <translation>エッジの情報</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>Node Info</source>
        <translation>ノードの情報</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>zip confirm</source>
        <translation>zip の確認</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>unzip confirm</source>
        <translation>展開の確認</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>from dir to zip, OK?</source>
        <translation>フォルダを zip にします。よろしいですか?</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>from zip to dir, OK?</source>
        <translation>zip をフォルダに展開します。よろしいですか?</translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>Zip/UnZip failed: %1 item(s) left as they were</source>
        <translation>Zip/展開に失敗: %1 個はそのままです</translation>
    </message>
</context>
<context>
    <name>FrmResultBase</name>
    <message>
        <location filename="../src/views/ResultTableForm.cpp" line="26"/>
        <source>FrmResultBase</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MWKivoBase</name>
    <message>
        <source>Busy: the edit that runs must end first</source>
        <translation>処理中です: 実行中の編集が終わるまでお待ちください</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBase.cpp" line="46"/>
        <source>Context Menu</source>
        <translation>コンテキストメニュー</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseClose.cpp" line="70"/>
        <source>Close</source>
        <translation>終了</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseClose.cpp" line="70"/>
        <source>Don&apos;t Save Data
Really exit ?</source>
        <translation>データが保存されていません
本当に終了しますか ?</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseModes.cpp" line="78"/>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseModes.cpp" line="79"/>
        <source>Failed Cahce Memory from on-memory.
Removed data, failed to convert</source>
        <translation>メモリ上のデータをキャッシュに移せませんでした。
データは削除されました</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseModes.cpp" line="80"/>
        <source>Failed On Memory from cache data.
Removed data, failed to convert</source>
        <translation>キャッシュのデータをメモリに戻せませんでした。
データは削除されました</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseViews.cpp" line="132"/>
        <source>ReFolder</source>
        <translation>フォルダ整理</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseViews.cpp" line="134"/>
        <source>Remove Folders</source>
        <translation>フォルダを整理</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="63"/>
        <source>&amp;Search</source>
        <translation>検索(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="64"/>
        <source>Target</source>
        <translation>対象</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="66"/>
        <source>Self</source>
        <translation>自己</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="66"/>
        <source>Set Search Self-Relation</source>
        <translation>データ同士を比較</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="67"/>
        <source>Query</source>
        <translation>問い合わせ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="68"/>
        <source>Set Search Stored Data v.s. Query</source>
        <translation>保存データと問い合わせ画像を比較</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="79"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="70"/>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="79"/>
        <source>Select Mode</source>
        <translation>モードを選択</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="111"/>
        <source>DataTr...</source>
        <translation>データ変換中...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="145"/>
        <source>%1 [sec]</source>
        <translation>%1 [秒]</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="155"/>
        <source>%1 not carried: files not there</source>
        <translation>移せなかった項目: %1 (ファイルがありません)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="76"/>
        <source>&amp;MatchMode</source>
        <translation>照合モード(&amp;M)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="83"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="86"/>
        <source>Save As ...</source>
        <translation>名前を付けて保存 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="132"/>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="144"/>
        <source>Feature Type</source>
        <translation>特徴の種類</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="146"/>
        <source>FIRST</source>
        <translation>FIRST</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="146"/>
        <source>First Image Feature</source>
        <translation>最初の画像の特徴</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="147"/>
        <source>BOUND2</source>
        <translation>BOUND2</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="148"/>
        <source>First,Second, (n-1), n Image Feature</source>
        <translation>最初・2番目・最後から2番目・最後の画像の特徴</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="149"/>
        <source>FULL</source>
        <translation>FULL</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="149"/>
        <source>Full Image Feature</source>
        <translation>全画像の特徴</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="162"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="163"/>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="168"/>
        <source>Sim Filter</source>
        <translation>一致の種類</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="170"/>
        <source>No filter</source>
        <translation>絞り込みなし</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="178"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="183"/>
        <source>Complete Match</source>
        <translation>完全一致</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="178"/>
        <source>Same MD5; fname; dname</source>
        <translation>MD5・ファイル名・フォルダ名が同じ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="179"/>
        <source>Same Cont, Diff DName</source>
        <translation>内容同じ、フォルダ名違い</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="179"/>
        <source>Same MD5; fname, Diff dname</source>
        <translation>MD5・ファイル名が同じ、フォルダ名違い</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="180"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="184"/>
        <source>Same Cont, Diff FName</source>
        <translation>内容同じ、ファイル名違い</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="180"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="184"/>
        <source>Same MD5, Diff fname</source>
        <translation>MD5が同じ、ファイル名違い</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="181"/>
        <source>Subset</source>
        <translation>包含</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="181"/>
        <source>Other include Another</source>
        <translation>一方が他方を含む</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="182"/>
        <source>Same Part</source>
        <translation>一部一致</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="182"/>
        <source>Same a number of file&apos;s MD5</source>
        <translation>いくつかのファイルのMD5が同じ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="183"/>
        <source>Same MD5; fname</source>
        <translation>MD5・ファイル名が同じ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="193"/>
        <source>View column</source>
        <translation>表示する列</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="89"/>
        <source>Sim value limit view</source>
        <translation>表示する類似度の下限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="89"/>
        <source>val[%]=</source>
        <translation>値[%]=</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="107"/>
        <source>Sim value limit edge</source>
        <translation>ペアにする類似度の下限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="147"/>
        <source>Edge filter level value</source>
        <translation>ペアの絞り込みレベル値</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="152"/>
        <source>Node filter level value</source>
        <translation>項目の絞り込みレベル値</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="167"/>
        <source>Limit number of view edge</source>
        <translation>表示するペアの数の上限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="167"/>
        <source>Max=</source>
        <translation>最大=</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="239"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="204"/>
        <source>Thumbnail Size</source>
        <translation>サムネイルの大きさ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="207"/>
        <source>%1 x %1</source>
        <translation>%1 x %1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="211"/>
        <source>Custom Size ...</source>
        <translation>大きさを指定 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="211"/>
        <source>Set Custom Size</source>
        <translation>大きさを指定する</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="218"/>
        <source>Edge Level Filter</source>
        <translation>ペアのレベルで絞り込み</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="220"/>
        <source>Node Level Filter</source>
        <translation>項目のレベルで絞り込み</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="223"/>
        <source>No Filter (All)</source>
        <translation>絞り込みなし (全て)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="224"/>
        <source>Equal (Lv==x)</source>
        <translation>等しい (Lv==x)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="224"/>
        <source>Only equal level</source>
        <translation>レベルが等しいものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="225"/>
        <source>Not Equal (Lv!=x)</source>
        <translation>等しくない (Lv!=x)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="225"/>
        <source>Only not equal level</source>
        <translation>レベルが等しくないものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="226"/>
        <source>Over (Lv&gt;=x)</source>
        <translation>以上 (Lv&gt;=x)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="226"/>
        <source>Only over level</source>
        <translation>レベル以上のものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="227"/>
        <source>Under (Lv&lt;=x)</source>
        <translation>以下 (Lv&lt;=x)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="227"/>
        <source>Only under level</source>
        <translation>レベル以下のものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="228"/>
        <source>Equal Both (LvA==LvB)</source>
        <translation>両方等しい (LvA==LvB)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="228"/>
        <source>Only equal both node level</source>
        <translation>両方の項目のレベルが等しいものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="229"/>
        <source>Not Equal Both (LvA!=LvB)</source>
        <translation>両方等しくない (LvA!=LvB)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="229"/>
        <source>Only not equal both node level</source>
        <translation>両方の項目のレベルが等しくないものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="241"/>
        <source>Edge Num Limit</source>
        <translation>表示ペア数の上限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="243"/>
        <source>No-Limit</source>
        <translation>上限なし</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="243"/>
        <source>No limit number of view edge</source>
        <translation>表示するペアの数を制限しない</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="248"/>
        <source>Max %1 view edges</source>
        <translation>最大 %1 ペアを表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="252"/>
        <source>Custom...</source>
        <translation>指定...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="252"/>
        <source>user set maximun value</source>
        <translation>上限を指定する</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="255"/>
        <source>Node Name</source>
        <translation>項目名</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="257"/>
        <source>Abs</source>
        <translation>絶対</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="257"/>
        <source>Absorute</source>
        <translation>絶対パス</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="258"/>
        <source>Rel</source>
        <translation>相対</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="258"/>
        <source>Relation</source>
        <translation>相対パス</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="259"/>
        <source>Trem</source>
        <translation>末尾</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="259"/>
        <source>Terminate</source>
        <translation>末尾の名前</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="261"/>
        <source>Node Comp</source>
        <translation>項目の並び</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="265"/>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="265"/>
        <source>Dir/File Path</source>
        <translation>フォルダ/ファイルのパス</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="266"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="266"/>
        <source>Dir/File Name</source>
        <translation>フォルダ/ファイルの名前</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="267"/>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="267"/>
        <source>Node Level</source>
        <translation>項目のレベル</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="268"/>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="268"/>
        <source>Dir/File timestump</source>
        <translation>フォルダ/ファイルの日時</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="269"/>
        <source>Size</source>
        <translation>大きさ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="269"/>
        <source>Dir/File size [KB]</source>
        <translation>フォルダ/ファイルの大きさ [KB]</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="276"/>
        <source>&amp;Option</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="299"/>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="303"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="26"/>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="27"/>
        <source>Mode Bin</source>
        <translation>バイナリモード</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="28"/>
        <source>Mode OpenCV</source>
        <translation>OpenCVモード</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="29"/>
        <source>User0</source>
        <translation>ユーザー0</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="30"/>
        <source>User1</source>
        <translation>ユーザー1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="31"/>
        <source>User2</source>
        <translation>ユーザー2</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="76"/>
        <source>MatchMode</source>
        <translation>照合モード</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="86"/>
        <source>ViewSimType</source>
        <translation>一致の種類</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="14"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="15"/>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="14"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="15"/>
        <source>Convert Data to Other Mode</source>
        <translation>データを他のモードに変換</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="16"/>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="16"/>
        <source>Exit the application</source>
        <translation>アプリケーションを終了</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="18"/>
        <source>&amp;Load</source>
        <translation>読み込み(&amp;L)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="18"/>
        <source>Open a data file</source>
        <translation>データファイルを開く</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="19"/>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="19"/>
        <source>Save the data</source>
        <translation>データを保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="20"/>
        <source>Save As Name</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="20"/>
        <source>Save the data As filename</source>
        <translation>ファイル名を指定してデータを保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="21"/>
        <source>Save As Comp</source>
        <translation>完全データで保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="21"/>
        <source>Save as complete data</source>
        <translation>完全なデータとして保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="22"/>
        <source>Save As Use Cache</source>
        <translation>キャッシュを使って保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="22"/>
        <source>Save as use cache data</source>
        <translation>キャッシュのデータを使って保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="24"/>
        <source>Clear Recent Files</source>
        <translation>最近のファイルを消去</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="24"/>
        <source>Clear recent files</source>
        <translation>最近使ったファイルの一覧を消去</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="25"/>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="25"/>
        <source>Add data</source>
        <translation>データを追加</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="26"/>
        <source>&amp;Clear</source>
        <translation>クリア(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="26"/>
        <source>Clear data this mode</source>
        <translation>このモードのデータをクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="27"/>
        <source>Clear All</source>
        <translation>全てクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="27"/>
        <source>Clear data all mode</source>
        <translation>全モードのデータをクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="28"/>
        <source>Clear Cache</source>
        <translation>キャッシュをクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="28"/>
        <source>Clear cache data this mode</source>
        <translation>このモードのキャッシュをクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="29"/>
        <source>Clear Cache All</source>
        <translation>全キャッシュをクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="29"/>
        <source>Clear cache data all mode</source>
        <translation>全モードのキャッシュをクリア</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="31"/>
        <source>Similar Result</source>
        <translation>類似結果</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="31"/>
        <source>Output Result file of this mode</source>
        <translation>このモードの結果ファイルを出力</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="32"/>
        <source>Judge Similar</source>
        <translation>類似の判定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="32"/>
        <source>Input Result &amp; Right &amp; Simi, Output HISTGRAM</source>
        <translation>結果・正解・類似を読み、ヒストグラムを出力</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="35"/>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="35"/>
        <source>Undo command</source>
        <translation>操作を元に戻す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="36"/>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="36"/>
        <source>Redo command</source>
        <translation>操作をやり直す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="37"/>
        <source>Select ALL</source>
        <translation>全て選択</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="37"/>
        <source>Select All Item</source>
        <translation>全ての項目を選択</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="38"/>
        <source>ReThumb</source>
        <translation>サムネイル再作成</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="38"/>
        <source>Re-thumbnail</source>
        <translation>サムネイルを作り直す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="39"/>
        <source>ReView</source>
        <translation>再表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="39"/>
        <source>Re-view result</source>
        <translation>結果を表示し直す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="40"/>
        <source>ReEdge</source>
        <translation>ペア再構築</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="40"/>
        <source>Re-construct edge</source>
        <translation>ペアを作り直す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="41"/>
        <source>ReNode</source>
        <translation>項目再構築</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="41"/>
        <source>Re-construct node; delete node and update feature</source>
        <translation>項目を作り直す (消えた項目の削除と特徴の更新)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="43"/>
        <source>ReTarget</source>
        <translation>対象再構築</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="43"/>
        <source>Re-construct node tree; ReNode + new Node</source>
        <translation>項目を作り直す (項目再構築と新しい項目)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="45"/>
        <source>Set Base Dir</source>
        <translation>基準フォルダを設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="45"/>
        <source>Base Dir is use to view related path</source>
        <translation>基準フォルダは相対パスの表示に使われます</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="46"/>
        <source>Repair Feature</source>
        <translation>特徴を修復</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="46"/>
        <source>Repair Feature at RE-Node</source>
        <translation>項目再構築で特徴を修復</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="48"/>
        <source>Node Level +1</source>
        <translation>項目レベル +1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="48"/>
        <source>Selected / all node &apos;s level +1</source>
        <translation>選択した / 全ての項目のレベルを +1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="50"/>
        <source>Node Level -1</source>
        <translation>項目レベル -1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="50"/>
        <source>Selected / all node &apos;s level -1</source>
        <translation>選択した / 全ての項目のレベルを -1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="52"/>
        <source>Node Level ...</source>
        <translation>項目レベル ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="52"/>
        <source>Selected / all node &apos;s level set value</source>
        <translation>選択した / 全ての項目のレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="54"/>
        <source>Edge Level +1</source>
        <translation>ペアレベル +1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="54"/>
        <source>Selected / all edge &apos;s level +1</source>
        <translation>選択した / 全てのペアのレベルを +1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="56"/>
        <source>Edge Level -1</source>
        <translation>ペアレベル -1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="56"/>
        <source>Selected / all edge &apos;s level -1</source>
        <translation>選択した / 全てのペアのレベルを -1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="58"/>
        <source>Edge Level ...</source>
        <translation>ペアレベル ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="58"/>
        <source>Selected / all edge &apos;s level set value</source>
        <translation>選択した / 全てのペアのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="60"/>
        <source>Zip ...</source>
        <translation>Zip ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="60"/>
        <source>Zip/UnZip</source>
        <translation>Zip 圧縮 / 展開</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="62"/>
        <source>Resize Table RowCol</source>
        <translation>表の行と列を合わせる</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="62"/>
        <source>Resize Table Cell Row and Col</source>
        <translation>表のセルの行と列の大きさを内容に合わせる</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="64"/>
        <source>Sim Value Limit View ...</source>
        <translation>表示する類似度の下限 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="64"/>
        <source>Set low sim value to view</source>
        <translation>表示する類似度の下限を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="66"/>
        <source>Sim Value Limit Edge ...</source>
        <translation>ペアにする類似度の下限 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="66"/>
        <source>Set low sim value to new edge</source>
        <translation>新しいペアの類似度の下限を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="68"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="70"/>
        <source>Threshold ...</source>
        <translation>しきい値 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="68"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="70"/>
        <source>Set Threshold</source>
        <translation>しきい値を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="72"/>
        <source>Inverse</source>
        <translation>逆順</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="72"/>
        <source>Inverse order</source>
        <translation>逆の順に並べる</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="74"/>
        <source>ThumbA</source>
        <translation>ThumbA</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="74"/>
        <source>Set Visible Column of Thumbnail A-side</source>
        <translation>A側のサムネイル列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="76"/>
        <source>NodeA</source>
        <translation>NodeA</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="76"/>
        <source>Set Visible Column of Node A-side</source>
        <translation>A側の項目列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="78"/>
        <source>Lv (NodeA)</source>
        <translation>Lv (NodeA)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="78"/>
        <source>Set Visible Column of Level A-side</source>
        <translation>A側のレベル列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="80"/>
        <source>ThumbB</source>
        <translation>ThumbB</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="80"/>
        <source>Set Visible Column of Thumbnail B-side</source>
        <translation>B側のサムネイル列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="82"/>
        <source>NodeB</source>
        <translation>NodeB</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="82"/>
        <source>Set Visible Column of Node B-side</source>
        <translation>B側の項目列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="84"/>
        <source>Lv (NodeB)</source>
        <translation>Lv (NodeB)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="84"/>
        <source>Set Visible Column of Level B-side</source>
        <translation>B側のレベル列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="86"/>
        <source>Sim</source>
        <translation>Sim</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="86"/>
        <source>Set Visible Column of Similar</source>
        <translation>類似度の列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="88"/>
        <source>Lv (Sim)</source>
        <translation>Lv (Sim)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="88"/>
        <source>Set Visible Column of Level Similar</source>
        <translation>ペアのレベル列を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="90"/>
        <source>Thumbnail</source>
        <translation>サムネイル</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="90"/>
        <source>View Thumbnail ON/OFF</source>
        <translation>サムネイルの表示 オン/オフ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="91"/>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="91"/>
        <source>Information</source>
        <translation>データの情報</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="93"/>
        <source>Num of NE Max ...</source>
        <translation>項目当たりのペア数上限 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="93"/>
        <source>Set Num of Max from Node to Edge</source>
        <translation>1項目から作るペアの数の上限を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="94"/>
        <source>Set Union Dust</source>
        <translation>共通のごみ箱を使う</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="94"/>
        <source>Use Union Dust Box / User Dust Box on Every Drive</source>
        <translation>共通のごみ箱 / ドライブ毎のごみ箱を使う</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="96"/>
        <source>Set Dust Path ...</source>
        <translation>ごみ箱の場所 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="96"/>
        <source>Set dust path</source>
        <translation>ごみ箱の場所を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="97"/>
        <source>Clear Dustbox</source>
        <translation>ごみ箱を空にする</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="97"/>
        <source>Delete file and dir in dustbox</source>
        <translation>ごみ箱のファイルとフォルダを削除</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="98"/>
        <source>Limit Memory</source>
        <translation>メモリを制限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="98"/>
        <source>Limit safe memory</source>
        <translation>安全な量にメモリを制限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="99"/>
        <source>Num Thread ...</source>
        <translation>スレッド数 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="99"/>
        <source>Set Num Thread</source>
        <translation>スレッド数を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="100"/>
        <source>Auto Resize Table RC</source>
        <translation>表の行と列を自動で合わせる</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="100"/>
        <source>Auto resize table cell row and col</source>
        <translation>表のセルの行と列の大きさを自動で合わせる</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="102"/>
        <source>Font ...</source>
        <translation>フォント ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="102"/>
        <source>Set Application Font</source>
        <translation>アプリケーションのフォントを設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="43"/>
        <source>Num NE Max</source>
        <translation>項目当たりのペア数上限</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="43"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="73"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="83"/>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="107"/>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="138"/>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="239"/>
        <source>val=</source>
        <translation>値=</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="53"/>
        <source>val[MB]=</source>
        <translation>値[MB]=</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="62"/>
        <source>App MEM Size</source>
        <translation>アプリのメモリサイズ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="67"/>
        <source>Cache App Size</source>
        <translation>キャッシュを使うサイズ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="73"/>
        <source>Cache Block Num</source>
        <translation>キャッシュブロック数</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="83"/>
        <source>Num Thread</source>
        <translation>スレッド数</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="129"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="137"/>
        <source>Select dust path</source>
        <translation>ごみ箱の場所を選択</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="138"/>
        <source>Refused as dust folder (a root, the home or the temp folder):
%1</source>
        <translation>ごみ箱には使えません (ルート、ホーム、一時フォルダ):
%1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="156"/>
        <source>Refused as cache folder (a root, the home or the temp folder):
%1</source>
        <translation>キャッシュには使えません (ルート、ホーム、一時フォルダ):
%1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="214"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="219"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="103"/>
        <source>Default Option</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="215"/>
        <source>A search or another data work is running.
Stop it first.</source>
        <translation>検索などのデータ処理が実行中です。
先に停止してください。</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="219"/>
        <source>Can not return to user&apos;s setting.
Dose it return default option ?</source>
        <translation>ユーザーの設定には戻せません。
初期設定に戻しますか ?</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="103"/>
        <source>Return Default Option</source>
        <translation>オプションを初期設定に戻す</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="104"/>
        <source>Save Option</source>
        <translation>オプションを保存</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="104"/>
        <source>Save option</source>
        <translation>オプションを保存する</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="105"/>
        <source>Max App Size [MB] ...</source>
        <translation>アプリの最大サイズ [MB] ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="105"/>
        <source>Set Application Max Memory Size</source>
        <translation>アプリケーションの最大メモリ量を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="106"/>
        <source>Cache Memory</source>
        <translation>キャッシュメモリ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="106"/>
        <source>Set Use Cache Memory</source>
        <translation>キャッシュメモリを使う</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="107"/>
        <source>Cache Path ...</source>
        <translation>キャッシュの場所 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="150"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="155"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="107"/>
        <source>Set Cache Path</source>
        <translation>キャッシュの場所を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="108"/>
        <source>Cache App Size [MB] ...</source>
        <translation>キャッシュを使うサイズ [MB] ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="108"/>
        <source>Set Threshold Memory, which use cache</source>
        <translation>キャッシュを使い始めるメモリ量を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="110"/>
        <source>Cache Block Num ...</source>
        <translation>キャッシュブロック数 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="111"/>
        <source>Set Num of Cache Block, which is node per 1 cache file</source>
        <translation>キャッシュ1ファイル当たりの項目数を設定</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="113"/>
        <source>FileView</source>
        <translation>ファイル表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="113"/>
        <source>Show FileView</source>
        <translation>ファイル表示を開く</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="114"/>
        <source>ImageView</source>
        <translation>画像表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="114"/>
        <source>Show ImageView</source>
        <translation>画像表示を開く</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="116"/>
        <source>Doc(HTML) ...</source>
        <translation>説明書(HTML) ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="116"/>
        <source>Open doc/index.html on Browser</source>
        <translation>doc/index.html をブラウザで開く</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="117"/>
        <source>About Qt ...</source>
        <translation>Qt について ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="117"/>
        <source>Show the Qt library&apos;s About box</source>
        <translation>Qt ライブラリの情報を表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="118"/>
        <source>License Agreement (Qt/LGPL) ...</source>
        <translation>使用許諾 (Qt/LGPL) ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="118"/>
        <source>Open license_LGPL.txt</source>
        <translation>license_LGPL.txt を開く</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="120"/>
        <source>License Agreement (OpenCV/BSD) ...</source>
        <translation>使用許諾 (OpenCV/BSD) ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="120"/>
        <source>Open license_OpenCV.txt</source>
        <translation>license_OpenCV.txt を開く</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="122"/>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="122"/>
        <source>View Application Version</source>
        <translation>アプリケーションのバージョンを表示</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="168"/>
        <source>Ctrl+A</source>
        <comment>AddData</comment>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="72"/>
        <source>Equal (Lv==%1)</source>
        <translation>等しい (Lv==%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="72"/>
        <source>Only equal level %1</source>
        <translation>レベルが %1 のものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="73"/>
        <source>Not Equal (Lv!=%1)</source>
        <translation>等しくない (Lv!=%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="74"/>
        <source>Only not equal level %1</source>
        <translation>レベルが %1 でないものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="75"/>
        <source>Over (Lv&gt;=%1)</source>
        <translation>以上 (Lv&gt;=%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="75"/>
        <source>Only over level %1</source>
        <translation>レベルが %1 以上のものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="76"/>
        <source>Under (Lv&lt;=%1)</source>
        <translation>以下 (Lv&lt;=%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="76"/>
        <source>Only under level %1</source>
        <translation>レベルが %1 以下のものだけ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="84"/>
        <source>Change Threshold from %1 to ...</source>
        <translation>しきい値を %1 から変更 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="85"/>
        <source>Threshoold ... (%1)</source>
        <translation>しきい値 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="86"/>
        <source>Threshold ... (%1)</source>
        <translation>しきい値 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="93"/>
        <source>Path (abc, xyz)</source>
        <translation>パス (abc, xyz)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="93"/>
        <source>Path (xyz, abc)</source>
        <translation>パス (xyz, abc)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="94"/>
        <source>Name (abc, xyz)</source>
        <translation>名前 (abc, xyz)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="94"/>
        <source>Name (xyz, abc)</source>
        <translation>名前 (xyz, abc)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="95"/>
        <source>Level (small, big)</source>
        <translation>レベル (小, 大)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="95"/>
        <source>Level (big, small)</source>
        <translation>レベル (大, 小)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="96"/>
        <source>Date (old, new)</source>
        <translation>日付 (古, 新)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="96"/>
        <source>Date (new, old)</source>
        <translation>日付 (新, 古)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="97"/>
        <source>Size (small, big)</source>
        <translation>大きさ (小, 大)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="97"/>
        <source>Size (big, small)</source>
        <translation>大きさ (大, 小)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="100"/>
        <source>Dir/File Path (abc, xyz)</source>
        <translation>フォルダ/ファイルのパス (abc, xyz)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="101"/>
        <source>Dir/File Path (xyz, abc)</source>
        <translation>フォルダ/ファイルのパス (xyz, abc)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="102"/>
        <source>Dir/File Name (abc, xyz)</source>
        <translation>フォルダ/ファイルの名前 (abc, xyz)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="103"/>
        <source>Dir/File Name (xyz, abc)</source>
        <translation>フォルダ/ファイルの名前 (xyz, abc)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="104"/>
        <source>Node Level (small, big)</source>
        <translation>項目のレベル (小, 大)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="105"/>
        <source>Node Level (big, small)</source>
        <translation>項目のレベル (大, 小)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="106"/>
        <source>Dir/File timestump (old, new)</source>
        <translation>フォルダ/ファイルの日時 (古, 新)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="107"/>
        <source>Dir/File timestump (new, old)</source>
        <translation>フォルダ/ファイルの日時 (新, 古)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="108"/>
        <source>Dir/File size (small, big)</source>
        <translation>フォルダ/ファイルの大きさ (小, 大)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="109"/>
        <source>Dir/File size (big, small)</source>
        <translation>フォルダ/ファイルの大きさ (大, 小)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="136"/>
        <source>Num of NE Max ... (%1)</source>
        <translation>項目当たりのペア数上限 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="137"/>
        <source>Max App Size [MB] ... (%1)</source>
        <translation>アプリの最大サイズ [MB] ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="138"/>
        <source>Cache App Size [MB] ... (%1)</source>
        <translation>キャッシュを使うサイズ [MB] ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="139"/>
        <source>Cache Block Num ... (%1)</source>
        <translation>キャッシュブロック数 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="140"/>
        <source>Num Thread ... (%1)</source>
        <translation>スレッド数 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="220"/>
        <source>Sim Value Limit View ... (%1)</source>
        <translation>表示する類似度の下限 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="221"/>
        <source>Set low sim value to view, change from %1 to ...</source>
        <translation>表示する類似度の下限を %1 から変更 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="222"/>
        <source>Sim Value Limit Edge ... (%1)</source>
        <translation>ペアにする類似度の下限 ... (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="223"/>
        <source>Set low sim value to new edge, change from %1 to ...</source>
        <translation>新しいペアの類似度の下限を %1 から変更 ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="226"/>
        <source>Edge Num Limit (%1)</source>
        <translation>表示ペア数の上限 (%1)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="226"/>
        <source>Edge Num Limit (inf)</source>
        <translation>表示ペア数の上限 (なし)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="229"/>
        <source>Thumbnail Size (%1x%2)</source>
        <translation>サムネイルの大きさ (%1x%2)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="18"/>
        <source>File-OpenCV Mode %1</source>
        <translation>ファイル - OpenCV モード %1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="21"/>
        <source>Dir-OpenCV Mode (Plain) %1</source>
        <translation>フォルダ - OpenCV モード(簡易) %1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="24"/>
        <source>Dir-OpenCV Mode (Full) %1</source>
        <translation>フォルダ - OpenCV モード(全て) %1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="27"/>
        <source>Dir-OpenCV Mode (Group) %1</source>
        <translation>フォルダ - OpenCV モード(グループ) %1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/StatusProgress.cpp" line="17"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/StatusProgress.cpp" line="71"/>
        <source>  %1 / %2, rest %3, past %4</source>
        <translation>  %1 / %2, 残り %3, 経過 %4</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="37"/>
        <source>Delete follow path, OK ?</source>
        <translation>次のパスを削除します。よろしいですか ?</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="42"/>
        <source>
... and more (%1 dirs)</source>
        <translation>
... ほか (全 %1 件)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="52"/>
        <source>... and more</source>
        <translation>... ほか</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="53"/>
        <source>Failed to Delete Path</source>
        <translation>削除できなかったパス</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="70"/>
        <source>Another running Kivo uses %1: its entries there are left alone.</source>
        <translation>実行中の別の Kivo が %1 を使っています: そこにあるその Kivo の項目はそのままにします。</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="19"/>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="25"/>
        <source>Clear dustbox</source>
        <translation>ごみ箱を空にする</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="20"/>
        <source>Not a dust folder made by Kivo, left as it is:
%1</source>
        <translation>Kivo が作ったごみ箱ではないので、そのままにします:
%1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="30"/>
        <source>Delete paths...</source>
        <translation>パスを削除中...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="30"/>
        <source>Abort Delete</source>
        <translation>削除を中止</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="56"/>
        <source>Failed rm dir</source>
        <translation>削除に失敗</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="24"/>
        <source>KivoData (*%1);;All (*.*)</source>
        <translation>Kivoデータ (*%1);;全て (*.*)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="55"/>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="55"/>
        <source>will be loading without save. continue ?</source>
        <translation>保存せずに読み込みます。続けますか ?</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="59"/>
        <source>Load file name</source>
        <translation>読み込むファイル名</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="89"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="23"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="41"/>
        <source>Save file name</source>
        <translation>保存するファイル名</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="94"/>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="94"/>
        <source>Overwirte OK ?</source>
        <translation>上書きしてよろしいですか ?</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="154"/>
        <source>Select Directory</source>
        <translation>フォルダを選択</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="221"/>
        <source>Reject</source>
        <translation>受け付けできません</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="221"/>
        <source>Now add targeting ...</source>
        <translation>対象を追加中です ...</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="17"/>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="38"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="17"/>
        <source>Not Found doc/index.html</source>
        <translation>doc/index.html が見つかりません</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="38"/>
        <source>Not Found %1</source>
        <translation>%1 が見つかりません</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="21"/>
        <source>No program could open %1</source>
        <translation>%1 を開くプログラムが見つかりません</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="57"/>
        <source>Version Infomation</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="58"/>
        <source>Kivo%1 Version %2</source>
        <translation>Kivo%1 バージョン %2</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="14"/>
        <source>csv (*.csv);;All (*.*)</source>
        <translation>csv (*.csv);;全て (*.*)</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="34"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="56"/>
        <source>Failed save file</source>
        <translation>保存に失敗</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="34"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="56"/>
        <source>Failed save file, %1</source>
        <translation>ファイルを保存できませんでした: %1</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="44"/>
        <source>Result file name</source>
        <translation>結果ファイル名</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="47"/>
        <source>Right file name</source>
        <translation>正解ファイル名</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="51"/>
        <source>Similar file name</source>
        <translation>類似ファイル名</translation>
    </message>
</context>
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
    <message>
        <location filename="../src/dialogs/ViewerTexts.cpp" line="9"/>
        <source>File Not Found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <location filename="../src/dialogs/ViewerTexts.cpp" line="15"/>
        <source>Low Memory</source>
        <translation>メモリ不足</translation>
    </message>
    <message>
        <location filename="../src/dialogs/ViewerTexts.cpp" line="21"/>
        <source>Out of memory: %1 x %2</source>
        <translation>メモリ不足: %1 x %2</translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBase.cpp" line="38"/>
        <source>Kivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF Node Rename to %1</source>
        <translation>BF ノードの名前を %1 に変更</translation>
    </message>
    <message>
        <source>BF Node Delete %1</source>
        <translation>BF ノード %1 を削除</translation>
    </message>
    <message>
        <source>CF Node Rename to %1</source>
        <translation>CF ノードの名前を %1 に変更</translation>
    </message>
    <message>
        <source>CF Node Delete %1</source>
        <translation>CF ノード %1 を削除</translation>
    </message>
    <message>
        <source>BDP File Rename from %1 to %2</source>
        <translation>BDP ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>BDP FileList Rename from %1 to %2</source>
        <translation>BDP ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>BDP File Delete %1</source>
        <translation>BDP ファイル %1 を削除</translation>
    </message>
    <message>
        <source>BDP File Move %1</source>
        <translation>BDP ファイル %1 を移動</translation>
    </message>
    <message>
        <source>BDP Dir Rename to %1</source>
        <translation>BDP フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>BDP Dir Delete %1</source>
        <translation>BDP フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>BDP Dir Swap %1 and %2</source>
        <translation>BDP フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>BDF File Rename from %1 to %2</source>
        <translation>BDF ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>BDF FileList Rename from %1 to %2</source>
        <translation>BDF ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>BDF File Delete %1</source>
        <translation>BDF ファイル %1 を削除</translation>
    </message>
    <message>
        <source>BDF File Move %1</source>
        <translation>BDF ファイル %1 を移動</translation>
    </message>
    <message>
        <source>BDF Dir Rename to %1</source>
        <translation>BDF フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>BDF Dir Delete %1</source>
        <translation>BDF フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>BDF Dir Swap %1 and %2</source>
        <translation>BDF フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>BG File Rename from %1 to %2</source>
        <translation>BG ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>BG FileList Rename from %1 to %2</source>
        <translation>BG ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>BG File Delete %1</source>
        <translation>BG ファイル %1 を削除</translation>
    </message>
    <message>
        <source>BG File Move %1</source>
        <translation>BG ファイル %1 を移動</translation>
    </message>
    <message>
        <source>BG Dir Rename to %1</source>
        <translation>BG フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>BG Dir Delete %1</source>
        <translation>BG フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>BG Dir Swap %1 and %2</source>
        <translation>BG フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>CDP File Rename from %1 to %2</source>
        <translation>CDP ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>CDP FileList Rename from %1 to %2</source>
        <translation>CDP ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>CDP File Delete %1</source>
        <translation>CDP ファイル %1 を削除</translation>
    </message>
    <message>
        <source>CDP File Move %1</source>
        <translation>CDP ファイル %1 を移動</translation>
    </message>
    <message>
        <source>CDP Dir Rename to %1</source>
        <translation>CDP フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>CDP Dir Delete %1</source>
        <translation>CDP フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>CDP Dir Swap %1 and %2</source>
        <translation>CDP フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>CDF File Rename from %1 to %2</source>
        <translation>CDF ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>CDF FileList Rename from %1 to %2</source>
        <translation>CDF ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>CDF File Delete %1</source>
        <translation>CDF ファイル %1 を削除</translation>
    </message>
    <message>
        <source>CDF File Move %1</source>
        <translation>CDF ファイル %1 を移動</translation>
    </message>
    <message>
        <source>CDF Dir Rename to %1</source>
        <translation>CDF フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>CDF Dir Delete %1</source>
        <translation>CDF フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>CDF Dir Swap %1 and %2</source>
        <translation>CDF フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>OpenCVDP File Rename from %1 to %2</source>
        <translation>OpenCVDP ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>OpenCVDP FileList Rename from %1 to %2</source>
        <translation>OpenCVDP ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>OpenCVDP File Delete %1</source>
        <translation>OpenCVDP ファイル %1 を削除</translation>
    </message>
    <message>
        <source>OpenCVDP File Move %1</source>
        <translation>OpenCVDP ファイル %1 を移動</translation>
    </message>
    <message>
        <source>OpenCVDP Dir Rename to %1</source>
        <translation>OpenCVDP フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>OpenCVDP Dir Delete %1</source>
        <translation>OpenCVDP フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>OpenCVDP Dir Swap %1 and %2</source>
        <translation>OpenCVDP フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>OpenCVDF File Rename from %1 to %2</source>
        <translation>OpenCVDF ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>OpenCVDF FileList Rename from %1 to %2</source>
        <translation>OpenCVDF ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>OpenCVDF File Delete %1</source>
        <translation>OpenCVDF ファイル %1 を削除</translation>
    </message>
    <message>
        <source>OpenCVDF File Move %1</source>
        <translation>OpenCVDF ファイル %1 を移動</translation>
    </message>
    <message>
        <source>OpenCVDF Dir Rename to %1</source>
        <translation>OpenCVDF フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>OpenCVDF Dir Delete %1</source>
        <translation>OpenCVDF フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>OpenCVDF Dir Swap %1 and %2</source>
        <translation>OpenCVDF フォルダ %1 と %2 を交換</translation>
    </message>
    <message>
        <source>OpenCVG File Rename from %1 to %2</source>
        <translation>OpenCVG ファイル名を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>OpenCVG FileList Rename from %1 to %2</source>
        <translation>OpenCVG ファイル名の一覧を %1 から %2 に変更</translation>
    </message>
    <message>
        <source>OpenCVG File Delete %1</source>
        <translation>OpenCVG ファイル %1 を削除</translation>
    </message>
    <message>
        <source>OpenCVG File Move %1</source>
        <translation>OpenCVG ファイル %1 を移動</translation>
    </message>
    <message>
        <source>OpenCVG Dir Rename to %1</source>
        <translation>OpenCVG フォルダの名前を %1 に変更</translation>
    </message>
    <message>
        <source>OpenCVG Dir Delete %1</source>
        <translation>OpenCVG フォルダ %1 を削除</translation>
    </message>
    <message>
        <source>OpenCVG Dir Swap %1 and %2</source>
        <translation>OpenCVG フォルダ %1 と %2 を交換</translation>
    </message>
</context>
<context>
    <name>ThreadDataLoad</name>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="53"/>
        <source>%1 load end (%2 items missing)</source>
        <translation>%1 読み込み終了 (%2 個が欠落)</translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="54"/>
        <source>%1 load end</source>
        <translation>%1 読み込み終了</translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="56"/>
        <source>%1 load abort</source>
        <translation>%1 読み込み中止</translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="58"/>
        <source>ERR Failed Open File %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="64"/>
        <source>ERR UnSupport Format %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreadDataSave</name>
    <message>
        <location filename="../src/core/ThreadDataSave.cpp" line="52"/>
        <source>%1 save end</source>
        <translation>%1 保存終了</translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataSave.cpp" line="54"/>
        <source>%1 save abort</source>
        <translation>%1 保存中止</translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataSave.cpp" line="56"/>
        <source>ERR Failed Write File %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgFileRenameDetailBase</name>
    <message>
        <source>DlgFileRenameDetailBase</source>
        <translation>ファイル連番</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>接頭語</translation>
    </message>
    <message>
        <source>Digit</source>
        <translation>桁数</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>変換例</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>ソート</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>順番</translation>
    </message>
    <message>
        <source>Asc</source>
        <translation>昇順</translation>
    </message>
    <message>
        <source>Des</source>
        <translation>降順</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種別</translation>
    </message>
    <message>
        <source>Ascii</source>
        <translation>アルファベット順</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>数字</translation>
    </message>
    <message>
        <location filename="../src/fileview/DlgFileRenameDetailBaseForm.cpp" line="104"/>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/fileview/DlgFileRenameDetailBaseForm.cpp" line="105"/>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgFileViewBase</name>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Edge Level Up</source>
        <translation>ペアのレベルを上げる</translation>
    </message>
    <message>
        <source>Edge Level Down</source>
        <translation>ペアのレベルを下げる</translation>
    </message>
</context>
<context>
    <name>DlgFileView2Base</name>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Edge Level Up</source>
        <translation>ペアのレベルを上げる</translation>
    </message>
    <message>
        <source>Edge Level Down</source>
        <translation>ペアのレベルを下げる</translation>
    </message>
    <message>
        <source>Delete A at Left click, Delete B at Right click</source>
        <translation>左クリックで A を削除、右クリックで B を削除</translation>
    </message>
</context>
<context>
    <name>DlgFileViewBinDirFull</name>
    <message>
        <source>full path</source>
        <translation>フルパス</translation>
    </message>
    <message>
        <source>parent dir name</source>
        <translation>親フォルダ名</translation>
    </message>
    <message>
        <source>current dir name</source>
        <translation>現在のフォルダ名</translation>
    </message>
    <message>
        <source>insert parent dir-name at start</source>
        <translation>親フォルダ名を先頭に挿入</translation>
    </message>
    <message>
        <source>set parent dir-name</source>
        <translation>親フォルダ名にする</translation>
    </message>
    <message>
        <source>insert parent dir-name at end</source>
        <translation>親フォルダ名を末尾に挿入</translation>
    </message>
    <message>
        <source>delete dir</source>
        <translation>フォルダを削除</translation>
    </message>
    <message>
        <source>move dir other folder</source>
        <translation>フォルダをもう一方の場所へ移動</translation>
    </message>
    <message>
        <source>rename dir-name</source>
        <translation>フォルダ名を変更</translation>
    </message>
    <message>
        <source>insert DirA name at start (A2B)</source>
        <translation>DirA の名前を先頭に挿入 (A2B)</translation>
    </message>
    <message>
        <source>insert DirA name at end (A2B)</source>
        <translation>DirA の名前を末尾に挿入 (A2B)</translation>
    </message>
    <message>
        <source>swap dir-name</source>
        <translation>フォルダ名を交換</translation>
    </message>
    <message>
        <source>insert DirB name at start (B2A)</source>
        <translation>DirB の名前を先頭に挿入 (B2A)</translation>
    </message>
    <message>
        <source>insert DirB name at end (B2A)</source>
        <translation>DirB の名前を末尾に挿入 (B2A)</translation>
    </message>
    <message>
        <source>move file other folder</source>
        <translation>ファイルをもう一方のフォルダへ移動</translation>
    </message>
    <message>
        <source>File Info Detail</source>
        <translation>ファイル詳細情報</translation>
    </message>
    <message>
        <source>View Thumbnail</source>
        <translation>サムネイル表示</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>サムネイルサイズ</translation>
    </message>
    <message>
        <source>Custom Size ...</source>
        <translation>カスタムサイズ ...</translation>
    </message>
    <message>
        <source>Set Custom Size</source>
        <translation>カスタムサイズを設定</translation>
    </message>
    <message>
        <source>Double Click View</source>
        <translation>ダブルクリック表示</translation>
    </message>
    <message>
        <source>Same Index</source>
        <translation>同じ行</translation>
    </message>
    <message>
        <source>Pair Index</source>
        <translation>対の行</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Rename(overlap)</source>
        <translation>名前の変更(重複)</translation>
    </message>
    <message>
        <source>FileName=</source>
        <translation>ファイル名=</translation>
    </message>
    <message>
        <source>Not sequence number</source>
        <translation>連番ではありません</translation>
    </message>
    <message>
        <source>Sequence number start 0</source>
        <translation>連番が 0 から始まっています</translation>
    </message>
    <message>
        <source>Sequence number start %1</source>
        <translation>連番が %1 から始まっています</translation>
    </message>
    <message>
        <source>Not incr number from before line</source>
        <translation>前の行から番号が続いていません</translation>
    </message>
    <message>
        <source>Exist only left side</source>
        <translation>左側にのみ存在</translation>
    </message>
    <message>
        <source>Exist only right side</source>
        <translation>右側にのみ存在</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s)</source>
        <translation>FileListA : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s)</source>
        <translation>FileListB : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s), %2 byte</source>
        <translation>FileListA : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s), %2 byte</source>
        <translation>FileListB : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>Left : Right = %1 : %2</source>
        <translation>左 : 右 = %1 : %2</translation>
    </message>
    <message>
        <source>val=</source>
        <translation>値=</translation>
    </message>
    <message>
        <source>FileListA :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileListB :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same file</source>
        <translation>同一ファイル</translation>
    </message>
    <message>
        <source>The same file: a link, or a second hard link</source>
        <translation>同じファイルです（リンク、または二つ目のハードリンク）</translation>
    </message>
</context>
<context>
    <name>DlgFileViewColorDirFull</name>
    <message>
        <source>full path</source>
        <translation>フルパス</translation>
    </message>
    <message>
        <source>parent dir name</source>
        <translation>親フォルダ名</translation>
    </message>
    <message>
        <source>current dir name</source>
        <translation>現在のフォルダ名</translation>
    </message>
    <message>
        <source>insert parent dir-name at start</source>
        <translation>親フォルダ名を先頭に挿入</translation>
    </message>
    <message>
        <source>set parent dir-name</source>
        <translation>親フォルダ名にする</translation>
    </message>
    <message>
        <source>insert parent dir-name at end</source>
        <translation>親フォルダ名を末尾に挿入</translation>
    </message>
    <message>
        <source>delete dir</source>
        <translation>フォルダを削除</translation>
    </message>
    <message>
        <source>move dir other folder</source>
        <translation>フォルダをもう一方の場所へ移動</translation>
    </message>
    <message>
        <source>rename dir-name</source>
        <translation>フォルダ名を変更</translation>
    </message>
    <message>
        <source>insert DirA name at start (A2B)</source>
        <translation>DirA の名前を先頭に挿入 (A2B)</translation>
    </message>
    <message>
        <source>insert DirA name at end (A2B)</source>
        <translation>DirA の名前を末尾に挿入 (A2B)</translation>
    </message>
    <message>
        <source>swap dir-name</source>
        <translation>フォルダ名を交換</translation>
    </message>
    <message>
        <source>insert DirB name at start (B2A)</source>
        <translation>DirB の名前を先頭に挿入 (B2A)</translation>
    </message>
    <message>
        <source>insert DirB name at end (B2A)</source>
        <translation>DirB の名前を末尾に挿入 (B2A)</translation>
    </message>
    <message>
        <source>move file other folder</source>
        <translation>ファイルをもう一方のフォルダへ移動</translation>
    </message>
    <message>
        <source>File Info Detail</source>
        <translation>ファイル詳細情報</translation>
    </message>
    <message>
        <source>View Thumbnail</source>
        <translation>サムネイル表示</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>サムネイルサイズ</translation>
    </message>
    <message>
        <source>Custom Size ...</source>
        <translation>カスタムサイズ ...</translation>
    </message>
    <message>
        <source>Set Custom Size</source>
        <translation>カスタムサイズを設定</translation>
    </message>
    <message>
        <source>Double Click View</source>
        <translation>ダブルクリック表示</translation>
    </message>
    <message>
        <source>Same Index</source>
        <translation>同じ行</translation>
    </message>
    <message>
        <source>Pair Index</source>
        <translation>対の行</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Rename(overlap)</source>
        <translation>名前の変更(重複)</translation>
    </message>
    <message>
        <source>FileName=</source>
        <translation>ファイル名=</translation>
    </message>
    <message>
        <source>Not sequence number</source>
        <translation>連番ではありません</translation>
    </message>
    <message>
        <source>Sequence number start 0</source>
        <translation>連番が 0 から始まっています</translation>
    </message>
    <message>
        <source>Sequence number start %1</source>
        <translation>連番が %1 から始まっています</translation>
    </message>
    <message>
        <source>Not incr number from before line</source>
        <translation>前の行から番号が続いていません</translation>
    </message>
    <message>
        <source>Exist only left side</source>
        <translation>左側にのみ存在</translation>
    </message>
    <message>
        <source>Exist only right side</source>
        <translation>右側にのみ存在</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s)</source>
        <translation>FileListA : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s)</source>
        <translation>FileListB : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s), %2 byte</source>
        <translation>FileListA : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s), %2 byte</source>
        <translation>FileListB : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>Left : Right = %1 : %2</source>
        <translation>左 : 右 = %1 : %2</translation>
    </message>
    <message>
        <source>val=</source>
        <translation>値=</translation>
    </message>
    <message>
        <source>FileListA :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileListB :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same file</source>
        <translation>同一ファイル</translation>
    </message>
    <message>
        <source>The same file: a link, or a second hard link</source>
        <translation>同じファイルです（リンク、または二つ目のハードリンク）</translation>
    </message>
</context>
<context>
    <name>DlgFileViewBin2</name>
    <message>
        <source>full path</source>
        <translation>フルパス</translation>
    </message>
    <message>
        <source>parent dir name</source>
        <translation>親フォルダ名</translation>
    </message>
    <message>
        <source>current dir name</source>
        <translation>現在のフォルダ名</translation>
    </message>
    <message>
        <source>insert parent dir-name at start</source>
        <translation>親フォルダ名を先頭に挿入</translation>
    </message>
    <message>
        <source>set parent dir-name</source>
        <translation>親フォルダ名にする</translation>
    </message>
    <message>
        <source>insert parent dir-name at end</source>
        <translation>親フォルダ名を末尾に挿入</translation>
    </message>
    <message>
        <source>delete dir</source>
        <translation>フォルダを削除</translation>
    </message>
    <message>
        <source>move dir other folder</source>
        <translation>フォルダをもう一方の場所へ移動</translation>
    </message>
    <message>
        <source>rename dir-name</source>
        <translation>フォルダ名を変更</translation>
    </message>
    <message>
        <source>insert DirA name at start (A2B)</source>
        <translation>DirA の名前を先頭に挿入 (A2B)</translation>
    </message>
    <message>
        <source>insert DirA name at end (A2B)</source>
        <translation>DirA の名前を末尾に挿入 (A2B)</translation>
    </message>
    <message>
        <source>swap dir-name</source>
        <translation>フォルダ名を交換</translation>
    </message>
    <message>
        <source>insert DirB name at start (B2A)</source>
        <translation>DirB の名前を先頭に挿入 (B2A)</translation>
    </message>
    <message>
        <source>insert DirB name at end (B2A)</source>
        <translation>DirB の名前を末尾に挿入 (B2A)</translation>
    </message>
    <message>
        <source>move file other folder</source>
        <translation>ファイルをもう一方のフォルダへ移動</translation>
    </message>
    <message>
        <source>File Info Detail</source>
        <translation>ファイル詳細情報</translation>
    </message>
    <message>
        <source>View Thumbnail</source>
        <translation>サムネイル表示</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>サムネイルサイズ</translation>
    </message>
    <message>
        <source>Custom Size ...</source>
        <translation>カスタムサイズ ...</translation>
    </message>
    <message>
        <source>Set Custom Size</source>
        <translation>カスタムサイズを設定</translation>
    </message>
    <message>
        <source>Double Click View</source>
        <translation>ダブルクリック表示</translation>
    </message>
    <message>
        <source>Same Index</source>
        <translation>同じ行</translation>
    </message>
    <message>
        <source>Pair Index</source>
        <translation>対の行</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Rename(overlap)</source>
        <translation>名前の変更(重複)</translation>
    </message>
    <message>
        <source>FileName=</source>
        <translation>ファイル名=</translation>
    </message>
    <message>
        <source>Not sequence number</source>
        <translation>連番ではありません</translation>
    </message>
    <message>
        <source>Sequence number start 0</source>
        <translation>連番が 0 から始まっています</translation>
    </message>
    <message>
        <source>Sequence number start %1</source>
        <translation>連番が %1 から始まっています</translation>
    </message>
    <message>
        <source>Not incr number from before line</source>
        <translation>前の行から番号が続いていません</translation>
    </message>
    <message>
        <source>Exist only left side</source>
        <translation>左側にのみ存在</translation>
    </message>
    <message>
        <source>Exist only right side</source>
        <translation>右側にのみ存在</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s)</source>
        <translation>FileListA : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s)</source>
        <translation>FileListB : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s), %2 byte</source>
        <translation>FileListA : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s), %2 byte</source>
        <translation>FileListB : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>Left : Right = %1 : %2</source>
        <translation>左 : 右 = %1 : %2</translation>
    </message>
    <message>
        <source>val=</source>
        <translation>値=</translation>
    </message>
    <message>
        <source>FileListA :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileListB :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same file</source>
        <translation>同一ファイル</translation>
    </message>
    <message>
        <source>The same file: a link, or a second hard link</source>
        <translation>同じファイルです（リンク、または二つ目のハードリンク）</translation>
    </message>
</context>
<context>
    <name>DFVBTableWidget</name>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Rename ...</source>
        <translation>名前の変更 ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>ReNumber ...</source>
        <translation>連番 ...</translation>
    </message>
</context>
<context>
    <name>DFVBTableWidget22</name>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Rename ...</source>
        <translation>名前の変更 ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>ReNumber ...</source>
        <translation>連番 ...</translation>
    </message>
</context>
<context>
    <name>DFVCTableWidget</name>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Rename ...</source>
        <translation>名前の変更 ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>ReNumber ...</source>
        <translation>連番 ...</translation>
    </message>
</context>
<context>
    <name>FolderNamePlan</name>
    <message>
        <source>Not a usable name: &quot;%1&quot;</source>
        <translation>使用できない名前です: &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ColorResultView</name>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="18"/>
        <location filename="../src/views/ColorResultView.cpp" line="22"/>
        <source>ThumbA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="18"/>
        <source>DirA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="19"/>
        <source>Lv (DirA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="19"/>
        <location filename="../src/views/ColorResultView.cpp" line="23"/>
        <source>ThumbB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="20"/>
        <source>DirB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="20"/>
        <source>Lv (DirB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="21"/>
        <location filename="../src/views/ColorResultView.cpp" line="25"/>
        <source>Sim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="21"/>
        <location filename="../src/views/ColorResultView.cpp" line="25"/>
        <source>Lv (Sim)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="22"/>
        <source>FileA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="23"/>
        <source>Lv (FileA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="24"/>
        <source>FileB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ColorResultView.cpp" line="24"/>
        <source>Lv (FileB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModeResultView</name>
    <message>
        <source>unreadable files: %1</source>
        <translation>読めなかったファイル: %1</translation>
    </message>
    <message>
        <source>members without keypoints: %1</source>
        <translation>特徴点のないメンバー: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>too large to decode</source>
        <translation>大きすぎて読めない</translation>
    </message>
    <message>
        <source>no keypoints</source>
        <translation>特徴点がない</translation>
    </message>
    <message>
        <source>not decodable</source>
        <translation>画像として読めない</translation>
    </message>
    <message>
        <source>the log names them all</source>
        <translation>すべてログにあります</translation>
    </message>
    <message>
        <source>the error stream names the first five of each reason</source>
        <translation>標準エラーに理由ごとに最初の5件があります</translation>
    </message>
    <message>
        <source>dropped as gone: %1</source>
        <translation>消えたため外した項目: %1</translation>
    </message>
    <message>
        <source>re-read: %1</source>
        <translation>読み直した項目: %1</translation>
    </message>
    <message>
        <source>added: %1</source>
        <translation>加えた項目: %1</translation>
    </message>
    <message>
        <source>Busy: try again when the running step has ended</source>
        <translation>処理中です: 実行中の処理が終わってからもう一度操作してください</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultItemEdit.cpp" line="48"/>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultItemEdit.cpp" line="54"/>
        <source>NewName=</source>
        <translation>新しい名前=</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultItemEdit.cpp" line="60"/>
        <source>Not a file name: %1</source>
        <translation>ファイル名として使えません: %1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultItemEdit.cpp" line="64"/>
        <source>Rename(overlap)</source>
        <translation>名前の変更(重複)</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultLevels.cpp" line="144"/>
        <source>Set node level</source>
        <translation>ノードのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultLevels.cpp" line="144"/>
        <location filename="../src/views/ModeResultLevels.cpp" line="179"/>
        <source>Level=</source>
        <translation>レベル=</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultLevels.cpp" line="179"/>
        <source>Set edge level</source>
        <translation>エッジのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultLoadSave.cpp" line="65"/>
        <source>%1 loading...</source>
        <translation>%1 読み込み中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultLoadSave.cpp" line="71"/>
        <source>ERR UnSupport Format %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultLoadSave.cpp" line="103"/>
        <source>%1 saveing...</source>
        <translation>%1 保存中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultRows.cpp" line="276"/>
        <source>N:%1 / E:%2 / V:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultRows.cpp" line="279"/>
        <source>N:%1 / N:%2 / E:%3 / V:%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="112"/>
        <source>%1 [sec]</source>
        <translation>%1 [秒]</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="114"/>
        <source>abnormal end</source>
        <translation>異常終了</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="117"/>
        <source>app max size(%1 MB) end</source>
        <translation>最大メモリ(%1 MB)で終了</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="129"/>
        <source>entries passed over: %1</source>
        <translation>飛ばした項目: %1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="142"/>
        <source>pictures without a fingerprint: %1</source>
        <translation>特徴を得られなかった画像: %1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="154"/>
        <source>add target...</source>
        <translation>対象を追加中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="198"/>
        <source>ReEdge Skip Index</source>
        <translation>ReEdge 飛ばす番号</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="198"/>
        <source>Skip [0 ~ %1] = </source>
        <translation>飛ばす番号 [0 ~ %1] = </translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="205"/>
        <source>ReEdge...</source>
        <translation>ReEdge 中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="222"/>
        <source>Update All Node / Skip Index</source>
        <translation>全ノード更新／飛ばす番号</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="223"/>
        <source>No Selected, Update All Node.
Skip [0 ~ %1] = </source>
        <translation>選択がないので全ノードを更新します。
飛ばす番号 [0 ~ %1] = </translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="230"/>
        <source>ReNode...</source>
        <translation>ReNode 中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="248"/>
        <source>Phase 1/2 Check Exist end</source>
        <translation>段階 1/2 存在の確認終了</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="252"/>
        <source>Phage 2/2 Update Node...</source>
        <translation>段階 2/2 ノード更新中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="269"/>
        <source>Phase 1/2 Check Exist...</source>
        <translation>段階 1/2 存在を確認中...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="297"/>
        <source>add target stop</source>
        <translation>対象の追加を中止</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="303"/>
        <source>ReEdge stop</source>
        <translation>ReEdge を中止</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="309"/>
        <source>ReNode stop</source>
        <translation>ReNode を中止</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultThreads.cpp" line="341"/>
        <source>Select dir base</source>
        <translation>基準フォルダを選ぶ</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="80"/>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="80"/>
        <source>Property of node,edge</source>
        <translation>ノードとエッジのプロパティ</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="87"/>
        <source>Node rename</source>
        <translation>ノードの名前を変更</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="87"/>
        <source>Rename the one node</source>
        <translation>一つのノードの名前を変更します</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="88"/>
        <source>Node delete</source>
        <translation>ノードを削除</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="88"/>
        <source>Delete the selected node</source>
        <translation>選んだノードを削除します</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="89"/>
        <source>Node Level +1</source>
        <translation>ノードのレベル +1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="89"/>
        <source>Selected / all node &apos;s level +1</source>
        <translation>選んだ／全てのノードのレベルを +1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="90"/>
        <source>Node Level -1</source>
        <translation>ノードのレベル -1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="90"/>
        <source>Selected / all node &apos;s level -1</source>
        <translation>選んだ／全てのノードのレベルを -1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="91"/>
        <source>Node Level ...</source>
        <translation>ノードのレベル ...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="91"/>
        <source>Selected / all node &apos;s level set value</source>
        <translation>選んだ／全てのノードのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="92"/>
        <source>Edge Level +1</source>
        <translation>エッジのレベル +1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="92"/>
        <source>Selected / all edge &apos;s level +1</source>
        <translation>選んだ／全てのエッジのレベルを +1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="93"/>
        <source>Edge Level -1</source>
        <translation>エッジのレベル -1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="93"/>
        <source>Selected / all edge &apos;s level -1</source>
        <translation>選んだ／全てのエッジのレベルを -1</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="94"/>
        <source>Edge Level ...</source>
        <translation>エッジのレベル ...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="94"/>
        <source>Selected / all edge &apos;s level set value</source>
        <translation>選んだ／全てのエッジのレベルを設定</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="114"/>
        <source>Zip ...</source>
        <translation>Zip ...</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="114"/>
        <source>Zip/UnZip</source>
        <translation>Zip/展開</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="120"/>
        <source>Sortable</source>
        <translation>並べ替え可</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="138"/>
        <source>Open Explorer</source>
        <translation>ファイルマネージャで開く</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="235"/>
        <source>Edge Info</source>
        <translation>エッジの情報</translation>
    </message>
    <message>
        <location filename="../src/views/ModeResultView.cpp" line="240"/>
        <source>Node Info</source>
        <translation>ノードの情報</translation>
    </message>
</context>
<context>
    <name>CmdMng</name>
    <message>
        <location filename="../src/commands/CmdMng.cpp" line="42"/>
        <source>%1 failed</source>
        <translation>失敗しました: %1</translation>
    </message>
    <message>
        <location filename="../src/commands/CmdMng.cpp" line="64"/>
        <source>Undo %1 failed</source>
        <translation>元に戻せませんでした: %1</translation>
    </message>
    <message>
        <location filename="../src/commands/CmdMng.cpp" line="64"/>
        <source>Redo %1 failed</source>
        <translation>やり直せませんでした: %1</translation>
    </message>
</context>
<context>
    <name>DlgQueryBase</name>
    <message>
        <source>DlgQuery</source>
        <translation>クエリ画像</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>サムネイル</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Remove Seleted Item</source>
        <translation>選択した項目を削除</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove All Item</source>
        <translation>全ての項目を削除</translation>
    </message>
    <message>
        <source>All Remove</source>
        <translation>全て削除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>DlgQuery</name>
    <message>
        <source>Thumb</source>
        <translation>サムネイル</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Select Query File</source>
        <translation>クエリファイルの選択</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.gif *.bmp);;All (*.*)</source>
        <translation>画像 (*.jpg *.jpeg *.png *.gif *.bmp);;全て (*.*)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No selected table row/cell</source>
        <translation>表の行/セルが選択されていません</translation>
    </message>
    <message>
        <source>Select All ?</source>
        <translation>全て選択しますか？</translation>
    </message>
    <message>
        <source>No selected table row/cell.
Dose select all item ?</source>
        <translation>表の行/セルが選択されていません。
全ての項目を選択しますか？</translation>
    </message>
</context>
<context>
    <name>DlgFileViewOpenCV</name>
    <message>
        <source>full path</source>
        <translation>フルパス</translation>
    </message>
    <message>
        <source>parent dir name</source>
        <translation>親フォルダ名</translation>
    </message>
    <message>
        <source>current dir name</source>
        <translation>現在のフォルダ名</translation>
    </message>
    <message>
        <source>insert parent dir-name at start</source>
        <translation>親フォルダ名を先頭に挿入</translation>
    </message>
    <message>
        <source>set parent dir-name</source>
        <translation>親フォルダ名にする</translation>
    </message>
    <message>
        <source>insert parent dir-name at end</source>
        <translation>親フォルダ名を末尾に挿入</translation>
    </message>
    <message>
        <source>delete dir</source>
        <translation>フォルダを削除</translation>
    </message>
    <message>
        <source>move dir other folder</source>
        <translation>フォルダをもう一方の場所へ移動</translation>
    </message>
    <message>
        <source>rename dir-name</source>
        <translation>フォルダ名を変更</translation>
    </message>
    <message>
        <source>insert DirA name at start (A2B)</source>
        <translation>DirA の名前を先頭に挿入 (A2B)</translation>
    </message>
    <message>
        <source>insert DirA name at end (A2B)</source>
        <translation>DirA の名前を末尾に挿入 (A2B)</translation>
    </message>
    <message>
        <source>swap dir-name</source>
        <translation>フォルダ名を交換</translation>
    </message>
    <message>
        <source>insert DirB name at start (B2A)</source>
        <translation>DirB の名前を先頭に挿入 (B2A)</translation>
    </message>
    <message>
        <source>insert DirB name at end (B2A)</source>
        <translation>DirB の名前を末尾に挿入 (B2A)</translation>
    </message>
    <message>
        <source>move file other folder</source>
        <translation>ファイルをもう一方のフォルダへ移動</translation>
    </message>
    <message>
        <source>File Info Detail</source>
        <translation>ファイル詳細情報</translation>
    </message>
    <message>
        <source>View Thumbnail</source>
        <translation>サムネイル表示</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>サムネイルサイズ</translation>
    </message>
    <message>
        <source>Custom Size ...</source>
        <translation>カスタムサイズ ...</translation>
    </message>
    <message>
        <source>Set Custom Size</source>
        <translation>カスタムサイズを設定</translation>
    </message>
    <message>
        <source>Double Click View</source>
        <translation>ダブルクリック表示</translation>
    </message>
    <message>
        <source>Same Index</source>
        <translation>同じ行</translation>
    </message>
    <message>
        <source>Pair Index</source>
        <translation>対の行</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Rename(overlap)</source>
        <translation>名前の変更(重複)</translation>
    </message>
    <message>
        <source>FileName=</source>
        <translation>ファイル名=</translation>
    </message>
    <message>
        <source>Not sequence number</source>
        <translation>連番ではありません</translation>
    </message>
    <message>
        <source>Sequence number start 0</source>
        <translation>連番が 0 から始まっています</translation>
    </message>
    <message>
        <source>Sequence number start %1</source>
        <translation>連番が %1 から始まっています</translation>
    </message>
    <message>
        <source>Not incr number from before line</source>
        <translation>前の行から番号が続いていません</translation>
    </message>
    <message>
        <source>Exist only left side</source>
        <translation>左側にのみ存在</translation>
    </message>
    <message>
        <source>Exist only right side</source>
        <translation>右側にのみ存在</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s)</source>
        <translation>FileListA : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s)</source>
        <translation>FileListB : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s), %2 byte</source>
        <translation>FileListA : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s), %2 byte</source>
        <translation>FileListB : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>Left : Right = %1 : %2</source>
        <translation>左 : 右 = %1 : %2</translation>
    </message>
    <message>
        <source>val=</source>
        <translation>値=</translation>
    </message>
    <message>
        <source>FileListA :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileListB :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same file</source>
        <translation>同一ファイル</translation>
    </message>
    <message>
        <source>The same file: a link, or a second hard link</source>
        <translation>同じファイルです（リンク、または二つ目のハードリンク）</translation>
    </message>
</context>
<context>
    <name>DlgFileViewOpenCV2</name>
    <message>
        <source>full path</source>
        <translation>フルパス</translation>
    </message>
    <message>
        <source>parent dir name</source>
        <translation>親フォルダ名</translation>
    </message>
    <message>
        <source>current dir name</source>
        <translation>現在のフォルダ名</translation>
    </message>
    <message>
        <source>insert parent dir-name at start</source>
        <translation>親フォルダ名を先頭に挿入</translation>
    </message>
    <message>
        <source>set parent dir-name</source>
        <translation>親フォルダ名にする</translation>
    </message>
    <message>
        <source>insert parent dir-name at end</source>
        <translation>親フォルダ名を末尾に挿入</translation>
    </message>
    <message>
        <source>delete dir</source>
        <translation>フォルダを削除</translation>
    </message>
    <message>
        <source>move dir other folder</source>
        <translation>フォルダをもう一方の場所へ移動</translation>
    </message>
    <message>
        <source>rename dir-name</source>
        <translation>フォルダ名を変更</translation>
    </message>
    <message>
        <source>insert DirA name at start (A2B)</source>
        <translation>DirA の名前を先頭に挿入 (A2B)</translation>
    </message>
    <message>
        <source>insert DirA name at end (A2B)</source>
        <translation>DirA の名前を末尾に挿入 (A2B)</translation>
    </message>
    <message>
        <source>swap dir-name</source>
        <translation>フォルダ名を交換</translation>
    </message>
    <message>
        <source>insert DirB name at start (B2A)</source>
        <translation>DirB の名前を先頭に挿入 (B2A)</translation>
    </message>
    <message>
        <source>insert DirB name at end (B2A)</source>
        <translation>DirB の名前を末尾に挿入 (B2A)</translation>
    </message>
    <message>
        <source>move file other folder</source>
        <translation>ファイルをもう一方のフォルダへ移動</translation>
    </message>
    <message>
        <source>File Info Detail</source>
        <translation>ファイル詳細情報</translation>
    </message>
    <message>
        <source>View Thumbnail</source>
        <translation>サムネイル表示</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>サムネイルサイズ</translation>
    </message>
    <message>
        <source>Custom Size ...</source>
        <translation>カスタムサイズ ...</translation>
    </message>
    <message>
        <source>Set Custom Size</source>
        <translation>カスタムサイズを設定</translation>
    </message>
    <message>
        <source>Double Click View</source>
        <translation>ダブルクリック表示</translation>
    </message>
    <message>
        <source>Same Index</source>
        <translation>同じ行</translation>
    </message>
    <message>
        <source>Pair Index</source>
        <translation>対の行</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Rename(overlap)</source>
        <translation>名前の変更(重複)</translation>
    </message>
    <message>
        <source>FileName=</source>
        <translation>ファイル名=</translation>
    </message>
    <message>
        <source>Not sequence number</source>
        <translation>連番ではありません</translation>
    </message>
    <message>
        <source>Sequence number start 0</source>
        <translation>連番が 0 から始まっています</translation>
    </message>
    <message>
        <source>Sequence number start %1</source>
        <translation>連番が %1 から始まっています</translation>
    </message>
    <message>
        <source>Not incr number from before line</source>
        <translation>前の行から番号が続いていません</translation>
    </message>
    <message>
        <source>Exist only left side</source>
        <translation>左側にのみ存在</translation>
    </message>
    <message>
        <source>Exist only right side</source>
        <translation>右側にのみ存在</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s)</source>
        <translation>FileListA : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s)</source>
        <translation>FileListB : %1 個のファイル</translation>
    </message>
    <message>
        <source>FileListA : %1 file(s), %2 byte</source>
        <translation>FileListA : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>FileListB : %1 file(s), %2 byte</source>
        <translation>FileListB : %1 個のファイル、%2 バイト</translation>
    </message>
    <message>
        <source>Left : Right = %1 : %2</source>
        <translation>左 : 右 = %1 : %2</translation>
    </message>
    <message>
        <source>val=</source>
        <translation>値=</translation>
    </message>
    <message>
        <source>FileListA :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileListB :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same file</source>
        <translation>同一ファイル</translation>
    </message>
    <message>
        <source>The same file: a link, or a second hard link</source>
        <translation>同じファイルです（リンク、または二つ目のハードリンク）</translation>
    </message>
</context>
<context>
    <name>DFVOpenCVTableWidget</name>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Rename ...</source>
        <translation>名前の変更 ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>ReNumber ...</source>
        <translation>連番 ...</translation>
    </message>
</context>
<context>
    <name>DFVOpenCVTableWidget2</name>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Rename ...</source>
        <translation>名前の変更 ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>ReNumber ...</source>
        <translation>連番 ...</translation>
    </message>
</context>
</TS>
