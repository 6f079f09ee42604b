// Start-up options in their fixed order, the dust folder, the translation choice.
#include "support/TestFiles.h"
#include "app/AuxDust.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/StartUp.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the start-up option handling on made-up command lines and checks what it leaves behind. A
// case writes settings files into a temporary working folder, passes the words to
// StartUp::readOptions() through run(), and then looks at the returned StartOptions, the
// process-wide IniMng store, and the log or settings files on disk. Because store, log and current
// folder are shared by the whole process, init() and cleanup() renew them around every case and
// data row.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed QVERIFY returns from this helper only: the case is marked as failed, but its next
    // lines still run. The macro's bare return is also why the helper returns nothing.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using TestFiles::readLines;

} // namespace

// Relative names such as "a.ini" or "log.txt" resolve against the current folder, which init()
// sets to the work folder. That is why cases can pass bare file names and look for the results
// with work->filePath().
class TestStartUp : public QObject
{
    Q_OBJECT

    QTemporaryDir *work = nullptr; // working folder of a case
    QString programDir;
    QString dust;
    QString savedCurrent;

    // A settings file in the working folder that names an existing dust folder.
    QString settingsWithDust(const QString &name, const QByteArray &more = QByteArray())
    {
        const QString path = work->filePath(name);
        // Naming a folder that exists keeps the dust fallback out of cases about other options.
        // The extra lines follow inside [General], so callers pass plain KEY=value lines without a
        // group header.
        writeFile(path, "[General]\nDUST_PATH=" + dust.toUtf8() + "\n" + more);
        return path;
    }

    // Nothing is reset here. A case that calls it more than once does so on the same store and
    // log, without init() in between.
    StartOptions run(const QStringList &args)
    {
        return StartUp::readOptions(args, programDir);
    }

private slots:
    void initTestCase()
    {
        // Makes Qt's standard writable locations point to test folders, so a case does not touch
        // the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        savedCurrent = QDir::currentPath();
    }

    void init()
    {
        work = new QTemporaryDir;
        QVERIFY(QDir::setCurrent(work->path()));
        // Set again for every case because unwritableProgramFolderFallsBack() overwrites it.
        programDir = work->filePath("bin");
        dust = work->filePath("trash");
        QVERIFY(QDir().mkpath(programDir));
        QVERIFY(QDir().mkpath(dust));
        IniMng::destroy();
        IniMng::clearIniPath();
    }

    void cleanup()
    {
        // The log goes first, while the work folder that holds its file still exists.
        LogMng::destroy();
        IniMng::destroy();
        IniMng::clearIniPath();
        // Leave the work folder before deleting it: some systems refuse to remove the current
        // folder, and later relative paths would point nowhere.
        QDir::setCurrent(savedCurrent);
        delete work;
        work = nullptr;
    }

    void iniAsLastArgumentReadsWorkingFolder()
    {
        // Both folders get a kivo.ini with a different number, so the value read tells which file
        // was used: 3 from the working folder, 4 from the program folder.
        settingsWithDust("kivo.ini", "RECENT_FILE_MAX=3\n");
        writeFile(programDir + "/kivo.ini", "[General]\nRECENT_FILE_MAX=4\n");
        const StartOptions o = run({"-ini"});
        QCOMPARE(int(o.action), int(StartOptions::RunWindow));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 3);
        QCOMPARE(IniMng::iniPath(), work->filePath("kivo.ini"));
        QCOMPARE(IniMng::getString(BIN_DIR), programDir);
    }

    // A settings file named by "-ini" that is not there yet is made at close.
    void missingIniFileIsCreatedAtClose()
    {
        const QString path = work->filePath("new.ini");
        run({"-ini", "new.ini"});
        // The missing file has to mark the store as modified, as that flag is what tells that
        // there is something to save.
        QVERIFY(IniMng::instance()->isModified());
        // An empty path means the file remembered from "-ini", so new.ini appears although it is
        // not named here.
        QVERIFY(IniMng::instance()->save(QString()));
        QVERIFY(QFile::exists(path));
        // Read with QSettings rather than IniMng, so the check sees what is on disk and not the
        // store in memory.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("DUST_PATH").toString(),
                 IniMng::getString(DUST_PATH));
    }

    void withoutIniReadsProgramFolder()
    {
        writeFile(programDir + "/kivo.ini", "[General]\nRECENT_FILE_MAX=4\nDUST_PATH=" + dust.toUtf8() + "\n");
        run({});
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 4);
        // The program folder's file is read, yet the path stays empty: only a file named through
        // "-ini" is recorded there.
        QCOMPARE(IniMng::iniPath(), QString());
    }

    void iniThenDefaultLog()
    {
        settingsWithDust("a.ini", "LANG=en\n");
        run({"-ini", "a.ini", "-log"});
        QCOMPARE(IniMng::iniPath(), work->filePath("a.ini"));
        QCOMPARE(IniMng::getString(LANG), QString("en"));
        QVERIFY(IniMng::getBool(B_LOG));
        const QStringList lines = readLines(work->filePath("log.txt"));
        // A log just opened has four lines: an empty one, a rule of 40 dashes, the version and the
        // start time. Other cases count on this number.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QString());
        QCOMPARE(lines.at(1), "INFO     " + QString(40, '-'));
        QCOMPARE(lines.at(2), QString("INFO     Kivo Ver. 4.0.0"));
        QVERIFY(lines.at(3).startsWith("INFO     start at "));
    }

    // A value the settings repair put back is told in the log, which opens
    // only after the settings were read.
    void repairedSettingInTheLog()
    {
        settingsWithDust("a.ini", "FC_NSIZE=100000\n");
        run({"-ini", "a.ini", "-log"});
        QCOMPARE(IniMng::getInt(FC_NSIZE), 128);
        const QStringList lines = readLines(work->filePath("log.txt"));
        // The usual four opening lines plus one warning, which comes last because the repair is
        // reported after the log's opening.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.at(3).startsWith("INFO     start at "));
        QCOMPARE(lines.at(4), QString("WARNING  Setting FC_NSIZE=100000 is out of range, set to its default 128"));
    }

    // The image reader's limit follows the memory bound of the settings
    // file read, instead of Qt's fixed 128 MiB.
    void pictureBoundFromSettings_data()
    {
        QTest::addColumn<quint64>("appMaxMiB");
        QTest::addColumn<int>("readerMiB");
        // A bound of 16384 MiB raises the reader's limit to 4096 MiB, while 100 MiB does not pull
        // it below 128. The limit is global to the process, so in a full run the second row also
        // shows that it comes down again after the first.
        QTest::newRow("16 GiB") << quint64(16384) << 4096;
        QTest::newRow("small bound keeps Qt's own") << quint64(100) << 128;
    }
    void pictureBoundFromSettings()
    {
        QFETCH(quint64, appMaxMiB);
        QFETCH(int, readerMiB);
        // The setting is in bytes and the reader's limit in MiB, hence the shift by 20: 100
        // becomes 104857600.
        run({"-ini", settingsWithDust("m.ini", "APP_MAX_SIZE=" + QByteArray::number(appMaxMiB << 20) + "\n")});
        QCOMPARE(IniMng::getUInt64(APP_MAX_SIZE), appMaxMiB << 20);
        QCOMPARE(QImageReader::allocationLimit(), readerMiB);
    }

    void versionAfterLogWhateverTheOrder()
    {
        const QString ini = settingsWithDust("s.ini");
        // "-v" stands first, yet the log and settings options behind it still take effect. Only
        // the plain switches are skipped, which the last check shows with "-ddebug".
        const StartOptions o = run({"-v", "-log", "x.txt", "-ini", ini, "-ddebug"});
        QCOMPARE(int(o.action), int(StartOptions::PrintVersion));
        QCOMPARE(readLines(work->filePath("x.txt")).size(), 4);
        QCOMPARE(StartUp::versionText(), QString("VER=4.0.0\nBIT=32bit\n"));
        QVERIFY(!IniMng::getBool(DDEBUG)); // -v ends before the switches
    }

    void wordAfterLogIsItsName()
    {
        const QString ini = settingsWithDust("s.ini");
        // The word behind "-log" is taken as the file name whatever it looks like, so this starts
        // the window and writes a log called "-v".
        const StartOptions o = run({"-ini", ini, "-log", "-v"});
        QCOMPARE(int(o.action), int(StartOptions::RunWindow));
        QVERIFY(QFile::exists(work->filePath("-v")));
    }

    void switches_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("ddebug");
        QTest::addColumn<bool>("zud");
        QTest::addColumn<bool>("frmredir");
        QTest::newRow("none") << QStringList{} << QByteArray() << false << false << false;
        QTest::newRow("-ddebug") << QStringList{"-ddebug"} << QByteArray() << true << false << false;
        // The clearing switch stands first here and still wins, so the result does not depend on
        // the order of the two.
        QTest::newRow("-ddebug -noddebug") << QStringList{"-noddebug", "-ddebug"} << QByteArray() << false << false << false;
        // This spelling clears the flag as well, and it overrides a value saved as true.
        QTest::newRow("-dnodebug clears a saved one") << QStringList{"-dnodebug"} << QByteArray("DDEBUG=true\n")
                                                      << false << false << false;
        QTest::newRow("saved ddebug stays") << QStringList{} << QByteArray("DDEBUG=true\n") << true << false << false;
        // The unknown word "x" is passed over and does not stop the switches behind it.
        QTest::newRow("-zud -frmredir") << QStringList{"x", "-zud", "-frmredir"} << QByteArray() << false << true << true;
        QTest::newRow("behind -bcl") << QStringList{"-bcl", "cl", "-ddebug"} << QByteArray() << true << false << false;
    }
    void switches()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, settings);
        QFETCH(bool, ddebug);
        QFETCH(bool, zud);
        QFETCH(bool, frmredir);
        const QString ini = settingsWithDust("s.ini", settings);
        run(QStringList{"-ini", ini} + args);
        QCOMPARE(IniMng::getBool(DDEBUG), ddebug);
        QCOMPARE(IniMng::getBool(ZUD), zud);
        QCOMPARE(IniMng::getBool(FRM_RE_DIRE), frmredir);

        // The switches are saved, except the one-run -zud.
        QVERIFY(IniMng::instance()->save(QString()));
        QSettings saved(ini, QSettings::IniFormat);
        // The default of false lets a row pass whether the file holds the key as false or leaves
        // it out.
        QCOMPARE(saved.value("DDEBUG", false).toBool(), ddebug);
        QCOMPARE(saved.value("FRM_RE_DIRE", false).toBool(), frmredir);
        QVERIFY(!saved.contains("ZUD"));
    }

    void profileGetsEverythingBehindIt()
    {
        const QString ini = settingsWithDust("s.ini");
        const StartOptions o = run({"-ini", ini, "-prof", "bf", "-zud"});
        QCOMPARE(int(o.action), int(StartOptions::RunProfile));
        // "-zud" is both handed to the profile run and applied as a switch, as the next check
        // shows.
        QCOMPARE(o.profileArgs, (QStringList{"bf", "-zud"}));
        QVERIFY(IniMng::getBool(ZUD));
        QCOMPARE(run({"-ini", ini, "-prof"}).profileArgs, QStringList());
    }

    // The benchmark counts the words of its own line: an option with a value
    // behind "-prof" takes effect and stays in the line; a "-prof" that is
    // the value of "-log" is none.
    void profileKeepsOptionsWithValues()
    {
        const QString ini = settingsWithDust("s.ini", "RECENT_FILE_MAX=3\n");
        StartOptions o = run({"-prof", "bf", "/x", "-ini", ini, "-log", "l.txt"});
        QCOMPARE(int(o.action), int(StartOptions::RunProfile));
        QCOMPARE(o.profileArgs, (QStringList{"bf", "/x", "-ini", ini, "-log", "l.txt"}));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 3); // the settings file was read
        // The first "-prof" is the log's file name and the second starts the profile run, so only
        // "cf" is left as its argument.
        o = run({"-ini", ini, "-log", "-prof", "-prof", "cf"});
        QCOMPARE(int(o.action), int(StartOptions::RunProfile));
        QCOMPARE(o.profileArgs, QStringList{"cf"});
        QCOMPARE(int(run({"-ini", ini, "-log", "-prof"}).action), int(StartOptions::RunWindow));
    }

    // Told from the words alone, before any application object exists: the
    // same answer as the full option handling gives.
    void endsBeforeWindow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ends");
        QTest::newRow("no options") << QStringList{} << false;
        QTest::newRow("-v") << QStringList{"-v"} << true;
        QTest::newRow("-prof") << QStringList{"-prof", "bf", "/x", "-r", "r.txt"} << true;
        QTest::newRow("-prof alone") << QStringList{"-prof"} << true;
        QTest::newRow("-v names the log") << QStringList{"-log", "-v"} << false;
        QTest::newRow("-v names the settings") << QStringList{"-ini", "-v"} << false;
        QTest::newRow("-prof names the log") << QStringList{"-log", "-prof", "bf"} << false;
        QTest::newRow("-v after a log") << QStringList{"-log", "l.txt", "-v"} << true;
        QTest::newRow("-v behind -bcl") << QStringList{"-bcl", "cl", "-v"} << true;
        QTest::newRow("-prof behind -bcl") << QStringList{"-bcl", "cl", "-prof", "bf"} << true;
        QTest::newRow("switches only") << QStringList{"-zud", "-frmredir"} << false;
        // Options match by exact letter case, so these two are unknown words and the window opens.
        QTest::newRow("letter case counts") << QStringList{"-V", "-PROF"} << false;
    }
    void endsBeforeWindow()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ends);
        QCOMPARE(StartUp::endsBeforeWindow(args), ends);
        // The same words go through the full handling, so the early answer and the real action
        // cannot drift apart unnoticed.
        QCOMPARE(run(args).action != StartOptions::RunWindow, ends);
    }

    void batchList_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        // With two words behind "-bcl" the later one is the list: "ad,x" is split at the comma and
        // "cm,1" is dropped.
        QTest::newRow("last argument counts") << QStringList{"-bcl", "cm,1", "ad,x"} << QStringList{"ad", "x"};
        // Empty parts keep their place, so "clfh,,end" gives three entries and "end" stays the
        // third.
        QTest::newRow("empty parts kept") << QStringList{"-bcl", "clfh,,end"} << QStringList{"clfh", "", "end"};
        QTest::newRow("none") << QStringList{"-zud"} << QStringList{};
        QTest::newRow("-bcl alone") << QStringList{"-bcl"} << QStringList{};
        QTest::newRow("switch behind the list") << QStringList{"-bcl", "cm,1,exit", "-zud"}
                                                << QStringList{"cm", "1", "exit"};
        // Switches at the end are stepped over, a second "-bcl" included, until the last word that
        // is no switch: "clfh".
        QTest::newRow("switches behind the list") << QStringList{"-bcl", "clfh", "-frmredir", "-bcl", "-ddebug"}
                                                  << QStringList{"clfh"};
    }
    void batchList()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const QString ini = settingsWithDust("s.ini");
        QCOMPARE(run(QStringList{"-ini", ini} + args).batchList, expected);
    }

    void existingDustFolderIsMadeAbsolute()
    {
        QVERIFY(QDir().mkpath(work->filePath("rel/d")));
        // rel/x does not exist, so the ".." has to be resolved in the text of the path. Only rel/d
        // was made above.
        writeFile(work->filePath("s.ini"), "[General]\nDUST_PATH=./rel/x/../d\n");
        run({"-ini", "s.ini"});
        const QString expected = work->filePath("rel/d");
        QCOMPARE(IniMng::getString(DUST_PATH), expected);
        QCOMPARE(IniMng::getString(DRIVE_DUST_PATH), driveDustPathFrom(expected));
        QVERIFY(!IniMng::getString(DRIVE_DUST_PATH).isEmpty());
        QVERIFY(!IniMng::getString(DRIVE_DUST_PATH).startsWith('/'));
    }

    void missingDustFolderGoesToProgramFolder()
    {
        // init() makes the program folder but no dust folder in it, so start-up has to create that
        // one itself. The drive path is then derived from the new folder.
        writeFile(work->filePath("s.ini"), "[General]\nDUST_PATH=./none\n");
        run({"-ini", "s.ini"});
        QCOMPARE(IniMng::getString(DUST_PATH), programDir + "/dust");
        QVERIFY(QFileInfo(programDir + "/dust").isDir());
        QCOMPARE(IniMng::getString(DRIVE_DUST_PATH), driveDustPathFrom(programDir + "/dust"));
    }

    void existingProgramDustKeepsDrivePath()
    {
        // The difference from the case before is that the program's dust folder is already there.
        // Then the drive path is not derived from it and reads "temp_dust".
        QVERIFY(QDir().mkpath(programDir + "/dust"));
        writeFile(work->filePath("s.ini"), "[General]\nDUST_PATH=./none\n");
        run({"-ini", "s.ini"});
        QCOMPARE(IniMng::getString(DUST_PATH), programDir + "/dust");
        QCOMPARE(IniMng::getString(DRIVE_DUST_PATH), QString("temp_dust"));
    }

    void refusedDustFolders_data()
    {
        QTest::addColumn<QString>("configured");
        // These folders are refused although they exist, and start-up uses the program's dust
        // folder as if none had been found.
        QTest::newRow("home") << QDir::homePath();
        QTest::newRow("temp") << QDir::tempPath();
        QTest::newRow("root") << QString("/");
    }
    void refusedDustFolders()
    {
        QFETCH(QString, configured);
        writeFile(work->filePath("s.ini"), "[General]\nDUST_PATH=" + configured.toUtf8() + "\n");
        run({"-ini", "s.ini"});
        QCOMPARE(IniMng::getString(DUST_PATH), programDir + "/dust");
    }

    void unwritableProgramFolderFallsBack()
    {
        writeFile(work->filePath("s.ini"), "[General]\nDUST_PATH=./none\n");
        // Linux lets nobody create folders directly under /proc, not even root, so the program's
        // dust folder cannot be made. run() reads the member when called, so the change takes
        // effect there.
        programDir = "/proc/kivo-no-such-folder";
        run({"-ini", "s.ini"});
        const QString used = IniMng::getString(DUST_PATH);
        QVERIFY(QFileInfo(used).isDir());
        QVERIFY(!used.startsWith("/proc/"));
        // The fallback may lie inside the temp folder but must not be the temp folder itself,
        // which is refused as a dust folder above.
        QVERIFY(used != QDir::tempPath());
    }

    void translationChoice_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("expected");
        // The setting matches in either letter case and goes before the system language, which is
        // English here.
        QTest::newRow("JA") << "JA" << int(QLocale::English) << ":/kivo_ja.qm";
        QTest::newRow("en") << "en" << int(QLocale::Japanese) << ":/kivo_en.qm";
        // No translation exists for "fr", so the system language decides: Japanese gives the
        // Japanese file, and German, which has none either, ends at English.
        QTest::newRow("fr, Japanese system") << "fr" << int(QLocale::Japanese) << ":/kivo_ja.qm";
        QTest::newRow("fr, German system") << "fr" << int(QLocale::German) << ":/kivo_en.qm";
        QTest::newRow("empty") << "" << int(QLocale::English) << ":/kivo_en.qm";
    }
    void translationChoice()
    {
        QFETCH(QString, lang);
        QFETCH(int, system);
        QFETCH(QString, expected);
        // Answers for the two known files without looking at the program's resources, so the
        // choice is tested apart from what is built in.
        const auto exists = [](const QString &f) { return f == ":/kivo_en.qm" || f == ":/kivo_ja.qm"; };
        QCOMPARE(StartUp::translationFile(lang, QLocale::Language(system), exists), expected);
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "test_startup.moc"
