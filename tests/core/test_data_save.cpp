// The save thread: a fresh file replaces the target only when complete; stops
// and failures leave the previous file and the modified flag; cache saves tie
// the cache folder to the file.
#include "DataFileFixture.h"

#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/DataFile.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace DataFileTest;

namespace {

void fill(TestCollection &d, int count)
{
    Node *prev = nullptr;
    for (int i = 0; i < count; ++i) {
        Node *n = d.add(SetS, QStringLiteral("/photos/%1").arg(i));
        if (prev)
            d.link(prev, n);
        prev = n;
    }
    d.setModified();
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestDataSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString dir;
    QString target;

private slots:
    void init()
    {
        tmp.reset(new QTemporaryDir);
        dir = tmp->path() + "/d";
        QVERIFY(QDir().mkpath(dir));
        target = dir + "/x.bdf.kivo";
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, tmp->path() + "/cache");
        ini->setInt(N_CACHE_BLOCK, 10);
        ini->setUInt64(CACHE_APP_MAX_SIZE, 0);
        ini->setBool(LOAD_SAFE, false);
    }

    void replacesTheTargetWhole_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("numberedExists");
        QTest::newRow("new file") << false << false;
        QTest::newRow("over an old file") << true << false;
        QTest::newRow("x.bdf(1).kivo taken too") << true << true;
    }
    void replacesTheTargetWhole()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, numberedExists);
        if (targetExists)
            QVERIFY(writeBytes(target, "old"));
        if (numberedExists)
            QVERIFY(writeBytes(dir + "/x.bdf(1).kivo", "someone's"));
        IndexingCollection d;
        fill(d, 40);

        ThreadDataSave save(&d, target, true);
        QSignalSpy range(&save, &ThreadDataSave::sig_progRange);
        QSignalSpy values(&save, &ThreadDataSave::sig_progVal);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(range.size(), 1);
        QCOMPARE(range.at(0), (QList<QVariant>{0, 40 + 2 * 39}));
        QCOMPARE(values.size(), 3 + 3 + 3); // every 16th of 40 items, 39 pairs, 39 triples
        QVERIFY(!d.isModified());

        QStringList expected{"x.bdf.kivo"};
        if (numberedExists)
            expected.prepend("x.bdf(1).kivo");
        QCOMPARE(entries(dir), expected);
        if (numberedExists)
            QCOMPARE(readBytes(dir + "/x.bdf(1).kivo"), QByteArray("someone's"));
        QCOMPARE(dataFileVersion(target), 6.0f);

        IndexingCollection back;
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(back.nodeCount(SetS), 40);
        QCOMPARE(back.edgeCount(SetS), 39);
    }

    void stopLeavesTheOldFile_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<int>("stopAt"); // progress count at which the stop comes; -1 before the start
        QTest::newRow("before the start") << true << -1;
        QTest::newRow("while writing items") << true << 16;
        QTest::newRow("while writing pairs") << true << 48;
        QTest::newRow("while writing triples") << true << 90;
        QTest::newRow("new file, items") << false << 16;
    }
    void stopLeavesTheOldFile()
    {
        QFETCH(bool, targetExists);
        QFETCH(int, stopAt);
        const QByteArray old = "the previous file";
        if (targetExists)
            QVERIFY(writeBytes(target, old));
        IndexingCollection d;
        fill(d, 40);

        ThreadDataSave save(&d, target, true);
        if (stopAt < 0)
            save.slotStop();
        else
            connect(&save, &ThreadDataSave::sig_progVal, &save,
                    [&](int count) {
                        if (count >= stopAt)
                            save.slotStop();
                    },
                    Qt::DirectConnection);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save abort"});
        QCOMPARE(entries(dir), targetExists ? QStringList{"x.bdf.kivo"} : QStringList{});
        if (targetExists)
            QCOMPARE(readBytes(target), old);
        QVERIFY(d.isModified());
    }

    void failuresKeepTheOldState_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("target is a folder") << "folder";
        QTest::newRow("someone else's folder under the cache key") << "cache";
    }
    void failuresKeepTheOldState()
    {
        QFETCH(QString, how);
        QString path = target;
        if (how == "missing")
            path = dir + "/none/x.bdf.kivo";
        if (how == "folder")
            QVERIFY(QDir().mkpath(target + "/inside"));
        else
            QVERIFY(writeBytes(target, "old"));
        IndexingCollection d;
        d.setCacheNumber(1);
        fill(d, 60);
        if (how == "cache") {
            QVERIFY(d.setPagedMode(true));
            const QString keyed = d.cacheDir(dataFileCacheKey(target));
            QVERIFY(QDir().mkpath(keyed));
            QVERIFY(writeBytes(keyed + "/notes.txt", "mine"));
        }
        const QString cache = d.ownCacheDir();

        ThreadDataSave save(&d, path, how != "cache");
        QCOMPARE(runToEnd(save), QStringList{"ERR Failed Write File x.bdf.kivo"});
        QVERIFY(d.isModified());
        QCOMPARE(d.ownCacheDir(), cache);
        QCOMPARE(entries(dir), QStringList{"x.bdf.kivo"});
        if (how == "folder")
            QCOMPARE(entries(target), QStringList{"inside"});
        else
            QCOMPARE(readBytes(target), QByteArray("old"));
        if (how == "cache") {
            QCOMPARE(readBytes(d.cacheDir(dataFileCacheKey(target)) + "/notes.txt"), QByteArray("mine"));
            QVERIFY(d.setPagedMode(false));
        }
    }

    void cacheSaveInMemoryNeedsNoCacheFolder()
    {
        // Every item is written in full: a cache root that may not be used
        // costs the file nothing.
        IniMng::instance()->setString(CACHE_MEM_PATH, QDir::homePath());
        IndexingCollection d;
        fill(d, 20);
        ThreadDataSave save(&d, target, false);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QVERIFY(!d.isModified());
        IndexingCollection back;
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(back.nodeCount(SetS), 20);
    }

    void cacheSaveTiesTheFolder()
    {
        IndexingCollection d;
        d.setCacheNumber(3);
        fill(d, 60);
        QVERIFY(d.setPagedMode(true)); // blocks 0 and 1 on disk, in _default
        const QString before = d.ownCacheDir();
        QVERIFY(before.endsWith("/3/_default"));
        QCOMPARE(entries(before).filter(QRegularExpression("^[0-9]+$")), (QStringList{"0", "1"}));

        // A folder under the target's key holds the old file's stale blocks.
        const QString keyed = d.cacheDir(dataFileCacheKey(target));
        QVERIFY(prepareProgramDir(keyed));
        QVERIFY(writeBytes(keyed + "/7", "stale"));

        ThreadDataSave save(&d, target, false);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(d.ownCacheDir(), keyed);
        QVERIFY(!QFileInfo::exists(before));
        QCOMPARE(entries(keyed).filter(QRegularExpression("^[0-9]+$")), (QStringList{"0", "1"}));
        QCOMPARE(readBytes(keyed + "/.sig"), target.toUtf8() + "\n");
        QVERIFY(!d.isModified());

        // A fresh collection of the same view takes the placeholders' content
        // from the cache folder.
        IndexingCollection back;
        back.setCacheNumber(3);
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(back.nodeCount(SetS), 60);
        QCOMPARE(back.edgeCount(SetS), 59);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(back.nodeAt(i, SetS)->strPath, QStringLiteral("/photos/%1").arg(i));

        // The saved collection still finds its blocks under the new key.
        QVERIFY(d.setPagedMode(false));
        for (int i = 0; i < 60; ++i)
            QCOMPARE(d.nodeAt(i, SetS)->strPath, QStringLiteral("/photos/%1").arg(i));
    }

    void cacheSaveUnderTheSameKeyMovesNothing()
    {
        IndexingCollection d;
        d.setCacheNumber(3);
        fill(d, 60);
        QVERIFY(d.setPagedMode(true));
        ThreadDataSave first(&d, target, false);
        QCOMPARE(runToEnd(first), QStringList{"x.bdf.kivo save end"});
        const QString keyed = d.ownCacheDir();
        const QByteArray block = readBytes(keyed + "/0");
        QVERIFY(QFile::remove(keyed + "/.sig"));

        d.setModified();
        ThreadDataSave second(&d, target, false);
        QCOMPARE(runToEnd(second), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(d.ownCacheDir(), keyed);
        QCOMPARE(readBytes(keyed + "/0"), block);
        QCOMPARE(readBytes(keyed + "/.sig"), target.toUtf8() + "\n");
    }

    void cacheSaveOfALoadedCollectionLeavesTheOtherFilesCache()
    {
        // A collection that took its items from another file's cache folder
        // holds them in memory; saving it elsewhere keeps that folder.
        IndexingCollection src;
        src.setCacheNumber(3);
        fill(src, 60);
        QVERIFY(src.setPagedMode(true));
        ThreadDataSave first(&src, target, false);
        QCOMPARE(runToEnd(first), QStringList{"x.bdf.kivo save end"});

        IndexingCollection d;
        d.setCacheNumber(3);
        ThreadDataLoad load(&d, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        const QString other = dir + "/y.bdf.kivo";
        ThreadDataSave second(&d, other, false);
        QCOMPARE(runToEnd(second), QStringList{"y.bdf.kivo save end"});

        IndexingCollection again;
        again.setCacheNumber(3);
        ThreadDataLoad reload(&again, target);
        QCOMPARE(runToEnd(reload), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(again.nodeCount(SetS), 60);
    }
};

QTEST_GUILESS_MAIN(TestDataSave)
#include "test_data_save.moc"
