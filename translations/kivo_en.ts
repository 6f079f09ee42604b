<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgImageViewer</name>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 90</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 180</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="45"/>
        <source>Rotate 270</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="48"/>
        <source>Mirror LR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="51"/>
        <source>Mirror UD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="55"/>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="61"/>
        <source>Context Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="63"/>
        <source>Redraw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="65"/>
        <source>Zoom Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="67"/>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="68"/>
        <source>Fit Window Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="69"/>
        <source>Fit ImageA Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="70"/>
        <source>Fit ImageB Size</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="89"/>
        <source>Diff Mode</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="100"/>
        <source>File Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="103"/>
        <source>Command Buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="219"/>
        <source>Invalid Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerMenu.cpp" line="219"/>
        <source>Please Select Menu on ImageA or ImageB.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="109"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="110"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="111"/>
        <source>FileSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="112"/>
        <source>ImageSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="113"/>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="119"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="114"/>
        <source>Delete Left Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="115"/>
        <source>LvUp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="116"/>
        <source>Edge Level Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="117"/>
        <source>LvDown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="118"/>
        <source>Edge Level Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/DlgImageViewerBase.cpp" line="120"/>
        <source>Delete Right Image</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same md5, same fname, diff dname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same md5, diff fname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>other include another</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinFolderResultView.cpp"/>
        <source>same part file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BinResultView</name>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>%1 loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ERR UnSupport Format %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>%1 saveing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Property of node,edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Rename the one node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Delete the selected node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node Level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all node &apos;s level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node Level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all node &apos;s level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Node Level ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all node &apos;s level set value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Edge Level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all edge &apos;s level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Edge Level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all edge &apos;s level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Edge Level ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Selected / all edge &apos;s level set value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Sortable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>DlgImageViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Open Explorer</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>abnormal end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>app max size(%1 MB) end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>add target...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReEdge Skip Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Skip [0 ~ %1] = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReEdge...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Update All Node / Skip Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>No Selected, Update All Node.
Skip [0 ~ %1] = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReNode...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Phase 1/2 Check Exist...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Phase 1/2 Check Exist end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Phage 2/2 Update Node...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>add target stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReEdge stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>ReNode stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Select dir base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Zip ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/BinResultView.cpp"/>
        <source>Zip/UnZip</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>same feature, diff fname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinFileResultBase.cpp"/>
        <source>diff feature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmBinGroupResultBase</name>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>Edge Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>Node Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>zip confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>unzip confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>from dir to zip, OK?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>from zip to dir, OK?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/FrmBinGroupResultBase.cpp"/>
        <source>Zip/UnZip failed: %1 item(s) left as they were</source>
        <translation type="unfinished"></translation>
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
        <location filename="../src/mainwindow/MWKivoBase.cpp" line="46"/>
        <source>Context Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseClose.cpp" line="70"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseClose.cpp" line="70"/>
        <source>Don&apos;t Save Data
Really exit ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseModes.cpp" line="78"/>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseModes.cpp" line="79"/>
        <source>Failed Cahce Memory from on-memory.
Removed data, failed to convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseModes.cpp" line="80"/>
        <source>Failed On Memory from cache data.
Removed data, failed to convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseViews.cpp" line="132"/>
        <source>ReFolder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseViews.cpp" line="134"/>
        <source>Remove Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="63"/>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="64"/>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="66"/>
        <source>Self</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="66"/>
        <source>Set Search Self-Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="67"/>
        <source>Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="68"/>
        <source>Set Search Stored Data v.s. Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="79"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="70"/>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="79"/>
        <source>Select Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="111"/>
        <source>DataTr...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseConvert.cpp" line="145"/>
        <source>%1 [sec]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="76"/>
        <source>&amp;MatchMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="83"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="86"/>
        <source>Save As ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="132"/>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="144"/>
        <source>Feature Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="146"/>
        <source>FIRST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="146"/>
        <source>First Image Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="147"/>
        <source>BOUND2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="148"/>
        <source>First,Second, (n-1), n Image Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="149"/>
        <source>FULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="149"/>
        <source>Full Image Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="162"/>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="163"/>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="168"/>
        <source>Sim Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="170"/>
        <source>No filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="178"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="183"/>
        <source>Complete Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="178"/>
        <source>Same MD5; fname; dname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="179"/>
        <source>Same Cont, Diff DName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="179"/>
        <source>Same MD5; fname, Diff dname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="180"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="184"/>
        <source>Same Cont, Diff FName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="180"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="184"/>
        <source>Same MD5, Diff fname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="181"/>
        <source>Subset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="181"/>
        <source>Other include Another</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="182"/>
        <source>Same Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="182"/>
        <source>Same a number of file&apos;s MD5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="183"/>
        <source>Same MD5; fname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="193"/>
        <source>View column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="89"/>
        <source>Sim value limit view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="89"/>
        <source>val[%]=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="107"/>
        <source>Sim value limit edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="147"/>
        <source>Edge filter level value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="152"/>
        <source>Node filter level value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="167"/>
        <source>Limit number of view edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="167"/>
        <source>Max=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="239"/>
        <location filename="../src/mainwindow/MainMenus.cpp" line="204"/>
        <source>Thumbnail Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="207"/>
        <source>%1 x %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="211"/>
        <source>Custom Size ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="211"/>
        <source>Set Custom Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="218"/>
        <source>Edge Level Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="220"/>
        <source>Node Level Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="223"/>
        <source>No Filter (All)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="224"/>
        <source>Equal (Lv==x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="224"/>
        <source>Only equal level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="225"/>
        <source>Not Equal (Lv!=x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="225"/>
        <source>Only not equal level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="226"/>
        <source>Over (Lv&gt;=x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="226"/>
        <source>Only over level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="227"/>
        <source>Under (Lv&lt;=x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="227"/>
        <source>Only under level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="228"/>
        <source>Equal Both (LvA==LvB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="228"/>
        <source>Only equal both node level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="229"/>
        <source>Not Equal Both (LvA!=LvB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="229"/>
        <source>Only not equal both node level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="241"/>
        <source>Edge Num Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="243"/>
        <source>No-Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="243"/>
        <source>No limit number of view edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="248"/>
        <source>Max %1 view edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="252"/>
        <source>Custom...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="252"/>
        <source>user set maximun value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="255"/>
        <source>Node Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="257"/>
        <source>Abs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="257"/>
        <source>Absorute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="258"/>
        <source>Rel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="258"/>
        <source>Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="259"/>
        <source>Trem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="259"/>
        <source>Terminate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="261"/>
        <source>Node Comp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="265"/>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="265"/>
        <source>Dir/File Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="266"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="266"/>
        <source>Dir/File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="267"/>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="267"/>
        <source>Node Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="268"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="268"/>
        <source>Dir/File timestump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="269"/>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="269"/>
        <source>Dir/File size [KB]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="276"/>
        <source>&amp;Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="299"/>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainMenus.cpp" line="303"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="26"/>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="27"/>
        <source>Mode Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="28"/>
        <source>Mode OpenCV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="29"/>
        <source>User0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="30"/>
        <source>User1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="31"/>
        <source>User2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="76"/>
        <source>MatchMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MainToolBars.cpp" line="86"/>
        <source>ViewSimType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="14"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="15"/>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="14"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="15"/>
        <source>Convert Data to Other Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="16"/>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="16"/>
        <source>Exit the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="18"/>
        <source>&amp;Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="18"/>
        <source>Open a data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="19"/>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="19"/>
        <source>Save the data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="20"/>
        <source>Save As Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="20"/>
        <source>Save the data As filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="21"/>
        <source>Save As Comp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="21"/>
        <source>Save as complete data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="22"/>
        <source>Save As Use Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="22"/>
        <source>Save as use cache data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="24"/>
        <source>Clear Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="24"/>
        <source>Clear recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="25"/>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="25"/>
        <source>Add data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="26"/>
        <source>&amp;Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="26"/>
        <source>Clear data this mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="27"/>
        <source>Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="27"/>
        <source>Clear data all mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="28"/>
        <source>Clear Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="28"/>
        <source>Clear cache data this mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="29"/>
        <source>Clear Cache All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="29"/>
        <source>Clear cache data all mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="31"/>
        <source>Similar Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="31"/>
        <source>Output Result file of this mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="32"/>
        <source>Judge Similar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="32"/>
        <source>Input Result &amp; Right &amp; Simi, Output HISTGRAM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="35"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="35"/>
        <source>Undo command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="36"/>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="36"/>
        <source>Redo command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="37"/>
        <source>Select ALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="37"/>
        <source>Select All Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="38"/>
        <source>ReThumb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="38"/>
        <source>Re-thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="39"/>
        <source>ReView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="39"/>
        <source>Re-view result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="40"/>
        <source>ReEdge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="40"/>
        <source>Re-construct edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="41"/>
        <source>ReNode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="41"/>
        <source>Re-construct node; delete node and update feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="43"/>
        <source>ReTarget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="43"/>
        <source>Re-construct node tree; ReNode + new Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="45"/>
        <source>Set Base Dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="45"/>
        <source>Base Dir is use to view related path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="46"/>
        <source>Repair Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="46"/>
        <source>Repair Feature at RE-Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="48"/>
        <source>Node Level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="48"/>
        <source>Selected / all node &apos;s level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="50"/>
        <source>Node Level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="50"/>
        <source>Selected / all node &apos;s level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="52"/>
        <source>Node Level ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="52"/>
        <source>Selected / all node &apos;s level set value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="54"/>
        <source>Edge Level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="54"/>
        <source>Selected / all edge &apos;s level +1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="56"/>
        <source>Edge Level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="56"/>
        <source>Selected / all edge &apos;s level -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="58"/>
        <source>Edge Level ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="58"/>
        <source>Selected / all edge &apos;s level set value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="60"/>
        <source>Zip ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="60"/>
        <source>Zip/UnZip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="62"/>
        <source>Resize Table RowCol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="62"/>
        <source>Resize Table Cell Row and Col</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="64"/>
        <source>Sim Value Limit View ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="64"/>
        <source>Set low sim value to view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="66"/>
        <source>Sim Value Limit Edge ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="66"/>
        <source>Set low sim value to new edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="68"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="70"/>
        <source>Threshold ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="68"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="70"/>
        <source>Set Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="72"/>
        <source>Inverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="72"/>
        <source>Inverse order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="74"/>
        <source>ThumbA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="74"/>
        <source>Set Visible Column of Thumbnail A-side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="76"/>
        <source>NodeA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="76"/>
        <source>Set Visible Column of Node A-side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="78"/>
        <source>Lv (NodeA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="78"/>
        <source>Set Visible Column of Level A-side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="80"/>
        <source>ThumbB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="80"/>
        <source>Set Visible Column of Thumbnail B-side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="82"/>
        <source>NodeB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="82"/>
        <source>Set Visible Column of Node B-side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="84"/>
        <source>Lv (NodeB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="84"/>
        <source>Set Visible Column of Level B-side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="86"/>
        <source>Sim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="86"/>
        <source>Set Visible Column of Similar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="88"/>
        <source>Lv (Sim)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="88"/>
        <source>Set Visible Column of Level Similar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="90"/>
        <source>Thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="90"/>
        <source>View Thumbnail ON/OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="91"/>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="91"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="93"/>
        <source>Num of NE Max ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="93"/>
        <source>Set Num of Max from Node to Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="94"/>
        <source>Set Union Dust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="94"/>
        <source>Use Union Dust Box / User Dust Box on Every Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="96"/>
        <source>Set Dust Path ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="96"/>
        <source>Set dust path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="97"/>
        <source>Clear Dustbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="97"/>
        <source>Delete file and dir in dustbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="98"/>
        <source>Limit Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="98"/>
        <source>Limit safe memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="99"/>
        <source>Num Thread ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="99"/>
        <source>Set Num Thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="100"/>
        <source>Auto Resize Table RC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="100"/>
        <source>Auto resize table cell row and col</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="102"/>
        <source>Font ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="102"/>
        <source>Set Application Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="43"/>
        <source>Num NE Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="43"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="73"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="83"/>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="107"/>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="138"/>
        <location filename="../src/mainwindow/MWKivoBaseView.cpp" line="239"/>
        <source>val=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="53"/>
        <source>val[MB]=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="62"/>
        <source>App MEM Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="67"/>
        <source>Cache App Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="73"/>
        <source>Cache Block Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="83"/>
        <source>Num Thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="129"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="137"/>
        <source>Select dust path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="138"/>
        <source>Refused as dust folder (a root, the home or the temp folder):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="156"/>
        <source>Refused as cache folder (a root, the home or the temp folder):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="214"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="219"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="103"/>
        <source>Default Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="215"/>
        <source>A search or another data work is running.
Stop it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="219"/>
        <source>Can not return to user&apos;s setting.
Dose it return default option ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="103"/>
        <source>Return Default Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="104"/>
        <source>Save Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="104"/>
        <source>Save option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="105"/>
        <source>Max App Size [MB] ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="105"/>
        <source>Set Application Max Memory Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="106"/>
        <source>Cache Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="106"/>
        <source>Set Use Cache Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="107"/>
        <source>Cache Path ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="150"/>
        <location filename="../src/mainwindow/MWKivoBaseOptions.cpp" line="155"/>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="107"/>
        <source>Set Cache Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="108"/>
        <source>Cache App Size [MB] ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="108"/>
        <source>Set Threshold Memory, which use cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="110"/>
        <source>Cache Block Num ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="111"/>
        <source>Set Num of Cache Block, which is node per 1 cache file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="113"/>
        <source>FileView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="113"/>
        <source>Show FileView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="114"/>
        <source>ImageView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="114"/>
        <source>Show ImageView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="116"/>
        <source>Doc(HTML) ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="116"/>
        <source>Open doc/index.html on Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="117"/>
        <source>About Qt ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="117"/>
        <source>Show the Qt library&apos;s About box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="118"/>
        <source>License Agreement (Qt/LGPL) ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="118"/>
        <source>Open license_LGPL.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="120"/>
        <source>License Agreement (OpenCV/BSD) ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="120"/>
        <source>Open license_OpenCV.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="122"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="122"/>
        <source>View Application Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuCommands.cpp" line="168"/>
        <source>Ctrl+A</source>
        <comment>AddData</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="72"/>
        <source>Equal (Lv==%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="72"/>
        <source>Only equal level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="73"/>
        <source>Not Equal (Lv!=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="74"/>
        <source>Only not equal level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="75"/>
        <source>Over (Lv&gt;=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="75"/>
        <source>Only over level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="76"/>
        <source>Under (Lv&lt;=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="76"/>
        <source>Only under level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="84"/>
        <source>Change Threshold from %1 to ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="85"/>
        <source>Threshoold ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="86"/>
        <source>Threshold ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="93"/>
        <source>Path (abc, xyz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="93"/>
        <source>Path (xyz, abc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="94"/>
        <source>Name (abc, xyz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="94"/>
        <source>Name (xyz, abc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="95"/>
        <source>Level (small, big)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="95"/>
        <source>Level (big, small)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="96"/>
        <source>Date (old, new)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="96"/>
        <source>Date (new, old)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="97"/>
        <source>Size (small, big)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="97"/>
        <source>Size (big, small)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="100"/>
        <source>Dir/File Path (abc, xyz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="101"/>
        <source>Dir/File Path (xyz, abc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="102"/>
        <source>Dir/File Name (abc, xyz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="103"/>
        <source>Dir/File Name (xyz, abc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="104"/>
        <source>Node Level (small, big)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="105"/>
        <source>Node Level (big, small)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="106"/>
        <source>Dir/File timestump (old, new)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="107"/>
        <source>Dir/File timestump (new, old)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="108"/>
        <source>Dir/File size (small, big)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="109"/>
        <source>Dir/File size (big, small)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="136"/>
        <source>Num of NE Max ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="137"/>
        <source>Max App Size [MB] ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="138"/>
        <source>Cache App Size [MB] ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="139"/>
        <source>Cache Block Num ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="140"/>
        <source>Num Thread ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="220"/>
        <source>Sim Value Limit View ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="221"/>
        <source>Set low sim value to view, change from %1 to ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="222"/>
        <source>Sim Value Limit Edge ... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="223"/>
        <source>Set low sim value to new edge, change from %1 to ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="226"/>
        <source>Edge Num Limit (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="226"/>
        <source>Edge Num Limit (inf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MenuRefresh.cpp" line="229"/>
        <source>Thumbnail Size (%1x%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="18"/>
        <source>File-OpenCV Mode %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="21"/>
        <source>Dir-OpenCV Mode (Plain) %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="24"/>
        <source>Dir-OpenCV Mode (Full) %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/ModeListEntry.cpp" line="27"/>
        <source>Dir-OpenCV Mode (Group) %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/StatusProgress.cpp" line="17"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/StatusProgress.cpp" line="71"/>
        <source>  %1 / %2, rest %3, past %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="37"/>
        <source>Delete follow path, OK ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="42"/>
        <source>
... and more (%1 dirs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="52"/>
        <source>... and more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/DustboxPlan.cpp" line="53"/>
        <source>Failed to Delete Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="19"/>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="25"/>
        <source>Clear dustbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="20"/>
        <source>Not a dust folder made by Kivo, left as it is:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="30"/>
        <source>Delete paths...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="30"/>
        <source>Abort Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseDust.cpp" line="56"/>
        <source>Failed rm dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="24"/>
        <source>KivoData (*%1);;All (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="55"/>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="55"/>
        <source>will be loading without save. continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="59"/>
        <source>Load file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="89"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="23"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="41"/>
        <source>Save file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="94"/>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="94"/>
        <source>Overwirte OK ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="154"/>
        <source>Select Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="221"/>
        <source>Reject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseFile.cpp" line="221"/>
        <source>Now add targeting ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="17"/>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="38"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="17"/>
        <source>Not Found doc/index.html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="38"/>
        <source>Not Found %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="21"/>
        <source>No program could open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="57"/>
        <source>Version Infomation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseHelp.cpp" line="58"/>
        <source>Kivo%1 Version %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="14"/>
        <source>csv (*.csv);;All (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="34"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="56"/>
        <source>Failed save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="34"/>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="56"/>
        <source>Failed save file, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="44"/>
        <source>Result file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="47"/>
        <source>Right file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBaseReport.cpp" line="51"/>
        <source>Similar file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <message>
        <location filename="../src/dialogs/ViewerTexts.cpp" line="9"/>
        <source>File Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/ViewerTexts.cpp" line="15"/>
        <source>Low Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/dialogs/ViewerTexts.cpp" line="21"/>
        <source>Out of memory: %1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/mainwindow/MWKivoBase.cpp" line="38"/>
        <source>Kivo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreadDataLoad</name>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="53"/>
        <source>%1 load end (%2 items missing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="54"/>
        <source>%1 load end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataLoad.cpp" line="56"/>
        <source>%1 load abort</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataSave.cpp" line="54"/>
        <source>%1 save abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/ThreadDataSave.cpp" line="56"/>
        <source>ERR Failed Write File %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
