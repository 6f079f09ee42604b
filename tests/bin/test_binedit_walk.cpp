// A seeded random walk of edits over the byte file, folder and group
// collections, with outside changes between them, on two file systems and
// with a dust folder on a small file system that runs full.
#include "BinEditWalk.h"
#include "support/FaultRules.h"

#include "platform/FileSystem.h"

#include <QtTest>

#include <memory>

#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace BinFixture;
using namespace BinWalk;

namespace {

// A folder on a second file system: in /dev/shm where that is one, else a
// temporary folder that standIn makes a file system of its own.
std::unique_ptr<QTemporaryDir> secondDisk(const QString &first, FaultRules *standIn)
{
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kivo-walk-XXXXXX"));
    if (dir->isValid() && !Platform::sameDrive(dir->path(), first))
        return dir;
    dir = std::make_unique<QTemporaryDir>();
    standIn->otherFileSystem(dir->path());
    return dir;
}

} // namespace

class TestBinEditWalk : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void walkWithFullDust_data();
    void walkWithFullDust();

private:
    void runWalk(Kind kind, quint32 seed, int steps, const QStringList &areas, const QStringList &dusts,
                 const QStringList &skipped);
};

void TestBinEditWalk::walk_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("seed");
    const char *names[] = {"file", "full", "plain", "group"};
    for (int kind = FileKind; kind <= GroupKind; ++kind) {
        for (quint32 seed : {11u, 2027u}) {
            QTest::newRow(QByteArray(names[kind]) + " seed " + QByteArray::number(seed)) << kind << seed;
        }
    }
}

void TestBinEditWalk::walkWithFullDust_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("injected");
    const char *names[] = {"file", "full", "plain", "group"};
    for (int kind = FileKind; kind <= GroupKind; ++kind) {
        QTest::addRow("%s, small tmpfs", names[kind]) << kind << 303u << false;
        QTest::addRow("%s, injected ENOSPC", names[kind]) << kind << 303u << true;
    }
}

void TestBinEditWalk::runWalk(Kind kind, quint32 seed, int steps, const QStringList &areas,
                              const QStringList &dusts, const QStringList &skipped)
{
    useSettings(QString());
    Walk walk(kind, seed, areas, dusts, skipped);
    const QString fault = EditWalk::run(walk, seed, steps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestBinEditWalk::walk()
{
    QFETCH(int, kind);
    QFETCH(quint32, seed);
    // Part of the tree and one of the dust folders on a second file system.
    QTemporaryDir diskA;
    QVERIFY(diskA.isValid());
    FaultRules standIn;
    const std::unique_ptr<QTemporaryDir> diskB = secondDisk(diskA.path(), &standIn);
    QVERIFY(diskB->isValid());
    runWalk(Kind(kind), seed, 60, {diskA.path(), diskB->path()},
            {diskA.path() + "/dust", diskB->path() + "/dust"}, {});
}

void TestBinEditWalk::walkWithFullDust()
{
    QFETCH(int, kind);
    QFETCH(quint32, seed);
    QFETCH(bool, injected);
    QTemporaryDir diskA;
    QTemporaryDir mountPoint;
    QVERIFY(diskA.isValid() && mountPoint.isValid());
    FaultRules standIn;
    const std::unique_ptr<QTemporaryDir> diskB = secondDisk(diskA.path(), &standIn);
    if (injected) {
        // The dust as if on another file system that took a few writes and
        // then ran full.
        const QString dust = mountPoint.path() + "/dust";
        FaultRules other, full;
        other.otherFileSystem(dust);
        full.add(Platform::FileOp::Write, dust, FaultRules::Match::Under, ENOSPC, 4);
        runWalk(Kind(kind), seed, 40, {diskA.path(), diskB->path(), mountPoint.path()}, {dust}, {});
        QVERIFY(full.allMet());
        return;
    }
    const QByteArray point = mountPoint.path().toLocal8Bit();
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("a small tmpfs cannot be mounted here");
    struct Unmount
    {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount{point};
    // A filler leaves room for a few small files only.
    const QString filler = mountPoint.path() + "/filler";
    struct statvfs vfs;
    QVERIFY(::statvfs(point.constData(), &vfs) == 0);
    const qint64 room = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
    QVERIFY(writeFile(filler, QByteArray(int(qMax<qint64>(0, room - 3 * 4096)), 'f')));
    runWalk(Kind(kind), seed, 40, {diskA.path(), diskB->path(), mountPoint.path()},
            {mountPoint.path() + "/dust"}, {filler});
}

QTEST_GUILESS_MAIN(TestBinEditWalk)
#include "test_binedit_walk.moc"
