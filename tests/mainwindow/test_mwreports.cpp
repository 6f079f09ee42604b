// Main window: File > Similar Result and Judge Similar as the user runs them
// from the menu: the files asked for, the CSV written from the current
// view's pairs (quotes in paths doubled), the judge statistics over that
// list, cancelled dialogs, unwritable targets and the menus unlocked after.
#include "WindowFixture.h"

#include "bin/BinCollectionFixture.h"
#include "core/Edge.h"
#include "mainwindow/FileDialogs.h"
#include "mainwindow/MainMenus.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using BinFixture::writeFile;
using TestFiles::readLines;

namespace {

// A view whose collection the test fills, or a view without one (as the
// folder categoriser).
class ReportFrm : public Frm
{
    Q_OBJECT

public:
    ReportFrm(int, QStringList *) {}
    Data *getData() override { return bNoData ? nullptr : &data; }
    bool bNoData = false;
    DataBinFile data;
};

// The dialogs answer by caption ("" = cancel; a caption without an answer
// cancels too) and remember the captions in the order they came.
struct ReportDialogs
{
    ReportDialogs()
    {
        FileDialogs::setAnswer([this](FileDialogs::Kind, const QString &caption, const QString &) {
            asked.append(caption);
            return answers.value(caption);
        });
    }
    ~ReportDialogs() { FileDialogs::setAnswer(nullptr); }
    QMap<QString, QString> answers;
    QStringList asked;
};

QString at(const QTemporaryDir &dir, QString text)
{
    return text.replace(QLatin1Char('@'), dir.path());
}

// Chooses the File menu entry and gives back "title|text" of the message
// box it showed ("" for none; "no entry" when the menu lacks it).
QString chooseFileEntry(MWKivoBase &window, const QString &text)
{
    for (QAction *a : window.menus()->menuFile->actions())
        if (a->text() == text) {
            QString shown;
            answerNextBox(QMessageBox::Ok, &shown);
            a->trigger();
            QCoreApplication::processEvents();
            return shown;
        }
    return QStringLiteral("no entry");
}

} // namespace

class TestMWReports : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

    // The current view holds one pair between a file and its copy whose
    // name carries quotes, raised to level 2.
    void fillPair(ReportFrm *view)
    {
        const QString a = dir->filePath("a.jpg");
        const QString q = dir->filePath("say \"hi\".jpg");
        QVERIFY(writeFile(a, "same bytes"));
        QVERIFY(writeFile(q, "same bytes"));
        Node *na = view->data.makeNode(a);
        Node *nq = view->data.makeNode(q);
        QVERIFY(na && nq);
        Edge *e = view->data.compareAndLink(na, nq, false);
        QVERIFY(e);
        e->cLevel = 2;
    }

private slots:
    void init()
    {
        resetSingletons();
        dir = new QTemporaryDir;
        IniMng::instance()->setBool(DDEBUG, true);
        IniMng::instance()->setBool(CLEAR_DUST_AT_END, false);
    }
    void cleanup()
    {
        FileDialogs::setAnswer(nullptr);
        delete dir;
        dir = nullptr;
        resetSingletons();
    }

    void similarResult_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("noData");
        QTest::addColumn<QStringList>("lines"); // of @/r.csv; empty: not written
        QTest::addColumn<QString>("box");
        QTest::newRow("pairs, quotes doubled")
            << "@/r.csv" << false << QStringList{"\"@/a.jpg\",\"@/say \"\"hi\"\".jpg\",1,2"} << "";
        QTest::newRow("cancelled") << "" << false << QStringList{} << "";
        QTest::newRow("view without a collection") << "@/r.csv" << true << QStringList{} << "";
        QTest::newRow("unwritable target") << "@/missing/r.csv" << false << QStringList{}
                                           << "Failed save file|Failed save file, @/missing/r.csv";
    }
    void similarResult()
    {
        QFETCH(QString, answer);
        QFETCH(bool, noData);
        QFETCH(QStringList, lines);
        QFETCH(QString, box);
        ViewsOf<ReportFrm> views;
        MWKivoBase window;
        auto *view = qobject_cast<ReportFrm *>(window.currentFrm());
        QVERIFY(view);
        fillPair(view);
        view->bNoData = noData;
        ReportDialogs dialogs;
        dialogs.answers.insert("Save file name", at(*dir, answer));
        const QString shown = chooseFileEntry(window, "Similar Result");
        QCOMPARE(dialogs.asked, QStringList{"Save file name"});
        QCOMPARE(shown, at(*dir, box));
        for (QString &l : lines)
            l = at(*dir, l);
        if (lines.isEmpty())
            QVERIFY(!QFile::exists(dir->filePath("r.csv")));
        else
            QCOMPARE(readLines(dir->filePath("r.csv")), lines);
        QVERIFY(!window.isMenuLocked());
        QVERIFY(window.menus()->menuFile->menuAction()->isEnabled());
    }

    // While a view works its pairs change: the report waits for the end.
    void similarResultRefusedWhileWorkRuns()
    {
        ViewsOf<ReportFrm> views;
        MWKivoBase window;
        fillPair(qobject_cast<ReportFrm *>(window.currentFrm()));
        ReportDialogs dialogs;
        dialogs.answers.insert("Save file name", dir->filePath("r.csv"));
        window.slotMWMenuLock_addTarget();
        window.slotFileSimResult();
        window.slotFileJudgeSim();
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(!QFile::exists(dir->filePath("r.csv")));
        QVERIFY(window.isMenuLocked());
    }

    // The list Similar Result wrote, judged against a right list that names
    // its pair the other way round.
    void judgeSimilar_data()
    {
        QTest::addColumn<QStringList>("given"); // the answers: out, result, right, similar
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("lines"); // of @/j.csv; empty: not written
        QTest::addColumn<QString>("box");
        const QStringList all{"Save file name", "Result file name", "Right file name", "Similar file name"};
        QTest::newRow("right pair")
            << QStringList{"@/j.csv", "@/r.csv", "@/right.csv", "@/none.csv"} << all
            << QStringList{"range,right,simi,oth,sum", "0.9,1,0,0,1", "sum,1,0,0,1"} << "";
        QTest::newRow("similar pair")
            << QStringList{"@/j.csv", "@/r.csv", "@/none.csv", "@/right.csv"} << all
            << QStringList{"range,right,simi,oth,sum", "0.9,0,1,0,1", "sum,0,1,0,1"} << "";
        QTest::newRow("no similar list: written all the same")
            << QStringList{"@/j.csv", "@/r.csv", "@/none.csv", ""} << all
            << QStringList{"range,right,simi,oth,sum", "0.9,0,0,1,1", "sum,0,0,1,1"} << "";
        QTest::newRow("output cancelled") << QStringList{"", "@/r.csv", "@/right.csv", "@/similar.csv"}
                                          << all.mid(0, 1) << QStringList{} << "";
        QTest::newRow("result cancelled") << QStringList{"@/j.csv", "", "@/right.csv", "@/similar.csv"}
                                          << all.mid(0, 2) << QStringList{} << "";
        QTest::newRow("right cancelled") << QStringList{"@/j.csv", "@/r.csv", "", "@/similar.csv"}
                                         << all.mid(0, 3) << QStringList{} << "";
        QTest::newRow("result file missing") << QStringList{"@/j.csv", "@/gone.csv", "@/right.csv", ""} << all
                                             << QStringList{} << "Failed save file|Failed save file, @/j.csv";
    }
    void judgeSimilar()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, lines);
        QFETCH(QString, box);
        ViewsOf<ReportFrm> views;
        MWKivoBase window;
        fillPair(qobject_cast<ReportFrm *>(window.currentFrm()));
        ReportDialogs dialogs;
        dialogs.answers.insert("Save file name", dir->filePath("r.csv"));
        window.slotFileSimResult();
        QVERIFY(QFile::exists(dir->filePath("r.csv")));
        // The answer list names the pair B first, the path with quotes in a
        // quoted field.
        QVERIFY(writeFile(dir->filePath("right.csv"),
                          ("\"" + dir->filePath("say \"\"hi\"\".jpg") + "\"," + dir->filePath("a.jpg") + "\n").toUtf8()));
        dialogs.asked.clear();
        const QStringList captions{"Save file name", "Result file name", "Right file name", "Similar file name"};
        for (int i = 0; i < captions.size(); ++i)
            dialogs.answers.insert(captions.at(i), at(*dir, given.at(i)));
        const QString shown = chooseFileEntry(window, "Judge Similar");
        QCOMPARE(dialogs.asked, asked);
        QCOMPARE(shown, at(*dir, box));
        if (lines.isEmpty())
            QVERIFY(!QFile::exists(dir->filePath("j.csv")));
        else
            QCOMPARE(readLines(dir->filePath("j.csv")), lines);
        QVERIFY(!window.isMenuLocked());
    }
};

QTEST_MAIN(TestMWReports)
#include "test_mwreports.moc"
