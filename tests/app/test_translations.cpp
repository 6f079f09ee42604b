// The built Japanese catalogue holds the texts of every context the program
// looks them up in. Several of them are kept by hand (texts lupdate cannot
// attribute: the file views' shared code, the command names built from a
// family code), and an lupdate run that drops them must fail here.
#include "commands/CmdMng.h"
#include "commands/Cmds.h"
#include "views/bin/FrmBinDirFullResultBase.h"
#include "views/bin/FrmBinFileResultBase.h"
#include "views/bin/FrmBinGroupResultBase.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "views/color/FrmColorFileResultBase.h"
#include "views/localfeature/FrmOpenCVDirFullResultBase.h"
#include "views/localfeature/FrmOpenCVDirPlainResultBase.h"
#include "views/localfeature/FrmOpenCVFileResultBase.h"
#include "views/ModeResultView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

QString japaneseCatalogue()
{
    return QFileInfo(qEnvironmentVariable("KIVO_BIN")).dir().filePath("kivo_ja.qm");
}

const QMetaObject *viewClass(const QString &name)
{
    const QMetaObject *const views[] = {
        &FrmBinFileResultBase::staticMetaObject,      &FrmBinDirFullResultBase::staticMetaObject,
        &FrmBinGroupResultBase::staticMetaObject,     &FrmColorFileResultBase::staticMetaObject,
        &FrmColorDirFullResultBase::staticMetaObject, &FrmColorDirPlainResultBase::staticMetaObject,
        &FrmOpenCVFileResultBase::staticMetaObject,   &FrmOpenCVDirFullResultBase::staticMetaObject,
        &FrmOpenCVDirPlainResultBase::staticMetaObject,
    };
    for (const QMetaObject *mo : views)
        if (name == QLatin1String(mo->className()))
            return mo;
    return nullptr;
}

// The rows of both tables: where a text is looked up (a context or a view
// class), the English source and the Japanese expected.
void textColumns(const char *where)
{
    QTest::addColumn<QString>(where);
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("japanese");
}

void row(const char *where, const char *source, const char *japanese)
{
    QTest::addRow("%s: %s", where, source) << where << source << QString::fromUtf8(japanese);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTranslator> translator;

private slots:
    void initTestCase()
    {
        const QString qm = japaneseCatalogue();
        if (!QFile::exists(qm))
            QSKIP("the program's translations are not built next to it");
        translator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(qm));
        QCoreApplication::installTranslator(translator.get());
    }

    void cleanupTestCase()
    {
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
    }

    // A few texts of each context, as the catalogue holds them.
    void catalogue_data()
    {
        textColumns("context");
        row("ModeResultView", "Rename", "名前の変更");
        row("ModeResultView", "NewName=", "新しい名前=");
        row("ModeResultView", "Rename(overlap)", "名前の変更(重複)");
        row("ModeResultView", "Not a file name: %1", "ファイル名として使えません: %1");
        row("ModeResultView", "Set edge level", "エッジのレベルを設定");
        row("ModeResultView", "Node Level +1", "ノードのレベル +1");
        row("ModeResultView", "%1 [sec]", "%1 [秒]");
        row("ModeResultView", "No Selected, Update All Node.\nSkip [0 ~ %1] = ",
            "選択がないので全ノードを更新します。\n飛ばす番号 [0 ~ %1] = ");
        row("ModeResultView", "dropped as gone: %1", "消えたため外した項目: %1");
        row("ModeResultView", "re-read: %1", "読み直した項目: %1");
        row("ModeResultView", "added: %1", "加えた項目: %1");
        row("ModeResultView", "no keypoints", "特徴点がない");
        row("ModeResultView", "the log names them all", "すべてログにあります");
        row("ModeResultView", "Busy: try again when the running step has ended",
            "処理中です: 実行中の処理が終わってからもう一度操作してください");
        row("MWKivoBase", "Busy: the edit that runs must end first", "処理中です: 実行中の編集が終わるまでお待ちください");
        row("BinResultView", "Skip [0 ~ %1] = ", "飛ばす番号 [0 ~ %1] = ");
        row("CmdMng", "%1 failed", "失敗しました: %1");
        row("CmdMng", "Undo %1 failed", "元に戻せませんでした: %1");
        row("CmdMng", "Redo %1 failed", "やり直せませんでした: %1");
        // Kept by hand: the file views' texts through their shared code.
        row("DlgFileViewBinDirFull", "Left : Right = %1 : %2", "左 : 右 = %1 : %2");
        row("DlgFileViewBinDirFull", "Rename(overlap)", "名前の変更(重複)");
        row("DlgFileViewColorDirFull", "FileListA : %1 file(s), %2 byte", "FileListA : %1 個のファイル、%2 バイト");
        row("DlgFileViewColorDirFull", "insert parent dir-name at start", "親フォルダ名を先頭に挿入");
        row("DlgFileViewBin2", "FileListB : %1 file(s)", "FileListB : %1 個のファイル");
        row("DlgFileViewBin2", "val=", "値=");
        row("DlgFileViewOpenCV", "FileListA : %1 file(s), %2 byte", "FileListA : %1 個のファイル、%2 バイト");
        row("DlgFileViewOpenCV2", "FileListB : %1 file(s)", "FileListB : %1 個のファイル");
        row("DFVOpenCVTableWidget2", "ReNumber ...", "連番 ...");
        row("DlgFileViewBase", "Edge Level Up", "ペアのレベルを上げる");
        row("DlgFileView2Base", "Delete A at Left click, Delete B at Right click",
            "左クリックで A を削除、右クリックで B を削除");
        // Kept by hand: the command names.
        row("QObject", "BDF Dir Swap %1 and %2", "BDF フォルダ %1 と %2 を交換");
        row("QObject", "CF Node Rename to %1", "CF ノードの名前を %1 に変更");
        row("QObject", "CDP File Move %1", "CDP ファイル %1 を移動");
        row("QObject", "BG FileList Rename from %1 to %2", "BG ファイル名の一覧を %1 から %2 に変更");
        // From the renumbering dialog's own table.
        row("DlgFileRenameDetailBase", "DlgFileRenameDetailBase", "ファイル連番");
        row("DlgFileRenameDetailBase", "Ascii", "アルファベット順");
    }
    void catalogue()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, japanese);
        QCOMPARE(translator->translate(context.toLatin1().constData(), source.toUtf8().constData()), japanese);
    }

    // A view finds the texts of its shared bases: the colour views have no
    // entries of their own and reach the ones kept for every view; names such
    // as the column titles stay as they are.
    void viewLookup_data()
    {
        textColumns("view");
        row("FrmColorFileResultBase", "Rename", "名前の変更");
        row("FrmColorFileResultBase", "Node delete", "ノードを削除");
        row("FrmColorDirFullResultBase", "Edge Level ...", "エッジのレベル ...");
        row("FrmColorDirPlainResultBase", "Open Explorer", "ファイルマネージャで開く");
        row("FrmColorDirPlainResultBase", "ThumbA", "ThumbA");
        row("FrmOpenCVFileResultBase", "Node Info", "ノードの情報");
        row("FrmOpenCVFileResultBase", "Property", "プロパティ");
        row("FrmOpenCVDirFullResultBase", "Node rename", "ノードの名前を変更");
        row("FrmOpenCVDirPlainResultBase", "ReEdge Skip Index", "ReEdge 飛ばす番号");
        row("FrmOpenCVDirPlainResultBase", "DirA", "DirA");
        row("FrmBinFileResultBase", "Rename(overlap)", "名前の変更(重複)");
        row("FrmBinDirFullResultBase", "Select dir base", "基準フォルダを選ぶ");
        row("FrmBinDirFullResultBase", "same md5, diff fname", "同じ MD5、違うファイル名");
        row("FrmBinGroupResultBase", "from dir to zip, OK?", "フォルダを zip にします。よろしいですか?");
    }
    void viewLookup()
    {
        QFETCH(QString, view);
        QFETCH(QString, source);
        QFETCH(QString, japanese);
        const QMetaObject *mo = viewClass(view);
        QVERIFY(mo);
        QCOMPARE(ModeResultView::viewText(mo, source.toUtf8().constData()), japanese);
    }

    // A command that cannot run reports its own name in Japanese.
    void commandFailure()
    {
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        QVERIFY(!CmdMng::push(new CmdBDFDirSwap(QStringLiteral("/gone/a"), QStringLiteral("/gone/b"))));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QString::fromUtf8("失敗しました: BDF フォルダ /gone/a と /gone/b を交換"));
        CmdMng::destroy();
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
