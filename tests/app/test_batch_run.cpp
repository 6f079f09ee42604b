// The built program driven by "-bcl" on a headless display: a search over
// a small folder of images saved to a data file, the program ending with 0
// without its event loop, and the batch's waits ending with the work.
#include "bin/DataBinFile.h"
#include "core/DataLoadChoice.h"
#include "core/DataLoadThread.h"
#include "core/Node.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

void writeImage(const QString &path, int seed)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 200));
    QVERIFY(image.save(path, "PNG"));
}

void copyFile(const QString &from, const QString &to)
{
    QVERIFY(QFile::copy(from, to));
}

// The pairs of a data file as "nameA|nameB" (file names, sorted in a pair).
QStringList pairsOf(const QString &dataFile)
{
    DataBinFile data;
    std::unique_ptr<DataLoadThread> thread = createDataLoadThread(&data, dataFile);
    if (!thread)
        return {"no reader"};
    thread->start();
    thread->wait();
    if (!thread->outcome().isDone())
        return {"load failed"};
    QStringList pairs;
    for (int i = 0; i < data.edgeCount(SetAll); ++i) {
        QList<Node *> two;
        data.edgeNodes(data.edgeAt(i, SetAll), two);
        QStringList names;
        for (Node *n : two)
            names << QFileInfo(n->strPath).fileName();
        names.sort();
        pairs << names.join('|');
    }
    pairs.sort();
    return pairs;
}

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

    QTemporaryDir *work = nullptr;
    QString iniPath;

    // Runs the program with -ini and -bcl list; returns the milliseconds it took.
    qint64 run(const QString &list, int *exitCode, QByteArray *err = nullptr)
    {
        QProcess p;
        p.setWorkingDirectory(work->path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(qEnvironmentVariable("KIVO_BIN"), {"-ini", iniPath, "-bcl", list});
        if (!p.waitForStarted() || !p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            *exitCode = -1;
            return clock.elapsed();
        }
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        if (err)
            *err = p.readAllStandardError();
        return clock.elapsed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(qEnvironmentVariable("KIVO_BIN")), "KIVO_BIN names no program");
    }

    void init()
    {
        work = new QTemporaryDir;
        QDir w(work->path());
        QVERIFY(w.mkpath("trash"));
        QVERIFY(w.mkpath("photos/sub"));
        iniPath = work->filePath("t.ini");
        QFile f(iniPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nDUST_PATH=" + work->filePath("trash").toUtf8() + "\nFRM_MODE_LIST=BIN_FILE\n");
        f.close();
        const QString photos = work->filePath("photos");
        writeImage(photos + "/a.png", 1);
        writeImage(photos + "/b.png", 2);
        writeImage(photos + "/c.png", 3);
        copyFile(photos + "/a.png", photos + "/a copy.png");
        copyFile(photos + "/b.png", photos + "/sub/b.png");
    }

    void cleanup()
    {
        delete work;
        work = nullptr;
    }

    void searchAndSave_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("full forms") << "changeMode,0,addData,@/photos,save,@/out,exit";
        QTest::newRow("short forms") << "cm,0,ad,@/photos,s,@/out,end";
        QTest::newRow("saveComp, fin") << "cm,0,ad,@/photos,sp,@/out,fin";
    }
    void searchAndSave()
    {
        QFETCH(QString, list);
        list.replace('@', work->path());
        int code = 0;
        // The same program doing nothing but start and end: what the search
        // run may take beyond it is the search.
        const qint64 idle = run(QStringLiteral("exit"), &code);
        QCOMPARE(code, 0);
        const qint64 took = run(list, &code);
        QCOMPARE(code, 0);
        const QString out = work->filePath("out.bf.kivo");
        QVERIFY(QFile::exists(out));
        QCOMPARE(pairsOf(out), (QStringList{"a copy.png|a.png", "b.png|b.png"}));
        // A wait that slept in whole seconds would add at least one here.
        QVERIFY2(took - idle < 1000, qPrintable(QStringLiteral("idle %1 ms, batch %2 ms").arg(idle).arg(took)));
    }

    void loadAddsAndSavesAgain()
    {
        int code = 0;
        const QString w = work->path();
        run(QStringLiteral("ad,%1/photos/sub,s,%1/first,exit").arg(w), &code);
        QCOMPARE(code, 0);
        QCOMPARE(pairsOf(w + "/first.bf.kivo"), QStringList{});
        // Loading the first file and adding the rest gives the pairs of both.
        run(QStringLiteral("l,%1/first,clfh,ad,%1/photos,s,%1/second,exit").arg(w), &code);
        QCOMPARE(code, 0);
        QCOMPARE(pairsOf(w + "/second.bf.kivo"), (QStringList{"a copy.png|a.png", "b.png|b.png"}));
    }

    void unknownCommandSkipped()
    {
        int code = 0;
        QByteArray err;
        run(QStringLiteral("bogus,cas,3000,nth,0,end"), &code, &err);
        QCOMPARE(code, 0);
        QVERIFY2(err.contains("bogus"), err.constData());
        QVERIFY2(err.contains("nthread 0"), err.constData());
        // The settings of the run were saved at its end.
        QFile ini(iniPath);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        QVERIFY2(text.contains("CACHE_APP_MAX_SIZE=3145728000"), text.constData());
    }
};

QTEST_GUILESS_MAIN(TestBatchRun)
#include "test_batch_run.moc"
