// The built program: options that end it early, the log of a run.
#include "support/TestFiles.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::readLines;

class TestEntry : public QObject
{
    Q_OBJECT

    QTemporaryDir *work = nullptr;
    QString iniPath;

    // Starts the program in the working folder with a settings file that
    // keeps the dust folder inside it.
    void start(QProcess &p, const QStringList &args)
    {
        p.setWorkingDirectory(work->path());
        p.setProgram(qEnvironmentVariable("KIVO_BIN"));
        p.setArguments(args);
        p.start();
        QVERIFY(p.waitForStarted());
    }

    void finish(QProcess &p)
    {
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(qEnvironmentVariable("KIVO_BIN")), "KIVO_BIN names no program");
    }

    void init()
    {
        work = new QTemporaryDir;
        QVERIFY(QDir(work->path()).mkdir("trash"));
        iniPath = work->filePath("a.ini");
        QFile f(iniPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nDUST_PATH=" + work->filePath("trash").toUtf8() + "\n");
    }

    void cleanup()
    {
        delete work;
        work = nullptr;
    }

    void versionLines()
    {
        QProcess p;
        start(p, {"-ini", iniPath, "-v", "-ddebug"});
        finish(p);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("VER=4.0.0\nBIT=32bit\n"));
        // Ended before the window: the settings file is as it was.
        QVERIFY(!readLines(iniPath).join('\n').contains("DDEBUG"));
        QVERIFY(!QFile::exists(work->filePath("log.txt")));
    }

    void versionAfterStartLines()
    {
        QProcess p;
        start(p, {"-v", "-ini", iniPath, "-log", "x.txt"});
        finish(p);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().startsWith("VER=4.0.0\n"));
        const QStringList lines = readLines(work->filePath("x.txt"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(2), QString("INFO     Kivo Ver. 4.0.0"));
    }

    void profileEndsBeforeTheWindow()
    {
        QProcess p;
        start(p, {"-ini", iniPath, "-prof", "unknown", "-frmredir"});
        finish(p);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
    }

    // On a server or in a batch job there is no display: the options that
    // print and end need none. Two equal pictures make one pair.
    void endsWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args"); // "PICS" stands for the picture folder
        QTest::addColumn<QByteArray>("out");   // the start of standard output
        QTest::newRow("-v") << QStringList{"-v"} << QByteArray("VER=4.0.0\nBIT=32bit\n");
        QTest::newRow("-prof bf") << QStringList{"-prof", "bf", "PICS", "-out"} << QByteArray("  nNode,2\n  nEdge,1\n");
        QTest::newRow("-prof cf decodes") << QStringList{"-prof", "cf", "PICS", "-out"}
                                          << QByteArray("  nNode,2\n  nEdge,1\n");
    }
    void endsWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        const QString pics = work->filePath("pics");
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(QDir().mkpath(pics) && picture.save(pics + "/a.png") && QFile::copy(pics + "/a.png", pics + "/b.png"));
        args.replaceInStrings("PICS", pics);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        QProcess p;
        p.setProcessEnvironment(env);
        start(p, QStringList{"-ini", iniPath} + args);
        finish(p);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QByteArray printed = p.readAllStandardOutput();
        QVERIFY2(printed.startsWith(out), printed.constData());
    }

    void runLogsStartLinesInWorkingFolder()
    {
        QProcess p;
        start(p, {"-ini", "a.ini", "-log"});
        const QString log = work->filePath("log.txt");
        // The window logs lines of its own once it is up: wait for the start
        // lines, not for an exact count.
        QTRY_VERIFY_WITH_TIMEOUT(readLines(log).size() >= 4, 60000);
        QCOMPARE(p.state(), QProcess::Running); // the window is up
        p.kill();
        p.waitForFinished();
        const QStringList lines = readLines(log);
        QCOMPARE(lines.at(0), QString());
        QCOMPARE(lines.at(1), "INFO     " + QString(40, '-'));
        QVERIFY(lines.at(3).startsWith("INFO     start at "));
    }

    void wordAfterLogNamesTheLog()
    {
        QProcess p;
        start(p, {"-ini", iniPath, "-log", "-v"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work->filePath("-v")), 60000);
        QCOMPARE(p.state(), QProcess::Running); // "-v" was the log's name, not the option
        p.kill();
        p.waitForFinished();
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestEntry)
#include "test_entry.moc"
