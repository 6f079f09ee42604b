// Main window: Option > Set Dust Path and Cache Path. Where the folder
// dialog starts, what a chosen folder sets (the union dust folder and the
// per-drive dust folder that names the same place on its drive), the
// folders refused, and the cache moving with its per-view sub-folders.
#include "WindowFixture.h"

#include "app/ProgramDir.h"
#include "mainwindow/FileDialogs.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folder dialog answers answer and remembers "caption|start".
struct FolderDialog
{
    FolderDialog()
    {
        FileDialogs::setAnswer([this](FileDialogs::Kind kind, const QString &caption, const QString &start) {
            asked.append(caption + QLatin1Char('|') + start);
            return kind == FileDialogs::Kind::Folder ? answer : QString();
        });
    }
    ~FolderDialog() { FileDialogs::setAnswer(nullptr); }
    QString answer;
    QStringList asked;
};

void makeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

class TestMWFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

private slots:
    void init()
    {
        resetSingletons();
        dir = new QTemporaryDir;
        IniMng *ini = IniMng::instance();
        ini->setBool(CLEAR_DUST_AT_END, false);
        ini->setString(DUST_PATH, dir->filePath("old dust"));
        ini->setString(DRIVE_DUST_PATH, QStringLiteral("old dust"));
        QVERIFY(prepareProgramDir(dir->filePath("old dust")));
    }
    void cleanup()
    {
        FileDialogs::setAnswer(nullptr);
        delete dir;
        dir = nullptr;
        resetSingletons();
    }

    // A chosen folder becomes the dust folder in both modes, and the
    // per-drive dust folder names it below its drive's root; a new empty
    // folder gets the marker that lets Clear Dustbox empty it.
    void setDustPath_data()
    {
        QTest::addColumn<bool>("unionDust");
        QTest::addColumn<QString>("answer"); // "@" the test folder
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("box");
        QTest::newRow("union, new folder") << true << "@/trash" << true << "";
        QTest::newRow("per drive, new folder") << false << "@/trash" << true << "";
        QTest::newRow("cancelled") << true << "" << false << "";
        QTest::newRow("typed folder that is not there") << true << "@/nowhere" << false << "";
        QTest::newRow("home refused") << true << QDir::homePath() << false
                                      << "Select dust path|Refused as dust folder (a root, the home or the temp "
                                         "folder):\n" + QDir::homePath();
        QTest::newRow("root refused") << false << "/" << false
                                      << "Select dust path|Refused as dust folder (a root, the home or the temp "
                                         "folder):\n/";
    }
    void setDustPath()
    {
        QFETCH(bool, unionDust);
        QFETCH(QString, answer);
        QFETCH(bool, taken);
        QFETCH(QString, box);
        answer.replace('@', dir->path());
        QVERIFY(QDir().mkpath(dir->filePath("trash")));
        IniMng::instance()->setBool(B_UNION_DUST, unionDust);
        MWKivoBase window;
        FolderDialog dialog;
        dialog.answer = answer;
        QString shown;
        answerNextBox(QMessageBox::Ok, &shown);
        window.slotOptSetDustPath();
        QCoreApplication::processEvents();
        QCOMPARE(shown, box);
        QCOMPARE(dialog.asked.size(), 1);
        const QString dust = IniMng::getString(DUST_PATH);
        const QString drive = IniMng::getString(DRIVE_DUST_PATH);
        if (!taken) {
            QCOMPARE(dust, dir->filePath("old dust"));
            QCOMPARE(drive, QStringLiteral("old dust"));
            return;
        }
        QCOMPARE(dust, dir->filePath("trash"));
        QVERIFY(!drive.isEmpty() && !drive.startsWith('/'));
        QCOMPARE(QDir::cleanPath(Platform::driveRoot(dust) + "/" + drive), dust);
        QVERIFY(isMarkedProgramDir(dust));
    }

    // Where the dialog starts: the union dust folder, or in per-drive mode
    // the per-drive dust folder on the first drive that has it.
    void dustDialogStart_data()
    {
        QTest::addColumn<bool>("unionDust");
        QTest::newRow("union") << true;
        QTest::newRow("per drive") << false;
    }
    void dustDialogStart()
    {
        QFETCH(bool, unionDust);
        IniMng *ini = IniMng::instance();
        ini->setBool(B_UNION_DUST, unionDust);
        const QString dust = dir->filePath("old dust");
        const QString root = Platform::driveRoot(dust);
        // The per-drive folder that names the test's dust folder on its drive.
        ini->setString(DRIVE_DUST_PATH, QDir(root).relativeFilePath(dust));
        MWKivoBase window;
        FolderDialog dialog;
        window.slotOptSetDustPath();
        QCOMPARE(dialog.asked.size(), 1);
        if (unionDust) {
            QCOMPARE(dialog.asked.first(), "Select dust path|" + dust);
            return;
        }
        // Only the test's own drive has that folder.
        QCOMPARE(dialog.asked.first(), "Select dust path|" + dust);
    }

    // The whole cache moves, the per-view block folders included, so paged
    // collections find their blocks in the new place.
    void cachePathMovesTheTree()
    {
        const QString oldCache = dir->filePath("cache");
        makeFile(oldCache + "/top.sig");
        makeFile(oldCache + "/1/0");
        makeFile(oldCache + "/3/sub/7");
        IniMng::instance()->setString(CACHE_MEM_PATH, oldCache);
        const QString newCache = dir->filePath("new cache");
        QVERIFY(QDir().mkpath(newCache));
        MWKivoBase window;
        FolderDialog dialog;
        dialog.answer = newCache;
        window.slotOptCachePath();
        QCOMPARE(dialog.asked, QStringList{"Set Cache Path|" + oldCache});
        QCOMPARE(IniMng::getString(CACHE_MEM_PATH), newCache);
        for (const char *p : {"/top.sig", "/1/0", "/3/sub/7"}) {
            QVERIFY2(QFile::exists(newCache + p), p);
            QVERIFY2(!QFile::exists(oldCache + p), p);
        }
    }

    void cachePathNotTaken_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("not there") << "@/nowhere" << false;
        QTest::newRow("home") << QDir::homePath() << true;
    }
    void cachePathNotTaken()
    {
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        answer.replace('@', dir->path());
        const QString oldCache = dir->filePath("cache");
        makeFile(oldCache + "/1/0");
        IniMng::instance()->setString(CACHE_MEM_PATH, oldCache);
        MWKivoBase window;
        FolderDialog dialog;
        dialog.answer = answer;
        QString shown;
        answerNextBox(QMessageBox::Ok, &shown);
        window.slotOptCachePath();
        QCoreApplication::processEvents();
        QCOMPARE(shown.startsWith("Set Cache Path|Refused"), refused);
        QCOMPARE(IniMng::getString(CACHE_MEM_PATH), oldCache);
        QVERIFY(QFile::exists(oldCache + "/1/0"));
    }
};

QTEST_MAIN(TestMWFolders)
#include "test_mwfolders.moc"
