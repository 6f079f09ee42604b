// The built program driven by "-bcl" on a headless display: a search over
// a small folder of images saved to a data file (byte and colour modes),
// the program ending with 0 without its event loop, and the batch's waits
// ending with the work.
#include "bin/DataBinFile.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "core/DataLoadChoice.h"
#include "core/DataLoadThread.h"
#include "core/Node.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "app/AuxZip.h"
#include "app/DustLedger.h"
#include "app/ProgramDir.h"
#include "support/ImageFamilies.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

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

// The pairs of a data file as "nameA|nameB" (file names, sorted in a pair),
// read into a collection of the file's mode.
QStringList pairsOf(const QString &dataFile, Data &data)
{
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

QStringList pairsOf(const QString &dataFile)
{
    DataBinFile data;
    return pairsOf(dataFile, data);
}

std::unique_ptr<Data> colourCollection(const QString &suffix)
{
    if (suffix == ".cf.kivo")
        return std::make_unique<DataColorFile>();
    if (suffix == ".cdp.kivo")
        return std::make_unique<DataColorDirPlain>();
    return std::make_unique<DataColorDirFull>();
}

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

    QTemporaryDir *work = nullptr;
    QString iniPath;

    // How long a run may take before it counts as hanging.
    static constexpr int kRunLimitMs = 60000;

    // Runs the program with -ini and -bcl list; returns the milliseconds it
    // took (the exit code -1 when it was ended after kRunLimitMs).
    // after: options behind the list.
    qint64 run(const QString &list, int *exitCode, QByteArray *err = nullptr, const QStringList &after = {})
    {
        QProcess p;
        p.setWorkingDirectory(work->path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(qEnvironmentVariable("KIVO_BIN"), QStringList{"-ini", iniPath, "-bcl", list} + after);
        if (!p.waitForStarted() || !p.waitForFinished(kRunLimitMs)) {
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
        QTest::newRow("saveCache, suffix given") << "cm,0,ad,@/photos,sc,@/out.bf.kivo,exit";
    }
    void searchAndSave()
    {
        QFETCH(QString, list);
        list.replace('@', work->path());
        int code = 0;
        // A file of that name is there: the save replaces it.
        const QString out = work->filePath("out.bf.kivo");
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        run(list, &code);
        QCOMPARE(code, 0);
        QVERIFY(QFile::exists(out));
        QVERIFY(!QFile::exists(out + ".bf.kivo"));
        QCOMPARE(pairsOf(out), (QStringList{"a copy.png|a.png", "b.png|b.png"}));
    }

    // The batch goes on as each command's work ends: 200 searches and saves
    // end well within the run's limit, which a wait of half a second each
    // (a poll in whole seconds) would outlast.
    void manyWaitsEachEndWithTheirWork()
    {
        QString list = QStringLiteral("cm,0");
        for (int i = 0; i < 100; ++i)
            list += QStringLiteral(",ad,@/photos,s,@/out");
        list += QStringLiteral(",exit");
        list.replace('@', work->path());
        int code = 0;
        const qint64 took = run(list, &code);
        qInfo("200 waits took %lld ms", took);
        QCOMPARE(code, 0);
        QVERIFY2(took < kRunLimitMs, qPrintable(QString::number(took)));
        QCOMPARE(pairsOf(work->filePath("out.bf.kivo")), (QStringList{"a copy.png|a.png", "b.png|b.png"}));
    }

    // A command that fails ends the batch with 2 after the usual shut-down
    // and a line saying why; what follows it is not run, so a file the load
    // refused is never saved over, and a failed save is no recent file.
    void failedCommandEndsTheBatch_data()
    {
        QTest::addColumn<QString>("file");   // made from a good data file, "" none
        QTest::addColumn<QString>("list");   // $F: that file
        QTest::addColumn<QString>("failed"); // the start of the error line
        QTest::newRow("damaged file") << "damaged" << "load,$F,addData,@/photos,save,$F,exit" << "batch: load $F";
        QTest::newRow("unsupported version") << "version" << "load,$F,addData,@/photos,save,$F,exit"
                                             << "batch: load $F";
        // Neither blocks the open nor reads without end.
        QTest::newRow("load of a FIFO") << "fifo" << "load,$F,addData,@/photos,save,@/out,exit" << "batch: load $F";
        QTest::newRow("load of a folder") << "folder" << "load,$F,addData,@/photos,save,@/out,exit"
                                          << "batch: load $F";
        QTest::newRow("save into a missing folder") << "" << "save,/nonexistent/x" << "batch: save /nonexistent/x";
        QTest::newRow("saveComp into a missing folder") << "" << "saveComp,/nonexistent/x"
                                                        << "batch: saveComp /nonexistent/x";
        QTest::newRow("load of a missing file") << "" << "load,@/nowhere,s,@/out,exit" << "batch: load @/nowhere";
        QTest::newRow("load of another view's data file") << "other view" << "load,$F,s,@/out,exit" << "batch: load $F";
        QTest::newRow("addData of a missing folder") << "" << "ad,@/nowhere,s,@/out,exit" << "batch: ad @/nowhere";
        QTest::newRow("changeMode to no view") << "" << "cm,3,s,@/out,exit" << "batch: cm 3";
        QTest::newRow("view that is no number") << "" << "cm,x,s,@/out,exit" << "batch: cm x";
        // Taking "exit" as its switch would leave the window open.
        QTest::newRow("cache before exit") << "" << "cache,exit" << "batch: cache exit";
        QTest::newRow("worker count that is no number") << "" << "nth,4x,s,@/out,exit" << "batch: nth 4x";
    }
    void failedCommandEndsTheBatch()
    {
        QFETCH(QString, file);
        QFETCH(QString, list);
        QFETCH(QString, failed);
        int code = 0;
        const QString f = work->filePath(file == "other view" ? "data.bdf.kivo" : "data.bf.kivo");
        if (file == "other view") {
            QFile other(f);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("KIVO data of the folder view");
        } else if (file == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(f).constData(), 0600), 0);
        } else if (file == "folder") {
            QVERIFY(QDir().mkpath(f));
        } else if (!file.isEmpty()) {
            const QString ini = iniPath;
            iniPath = work->filePath("maker.ini");
            QVERIFY(QFile::copy(ini, iniPath));
            run(QStringLiteral("ad,%1,s,%2,exit").arg(work->filePath("photos"), f), &code);
            iniPath = ini;
            QCOMPARE(code, 0);
            QFile data(f);
            QVERIFY(data.open(QIODevice::ReadWrite));
            QByteArray bytes = data.readAll();
            if (file == "damaged") {
                bytes.truncate(bytes.size() * 3 / 5);
            } else {
                // The magic's version 6.0 becomes 9.0 (UTF-16 big-endian).
                const QByteArray six("\0_\0" "6\0_\0" "0", 8);
                QVERIFY(bytes.contains(six));
                bytes.replace(bytes.indexOf(six), 8, QByteArray("\0_\0" "9\0_\0" "0", 8));
            }
            data.resize(0);
            data.write(bytes);
            data.close();
        }
        QFile data(f);
        const bool regular = QFileInfo(f).isFile(); // a FIFO's open would wait for a writer
        const QByteArray before = regular && data.open(QIODevice::ReadOnly) ? data.readAll() : QByteArray();
        data.close();
        list.replace(QLatin1String("$F"), f).replace('@', work->path());
        failed.replace(QLatin1String("$F"), f).replace('@', work->path());
        QByteArray err;
        run(list, &code, &err);
        QCOMPARE(code, 2);
        QVERIFY2(QString::fromLocal8Bit(err).contains(failed + " failed: "), err.constData());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == "load of a missing file")
            QVERIFY2(QString::fromLocal8Bit(err).contains(failed + " failed: no such file: " + work->filePath("nowhere.bf.kivo") + "\n"),
                     err.constData());
        if (tag == "load of another view's data file")
            QVERIFY2(QString::fromLocal8Bit(err).contains(failed + " failed: " + f + " is a data file of another mode (.bdf.kivo)"),
                     err.constData());
        QFile after(f);
        if (!before.isEmpty()) {
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), before);
        }
        QVERIFY(!QFile::exists(work->filePath("out.bf.kivo")));
        QFile ini(iniPath);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("nonexistent"));
    }

    // The colour modes by their place in the mode list: a search over a
    // tree saved in the mode's file, which loads back with the same pairs.
    void colourSearchAndSave_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("CF") << 0 << ".cf.kivo"
                            << QStringList{"x copy.png|x.png", "x copy.png|x.png", "x.png|x.png", "y.png|y.png"};
        QTest::newRow("CDP") << 1 << ".cdp.kivo" << QStringList{"one|two"};
        QTest::newRow("CDF") << 2 << ".cdf.kivo" << QStringList{"one|two"};
    }
    void colourSearchAndSave()
    {
        QFETCH(int, index);
        QFETCH(QString, suffix);
        QFETCH(QStringList, pairs);
        QFile f(iniPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nDUST_PATH=" + work->filePath("trash").toUtf8()
                + "\nFRM_MODE_LIST=COLOR_FILE, COLOR_DIR_PLAIN, COLOR_DIR_FULL\n");
        f.close();
        // "one" and "two" hold the same two pictures ("two" one of them
        // twice), "three" another.
        const QString tree = work->filePath("tree");
        QVERIFY(QDir().mkpath(tree + "/one") && QDir().mkpath(tree + "/two") && QDir().mkpath(tree + "/three"));
        writeImage(tree + "/one/x.png", 1);
        writeImage(tree + "/one/y.png", 4);
        copyFile(tree + "/one/x.png", tree + "/two/x.png");
        copyFile(tree + "/one/x.png", tree + "/two/x copy.png");
        copyFile(tree + "/one/y.png", tree + "/two/y.png");
        writeImage(tree + "/three/z.png", 7);
        int code = 0;
        run(QStringLiteral("changeMode,%1,addData,%2,save,%3/out,exit").arg(index).arg(tree, work->path()), &code);
        QCOMPARE(code, 0);
        const QString out = work->filePath("out" + suffix);
        QVERIFY(QFile::exists(out));
        const std::unique_ptr<Data> data = colourCollection(suffix);
        QCOMPARE(pairsOf(out, *data), pairs);
    }

    // The local-feature modes: the file view of the default mode list (set 2,
    // FAST) and the folder views of a list given in the settings file; a
    // search over generated pictures saved in the mode's file, which loads
    // back with the pairs the search found.
    void localFeatureSearchAndSave_data()
    {
        QTest::addColumn<QString>("modes"); // "" the default list
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("OPENCV_FILE.2 of the defaults") << "" << 1 << ".fst_f.kivo";
        QTest::newRow("OPENCV_DIR_PLAIN.12") << "OPENCV_DIR_PLAIN.12, OPENCV_DIR_FULL.7" << 0 << ".fst_g.kivo";
        QTest::newRow("OPENCV_DIR_FULL.7") << "OPENCV_DIR_PLAIN.12, OPENCV_DIR_FULL.7" << 1 << ".orb_f.kivo";
    }
    void localFeatureSearchAndSave()
    {
        QFETCH(QString, modes);
        QFETCH(int, index);
        QFETCH(QString, suffix);
        QFile f(iniPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nDUST_PATH=" + work->filePath("trash").toUtf8() + "\n");
        if (!modes.isEmpty())
            f.write("FRM_MODE_LIST=" + modes.toUtf8() + "\n");
        f.close();
        const bool folders = !modes.isEmpty();
        // Files: two families of four pictures; folders: "one" and "two"
        // hold copies of the same two pictures, "three" another family.
        const QString tree = work->filePath("tree");
        QStringList expected;
        if (!folders) {
            for (int fam = 0; fam < 2; ++fam)
                QCOMPARE(ImageFamilies::writeFamily(tree, QString("f%1").arg(fam), 500 + fam, 200, 150, "png").size(), 4);
        } else {
            for (int fam = 0; fam < 2; ++fam) {
                const QStringList p = ImageFamilies::writeFamily(work->filePath("src"), QString("f%1").arg(fam),
                                                                 600 + fam, 200, 150, "png");
                QVERIFY(QDir().mkpath(tree + "/one") && QDir().mkpath(tree + "/two"));
                copyFile(p[0], tree + QString("/one/%1.png").arg(fam));
                copyFile(p[0], tree + QString("/two/%1.png").arg(fam));
            }
            ImageFamilies::writeFamily(tree + "/three", "x", 999, 200, 150, "png");
            expected << "one|two";
        }
        int code = 0;
        QByteArray err;
        run(QStringLiteral("changeMode,%1,addData,%2,save,%3/out,exit").arg(index).arg(tree, work->path()), &code, &err);
        QCOMPARE(code, 0);
        const QString out = work->filePath("out" + suffix);
        QVERIFY2(QFile::exists(out), err.constData());
        std::unique_ptr<Data> data;
        if (!folders)
            data = std::make_unique<DataOpenCVFile>();
        else if (index == 0)
            data = std::make_unique<DataOpenCVDirPlain>();
        else
            data = std::make_unique<DataOpenCVDirFull>();
        const QStringList pairs = pairsOf(out, *data);
        if (folders) {
            QCOMPARE(pairs, expected);
            return;
        }
        // Each family pairs within itself, and only there.
        QSet<QString> families;
        for (const QString &p : pairs) {
            const QStringList two = p.split('|');
            QCOMPARE(two.at(0).section('_', 0, 0).section('.', 0, 0), two.at(1).section('_', 0, 0).section('.', 0, 0));
            families << two.at(0).left(2);
        }
        QCOMPARE(families, QSet<QString>({"f0", "f1"}));
    }

    // The group view of the default mode list (OPENCV_GROUP.12, the fourth
    // entry): folders and zip archives searched, saved in the mode's file,
    // which loads back with the pairs the search found.
    void localFeatureGroupSearchAndSave()
    {
        QFile f(iniPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nDUST_PATH=" + work->filePath("trash").toUtf8() + "\n");
        f.close();
        // "one", "two" and the archive "pack.zip" hold the same two
        // pictures, "three" another family.
        const QString tree = work->filePath("groups");
        for (int fam = 0; fam < 2; ++fam) {
            const QStringList p = ImageFamilies::writeFamily(work->filePath("gsrc"), QString("g%1").arg(fam),
                                                             700 + fam, 200, 150, "png");
            for (const char *g : {"/one/", "/two/", "/packed/"}) {
                QVERIFY(QDir().mkpath(tree + g));
                copyFile(p[0], tree + g + QString("%1.png").arg(fam));
            }
        }
        QString pack = tree + "/pack.zip";
        QVERIFY(testCreate(tree + "/packed", &pack));
        QVERIFY(QDir(tree + "/packed").removeRecursively());
        ImageFamilies::writeFamily(tree + "/three", "x", 998, 200, 150, "png");
        int code = 0;
        QByteArray err;
        run(QStringLiteral("changeMode,3,addData,%1,save,%2/gout,exit").arg(tree, work->path()), &code, &err);
        QCOMPARE(code, 0);
        const QStringList written = QDir(work->path()).entryList({"gout*"}, QDir::Files);
        QVERIFY2(written.size() == 1, err.constData());
        DataOpenCVGroup data;
        QCOMPARE(pairsOf(work->filePath(written.first()), data),
                 QStringList({"one|pack.zip", "one|two", "pack.zip|two"}));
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

    // The example of the help page shipped next to the program, with the
    // default mode list: its folder searched, its file saved under the name
    // it gives.
    void helpPageExample()
    {
        QFile page(QFileInfo(qEnvironmentVariable("KIVO_BIN")).absolutePath() + "/doc/index.html");
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QRegularExpression pre("<pre>kivo -ini \\S+ -bcl (\\S+)</pre>");
        const QRegularExpressionMatch m = pre.match(QString::fromUtf8(page.readAll()));
        QVERIFY2(m.hasMatch(), "no batch example");
        QString list = m.captured(1);
        const QStringList words = list.split(',');
        const int add = words.indexOf("addData");
        const int save = words.indexOf("save");
        QVERIFY(add >= 0 && save >= 0 && save + 1 < words.size());
        const QString saved = words.at(save + 1);
        list.replace(saved, work->filePath("out.bf.kivo")).replace(words.at(add + 1), work->filePath("photos"));
        QFile f(iniPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nDUST_PATH=" + work->filePath("trash").toUtf8() + "\n");
        f.close();
        int code = 0;
        run(list, &code);
        QCOMPARE(code, 0);
        QVERIFY2(saved.endsWith(".bf.kivo"), qPrintable(saved));
        QCOMPARE(pairsOf(work->filePath("out.bf.kivo")), (QStringList{"a copy.png|a.png", "b.png|b.png"}));
        QCOMPARE(QDir(work->path()).entryList({"*.kivo"}), QStringList{"out.bf.kivo"});
    }

    // Two runs share one dust folder: while the other holds deleted entries
    // there (its undo still offered), this run ends with CLEAR_DUST_AT_END
    // on and leaves them whole, and whatever else it did not put there; its
    // own journal goes with it.
    void anotherRunsDustSurvivesTheEnd()
    {
        const QString trash = work->filePath("trash");
        QVERIFY(prepareProgramDir(trash));
        const QByteArray bytes = TestFiles::readFile(work->filePath("photos/a.png"));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(TestFiles::writeFile(trash + "/before.png", "left by a run that ended"));

        QProcess other;
        other.start(QStringLiteral(KIVO_DUST_HOLDER),
                    {trash, work->filePath("photos/a.png"), work->filePath("photos/sub")});
        QVERIFY(other.waitForStarted());
        QStringList said;
        while (!said.contains("ready") && other.waitForReadyRead(20000))
            while (other.canReadLine())
                said << QString::fromUtf8(other.readLine()).trimmed();
        QCOMPARE(said, (QStringList{trash + "/a.png", trash + "/sub", "ready"}));

        int code = 0;
        run(QStringLiteral("changeMode,0,exit"), &code);
        QCOMPARE(code, 0);
        QCOMPARE(TestFiles::readFile(trash + "/a.png"), bytes);
        QVERIFY(QFile::exists(trash + "/sub/b.png"));
        QVERIFY(QFile::exists(trash + "/before.png"));
        auto journals = [&trash] { return TestFiles::namesWhere(trash, DustLedger::isJournalName); };
        QCOMPARE(journals().size(), 1); // the other run's only
        // The other run can still take its delete back.
        QVERIFY(QFile::rename(trash + "/a.png", work->filePath("photos/a.png")));

        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(journals(), QStringList());
    }

    // A switch behind the list stays a switch: the list still runs and
    // ends the program, and the switch takes effect.
    void switchBehindTheList()
    {
        int code = 0;
        QByteArray err;
        run(QStringLiteral("cm,0,ad,%1,s,%2,exit").arg(work->filePath("photos"), work->filePath("out")), &code, &err,
            {"-zud"});
        QCOMPARE(code, 0);
        QVERIFY2(QFile::exists(work->filePath("out.bf.kivo")), err.constData());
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
