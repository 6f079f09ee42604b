// The save thread: a fresh file replaces the target only when complete; stops
// and failures leave the previous file and the modified flag; cache saves tie
// the cache folder to the file.
#include "DataFileFixture.h"

#include "app/AuxDir.h"
#include "app/AuxLeftover.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/DataFile.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

using namespace DataFileTest;
using Platform::FileFault;
using Platform::FileOp;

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
    // Raised by hand so that a save has a flag to lower: the tests read it afterwards to tell a
    // finished save from a stopped or failed one.
    d.setModified();
}

QStringList entries(const QString &dir)
{
    // Hidden names count too, so a leftover of a save shows up whatever it is called.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The folders below a cache number, the program's marker left out, sorted.
QStringList keyFolders(const QString &numberDir)
{
    QStringList names = entries(numberDir);
    names.removeAll(programDirMarkerName());
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Every file below dir with its bytes and modification time.
QStringList snapshot(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The modification time is part of each line, so a file rewritten with the same bytes
        // still makes two snapshots differ.
        out << path + " " + QString::fromLatin1(readBytes(path).toHex()) + " "
                   + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

QStringList pathsOf(Data &d)
{
    QStringList paths;
    // Paths come in list order, so a comparison also checks that loading keeps the order of the
    // items.
    for (int i = 0; i < d.nodeCount(SetS); ++i)
        paths << d.nodeAt(i, SetS)->strPath;
    return paths;
}

QStringList photoPaths(const QString &folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/%1/%2").arg(folder).arg(i);
    return paths;
}

void fillWith(TestCollection &d, const QStringList &paths)
{
    Node *prev = nullptr;
    for (const QString &p : paths) {
        Node *n = d.add(SetS, p);
        if (prev)
            d.link(prev, n);
        prev = n;
    }
    d.setModified();
}

// A file made immutable for the test's duration (chattr +i stops root too).
class Immutable
{
public:
    explicit Immutable(const QString &path) : strPath(path)
    {
        // Neither sign is enough alone: chattr must report success and opening the file for
        // appending must fail, else the file counts as not protected and the test is skipped.
        bOn = QProcess::execute("chattr", {"+i", path}) == 0
              && !QFile(path).open(QIODevice::Append);
    }
    // Takes the attribute off again whichever way the test ends; the temporary folder could not be
    // deleted with an immutable file in it.
    ~Immutable()
    {
        if (bOn)
            QProcess::execute("chattr", {"-i", strPath});
    }
    bool isOn() const { return bOn; }

private:
    QString strPath;
    bool bOn = false;
};

// A rule of the file-fault layer: op fails with error from the first-th call
// on (or, with shortBy, writes that much less), once.
FileFault fault(FileOp op, int error, int first = 1, qint64 shortBy = 0)
{
    FileFault f;
    f.op = op;
    f.error = error;
    f.first = first;
    // Unlike error, shortBy makes the call write less: fault(FileOp::Write, 0, 3, 1) shortens the
    // third write by one byte with no error set.
    f.shortBy = shortBy;
    return f;
}

// Every rename of the platform layer fails while it lives.
class RenamesFail
{
public:
    // The error stays set until it is replaced by 0, so the destructor has to do that or renames
    // in later tests would fail too.
    RenamesFail() { Platform::injectRenameError(EIO); }
    ~RenamesFail() { Platform::injectRenameError(0); }
};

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
        // Data files get a folder of their own, beside the cache and not around it, so
        // entries(dir) shows exactly what a save leaves next to its target.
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
        // Both spies are attached before the run, since the range is sent once, while the save is
        // under way.
        QSignalSpy range(&save, &ThreadDataSave::sig_progRange);
        QSignalSpy values(&save, &ThreadDataSave::sig_progVal);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(save.outcome().kind, DataFileOutcome::Kind::Done);
        QCOMPARE(range.size(), 1);
        // One range covers three sections: 40 items, 39 pairs and the 39 triples this collection
        // adds, 118 in all.
        QCOMPARE(range.at(0), (QList<QVariant>{0, 40 + 2 * 39}));
        QCOMPARE(values.size(), 3 + 3 + 3); // every 16th of 40 items, 39 pairs, 39 triples
        QVERIFY(!d.isModified());

        QStringList expected{"x.bdf.kivo"};
        if (numberedExists)
            expected.prepend("x.bdf(1).kivo");
        // The exact listing proves two things: no part file is left, and the name x.bdf(1).kivo is
        // neither used nor taken over when it exists.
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

    // The user's file keeps its mode: a file kept private stays private.
    void savingOverKeepsThePermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        // Works although the file forbids writing: a rename into place needs rights on the folder,
        // not on the file it replaces.
        QTest::newRow("read-only 0444") << 0444;
    }
    void savingOverKeepsThePermissions()
    {
        QFETCH(int, mode);
        // A fresh file would be 0644 under this mask, unlike every row.
        const mode_t mask = ::umask(022);
        // The mask belongs to the process, and a failing QVERIFY returns early; the guard restores
        // it on that path too.
        const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
        QVERIFY(writeBytes(target, "old"));
        // chmod ignores the mask, so the old file has exactly the mode of the row.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
        IndexingCollection d;
        fill(d, 3);
        ThreadDataSave save(&d, target, true);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(dataFileVersion(target), 6.0f);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        // 07777 cuts off the file type bits that st_mode also carries; octal text makes a failed
        // comparison readable as 600 against 644.
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
    }

    // A save killed after its fresh file was opened left a partial part file
    // with a valid magic. The next save removes it (and writes no numbered
    // file); part files a run still writes, and every other name, stay.
    void killedSaveLeftoversGo_data()
    {
        QTest::addColumn<QStringList>("leftovers"); // names of partial data files
        QTest::addColumn<bool>("live");             // the first one is locked by a running save
        QTest::addColumn<QStringList>("after");
        QTest::newRow("one killed save") << QStringList{"x.bdf.kivo.4242.part"} << false
                                         << QStringList{"x.bdf.kivo"};
        QTest::newRow("two killed saves") << QStringList{"x.bdf.kivo.1.part", "x.bdf.kivo.77.part"} << false
                                          << QStringList{"x.bdf.kivo"};
        QTest::newRow("a save still writing") << QStringList{"x.bdf.kivo.4242.part"} << true
                                              << QStringList{"x.bdf.kivo", "x.bdf.kivo.4242.part"};
        // Near misses that must stay: no number before .part, .partial instead of .part, another
        // target's name, and a numbered data file.
        QTest::newRow("names that are not ours")
            << QStringList{"x.bdf.kivo.part", "x.bdf.kivo.12.partial", "y.bdf.kivo.12.part", "x.bdf(1).kivo"}
            << false << QStringList{"x.bdf(1).kivo", "x.bdf.kivo", "x.bdf.kivo.12.partial", "x.bdf.kivo.part",
                                    "y.bdf.kivo.12.part"};
    }
    void killedSaveLeftoversGo()
    {
        QFETCH(QStringList, leftovers);
        QFETCH(bool, live);
        QFETCH(QStringList, after);
        {
            IndexingCollection old;
            fill(old, 5);
            ThreadDataSave first(&old, target, true);
            QCOMPARE(runToEnd(first), QStringList{"x.bdf.kivo save end"});
        }
        QCOMPARE(entries(dir), QStringList{"x.bdf.kivo"});
        const QByteArray partial = readBytes(target).left(40);
        for (const QString &name : leftovers)
            QVERIFY(writeBytes(dir + "/" + name, partial));
        // Declared outside the if so that the lock is held until the test ends; the save must see
        // the part file as in use throughout.
        std::unique_ptr<WriteLock> running;
        if (live) {
            running = std::make_unique<WriteLock>(dir + "/" + leftovers.first());
            QVERIFY(running->isHeld());
        }

        IndexingCollection d;
        fill(d, 12);
        ThreadDataSave save(&d, target, true);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(entries(dir), after);
        for (const QString &name : after) {
            if (name != "x.bdf.kivo")
                QCOMPARE(readBytes(dir + "/" + name), partial);
        }
        IndexingCollection back;
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        // 12 items, not 5: the target is the new save and not the first one.
        QCOMPARE(back.nodeCount(SetS), 12);
    }

    // A target name near the file system's limit: the part name is cut
    // before its tail, and such a cut leftover is the target's too.
    void longTargetNameSaves()
    {
        // 245 letters and the 9 characters of .bdf.kivo make 254, just within 255.
        const QString name = QString(245, QLatin1Char('l')) + ".bdf.kivo";
        const QString longTarget = dir + "/" + name;
        const QString stale = nameWithin(name, ".7.part", 255);
        // Adding the 7 characters of .7.part to 254 would give 261, so the name is cut to 248, and
        // 248 + 7 is 255 again.
        QCOMPARE(stale, name.left(248) + ".7.part");
        QVERIFY(writeBytes(dir + "/" + stale, "KIVO"));
        IndexingCollection d;
        fill(d, 3);
        ThreadDataSave save(&d, longTarget, true);
        QCOMPARE(runToEnd(save), QStringList{name + " save end"});
        QCOMPARE(entries(dir), QStringList{name});
    }

    void stopLeavesTheOldFile_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<int>("stopAt"); // progress count at which the stop comes; -1 before the start
        QTest::newRow("before the start") << true << -1;
        QTest::newRow("while writing items") << true << 16;
        // Progress counts run on through the sections: items up to 40, pairs up to 79, triples up
        // to 118. So 16, 48 and 90 each fall into a different one.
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
        // A stop that comes before the run has to be remembered, not reset at the start.
        if (stopAt < 0)
            save.slotStop();
        else
            connect(&save, &ThreadDataSave::sig_progVal, &save,
                    [&](int count) {
                        // The direct connection runs this in the saving thread, between two steps
                        // of the writing. A queued one would deliver the stop to the test's
                        // thread, where it could come after the save has ended.
                        if (count >= stopAt)
                            save.slotStop();
                    },
                    Qt::DirectConnection);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save abort"});
        QCOMPARE(save.outcome().kind, DataFileOutcome::Kind::Stopped);
        // The part file is removed on a stop too: with no earlier target the folder ends up empty.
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
        // Through the file-fault layer: the fresh file beside the target.
        QTest::newRow("fresh file cannot be made (EACCES)") << "open";
        QTest::newRow("EIO on a write") << "eio";
        QTest::newRow("disk full midway (ENOSPC)") << "enospc";
        QTest::newRow("a short write") << "short";
        QTest::newRow("EIO at the sync") << "sync";
        QTest::newRow("the rename into place refused (EACCES)") << "rename";
    }
    void failuresKeepTheOldState()
    {
        QFETCH(QString, how);
        QString path = target;
        if (how == "missing")
            path = dir + "/none/x.bdf.kivo";
        // The folder has something in it, so it cannot simply be replaced by a rename. In the row
        // missing, path differs from target, and the untouched target must still read old.
        if (how == "folder")
            QVERIFY(QDir().mkpath(target + "/inside"));
        else
            QVERIFY(writeBytes(target, "old"));
        IndexingCollection d;
        d.setCacheNumber(1);
        // The file reaches the disk in blocks: a write failing midway needs
        // a file of several.
        const bool writeFault = how == "eio" || how == "enospc" || how == "short";
        fill(d, writeFault ? 4000 : 60);
        if (how == "cache") {
            // Paging 60 items puts blocks 0 and 1 on disk, so the cache save has to make the
            // folder under the key. mkpath makes that folder without the program's marker, and the
            // save must not touch it.
            QVERIFY(d.setPagedMode(true));
            const QString keyed = d.cacheDir(dataFileCacheKey(target));
            QVERIFY(QDir().mkpath(keyed));
            QVERIFY(writeBytes(keyed + "/notes.txt", "mine"));
        }
        const QString cache = d.ownCacheDir();
        // The numbers count calls: the second write fails with EIO, the fifth with ENOSPC, and the
        // third comes out one byte short without an error. Each hits after some bytes have already
        // gone to the fresh file.
        const QMap<QString, FileFault> faults{
            {"open", fault(FileOp::Open, EACCES)},   {"eio", fault(FileOp::Write, EIO, 2)},
            {"enospc", fault(FileOp::Write, ENOSPC, 5)}, {"short", fault(FileOp::Write, 0, 3, 1)},
            {"sync", fault(FileOp::Sync, EIO)},      {"rename", fault(FileOp::Rename, EACCES)},
        };
        std::unique_ptr<Platform::ScopedFileFault> injected;
        if (faults.contains(how)) {
            FileFault f = faults.value(how);
            // Under dir the fault meets the fresh file, whose exact name the test does not know;
            // the cache folder lies elsewhere and is not affected.
            f.path = dir;
            f.match = FileFault::Match::Under;
            injected = std::make_unique<Platform::ScopedFileFault>(f);
        }

        ThreadDataSave save(&d, path, how != "cache");
        QCOMPARE(runToEnd(save), QStringList{"ERR Failed Write File x.bdf.kivo"});
        QCOMPARE(save.outcome().kind, DataFileOutcome::Kind::FailedWrite);
        // Makes sure the failure came from the injected fault: without a hit the save would have
        // failed for another reason.
        QVERIFY(!injected || injected->hits() > 0);
        QVERIFY(d.isModified());
        // A failed save may not tie the collection to the target's key; its folder is the same as
        // before.
        QCOMPARE(d.ownCacheDir(), cache);
        QCOMPARE(entries(dir), QStringList{"x.bdf.kivo"});
        if (how == "folder")
            QCOMPARE(entries(target), QStringList{"inside"});
        else
            QCOMPARE(readBytes(target), QByteArray("old"));
        if (how == "cache") {
            QCOMPARE(readBytes(d.cacheDir(dataFileCacheKey(target)) + "/notes.txt"), QByteArray("mine"));
            // The blocks are still readable in the paging folder, so the collection returns to
            // memory whole.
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
        // With false this is a cache save, but without paging no item is a placeholder, so there
        // is no block to copy.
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
        // The marker lets the save replace this folder, unlike the foreign one in
        // failuresKeepTheOldState.
        QVERIFY(prepareProgramDir(keyed));
        QVERIFY(writeBytes(keyed + "/7", "stale"));

        ThreadDataSave save(&d, target, false);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        QCOMPARE(d.ownCacheDir(), keyed);
        // The file's folder holds copies; the collection keeps its blocks.
        QCOMPARE(entries(before).filter(QRegularExpression("^[0-9]+$")), (QStringList{"0", "1"}));
        // Block 7 is gone: the folder is made anew for the file and not merged with what was
        // there.
        QCOMPARE(entries(keyed).filter(QRegularExpression("^[0-9]+$")), (QStringList{"0", "1"}));
        QCOMPARE(readBytes(keyed + "/0"), readBytes(before + "/0"));
        // section cuts off the last part and leaves the folder of number 3. No folder used while
        // saving may remain beside these two.
        QCOMPARE(keyFolders(d.cacheDir(QByteArray()).section('/', 0, -2)),
                 sorted({"_default", QString::fromLatin1(dataFileCacheKey(target))}));
        // The .sig holds the target's path and a newline, the tie from the folder back to its
        // file.
        QCOMPARE(readBytes(keyed + "/.sig"), target.toUtf8() + "\n");
        QVERIFY(!d.isModified());

        // A fresh collection of the same view takes the placeholders' content
        // from the cache folder.
        IndexingCollection back;
        // The number is part of the cache path, so a collection with another number would look for
        // the blocks elsewhere.
        back.setCacheNumber(3);
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(back.nodeCount(SetS), 60);
        QCOMPARE(back.edgeCount(SetS), 59);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(back.nodeAt(i, SetS)->strPath, QStringLiteral("/photos/%1").arg(i));

        // The saved collection still finds its blocks after the key changed.
        QVERIFY(d.setPagedMode(false));
        for (int i = 0; i < 60; ++i)
            QCOMPARE(d.nodeAt(i, SetS)->strPath, QStringLiteral("/photos/%1").arg(i));
    }

    void savedCacheFolderOutlivesTheCollection_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("back to memory") << "memory";
        QTest::newRow("cache cleared") << "clearCache";
        QTest::newRow("every cache of the view cleared") << "clearAllCache";
        QTest::newRow("collection cleared") << "clear";
        QTest::newRow("edited and paged again") << "repage";
        QTest::newRow("saved under another name") << "elsewhere";
    }
    void savedCacheFolderOutlivesTheCollection()
    {
        // 12 items in blocks of 2: blocks 0 and 1 (4 items) go to disk.
        QFETCH(QString, then);
        IniMng::instance()->setInt(N_CACHE_BLOCK, 2);
        const QStringList paths = photoPaths("photos", 12);
        IndexingCollection d;
        d.setCacheNumber(2);
        fillWith(d, paths);
        QVERIFY(d.setPagedMode(true));
        ThreadDataSave save(&d, target, false);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});

        if (then == "memory") {
            QVERIFY(d.setPagedMode(false));
        } else if (then == "clearCache") {
            d.clearCache();
        } else if (then == "clearAllCache") {
            d.clearAllCache();
        } else if (then == "clear") {
            d.clearAllCache(); // what the view's clear command does
            d.clearData();
        } else if (then == "repage") {
            // Back in memory the first four items get new paths and are then paged out again, so
            // blocks 0 and 1 are written anew under the same numbers. The file's own folder must
            // still hold the old content.
            QVERIFY(d.setPagedMode(false));
            for (int i = 0; i < 4; ++i) {
                Node *n = d.nodeAt(i, SetS);
                n->strPath = QStringLiteral("/edited/%1").arg(i);
                n->bChanged = true;
            }
            QVERIFY(d.setPagedMode(true));
        } else if (then == "elsewhere") {
            // The second save moves the key to y.bdf.kivo; the folder of x.bdf.kivo now has no
            // collection using it and must stay all the same.
            ThreadDataSave other(&d, dir + "/y.bdf.kivo", false);
            QCOMPARE(runToEnd(other), QStringList{"y.bdf.kivo save end"});
            QVERIFY(d.setPagedMode(false));
        }

        IndexingCollection back;
        back.setCacheNumber(2);
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        // The original paths are expected in every row, also where the collection was edited or
        // cleared after the save.
        QCOMPARE(pathsOf(back), paths);
        QCOMPARE(back.edgeCount(SetS), 11);
    }

    void failedCacheSaveLeavesTheOldFileAndFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("target immutable") << "immutable";
        QTest::newRow("target cannot be replaced (injected EPERM)") << "refused";
        QTest::newRow("folders cannot be renamed") << "rename";
        QTest::newRow("a block file lost") << "lost";
        QTest::newRow("a block file changed") << "changed";
    }
    void failedCacheSaveLeavesTheOldFileAndFolder()
    {
        QFETCH(QString, how);
        IniMng::instance()->setInt(N_CACHE_BLOCK, 2);
        const QStringList mine = photoPaths("mine", 12);
        QString keyed;
        {
            // This collection is destroyed before the failing save, so the old file rests on its
            // folder alone.
            IndexingCollection first;
            first.setCacheNumber(2);
            fillWith(first, mine);
            QVERIFY(first.setPagedMode(true));
            ThreadDataSave save(&first, target, false);
            QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
            keyed = first.ownCacheDir();
        }
        QCOMPARE(entries(keyed).filter(QRegularExpression("^[0-9]+$")), (QStringList{"0", "1"}));
        const QByteArray oldFile = readBytes(target);
        const QStringList oldFolder = snapshot(keyed);

        IndexingCollection d;
        d.setCacheNumber(2);
        // Other paths than in the first save, so a mix of old file and new folder, or the reverse,
        // would show on loading.
        fillWith(d, photoPaths("other", 12));
        QVERIFY(d.setPagedMode(true));
        std::unique_ptr<Immutable> frozen;
        std::unique_ptr<RenamesFail> renames;
        std::unique_ptr<Platform::ScopedFileFault> refused;
        if (how == "immutable") {
            frozen = std::make_unique<Immutable>(target);
            if (!frozen->isOn())
                QSKIP("chattr +i does not work here");
        } else if (how == "refused") {
            FileFault f = fault(FileOp::Rename, EPERM);
            // The rule is set on the target's path, not on the cache folders, so any change
            // already made to the key folder has to be undone.
            f.path = target;
            refused = std::make_unique<Platform::ScopedFileFault>(f);
        } else if (how == "rename") {
            renames = std::make_unique<RenamesFail>();
        } else if (how == "lost") {
            QVERIFY(QFile::remove(d.cacheBlockFile(1)));
        } else if (how == "changed") {
            QByteArray bytes = readBytes(d.cacheBlockFile(0));
            // Flips the lowest bit of the last byte but one: the size stays, so it takes a check
            // of the content to notice.
            bytes[bytes.size() - 2] = char(bytes.at(bytes.size() - 2) ^ 1);
            QVERIFY(writeBytes(d.cacheBlockFile(0), bytes));
        }

        ThreadDataSave save(&d, target, false);
        QCOMPARE(runToEnd(save), QStringList{"ERR Failed Write File x.bdf.kivo"});
        // One hit: a refused rename is not tried again.
        QVERIFY(!refused || refused->hits() == 1);
        // The obstacles are lifted before the checks, so the state read below comes from the save
        // and not from a later refusal.
        renames.reset();
        refused.reset();
        frozen.reset();
        QVERIFY(d.isModified());
        // The key was empty before and is still empty, so the collection does not claim the old
        // file's folder.
        QVERIFY(d.isCacheKeyEmpty());
        QCOMPARE(readBytes(target), oldFile);
        QCOMPARE(snapshot(keyed), oldFolder);
        QCOMPARE(entries(dir), QStringList{"x.bdf.kivo"});
        QCOMPARE(keyFolders(keyed.section('/', 0, -2)), sorted({"_default", keyed.section('/', -1)}));

        IndexingCollection back;
        back.setCacheNumber(2);
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(pathsOf(back), mine);
        QCOMPARE(back.edgeCount(SetS), 11);
    }

    void pagedCollectionSavesAfterItsKeyChanged_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete save") << true;
        QTest::newRow("cache save") << false;
    }
    void pagedCollectionSavesAfterItsKeyChanged()
    {
        // A load-add gives a paged collection without a key the added
        // file's key; its blocks stay where they were written.
        QFETCH(bool, complete);
        const QString added = dir + "/z.bdf.kivo";
        {
            IndexingCollection z;
            fillWith(z, photoPaths("added", 3));
            ThreadDataSave save(&z, added, true);
            QCOMPARE(runToEnd(save), QStringList{"z.bdf.kivo save end"});
        }
        const QStringList paths = photoPaths("photos", 60);
        IndexingCollection d;
        d.setCacheNumber(2);
        fillWith(d, paths);
        QVERIFY(d.setPagedMode(true)); // items 0 to 19 on disk
        ThreadDataLoad add(&d, added);
        QCOMPARE(runToEnd(add), QStringList{"z.bdf.kivo load end"});
        QVERIFY(!d.isCacheKeyEmpty());

        // Here the key names one folder and the blocks lie in another. Both kinds of save must
        // read them where they were written, or items 0 to 19 would be missing.
        ThreadDataSave save(&d, target, complete);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        const QStringList all = paths + photoPaths("added", 3);
        IndexingCollection back;
        back.setCacheNumber(2);
        ThreadDataLoad load(&back, target);
        QCOMPARE(runToEnd(load), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(pathsOf(back), all);
        // The two chains stay apart: 60 items give 59 pairs, 3 give 2, and none joins the last
        // photo to the first added item.
        QCOMPARE(back.edgeCount(SetS), 59 + 2);

        QVERIFY(d.setPagedMode(false));
        QCOMPARE(pathsOf(d), all);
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
        // With .sig removed, its return shows that the second save writes it even though the
        // folder and its blocks stay as they are.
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
        // The new file needs a folder handled apart from that of x.bdf.kivo. Renaming or emptying
        // the old one would leave the reload below without the blocks its placeholders refer to.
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
