/*
 * Checks that injected file faults strike just the calls a rule describes, and that saving and
 * copying cope with them. A test fills in a FileFault, puts it in force with a ScopedFileFault,
 * then either asks the fault layer directly through fileOpFails and allowedWrite, or does real
 * work in a temporary folder through SaveFile, copyFile and sameDrive. The rules in force are
 * shared state, so a rule has to be in place before the call it should strike and stay in scope
 * until the result and hits() have been read.
 */
#include "platform/FaultingFile.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <tuple>

using Platform::FileFault;
using Platform::FileOp;

namespace {

// A file that cannot be opened reads as "<missing>", so the checks can tell a file that is gone
// from one that is empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The file closes on return, so its bytes are there for whatever the test opens next. A failed
// check ends this helper only, not the test that called it.
void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// Hidden and System are asked for so that a leftover dot-file or a dangling link is listed too.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestFileFaults : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, also a failed one, so no rule reaches the
    // next.
    void cleanup() { Platform::clearFileFaults(); }

    // Which calls of a sequence a rule makes fail: "x" a failing call, "."
    // one that goes through.
    void ruleChoosesItsCalls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("match");
        // Counted from 1, over the calls that match the rule's op and path. A count of 0 has no
        // end: first 2 and count 0 over four calls gives ".xxx".
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("calls"); // "<op letter><path>"
        QTest::addColumn<QString>("fails");
        const int exact = int(FileFault::Match::Exact), under = int(FileFault::Match::Under),
                  ends = int(FileFault::Match::EndsWith);
        const QStringList same{"w/a/b", "w/a/b", "w/a/b", "w/a/b"};
        QTest::newRow("the first call") << "/a/b" << exact << 1 << 1 << same << "x...";
        QTest::newRow("the third call") << "/a/b" << exact << 3 << 1 << same << "..x.";
        QTest::newRow("every call from the second") << "/a/b" << exact << 2 << 0 << same << ".xxx";
        QTest::newRow("two calls from the second") << "/a/b" << exact << 2 << 2 << same << ".xx.";
        QTest::newRow("any path") << "" << exact << 1 << 0 << QStringList{"w/x", "w/y"} << "xx";
        // The write to /a in second place is the rule's call 1 and passes; the one in fourth place
        // is its call 2 and fails. The rename and the open between them move no counter.
        QTest::newRow("other ops are not counted")
            << "" << exact << 2 << 1 << QStringList{"r/a", "w/a", "o/a", "w/a"} << "...x";
        QTest::newRow("exact is that path only")
            << "/a/b" << exact << 1 << 0 << QStringList{"w/a/b/c", "w/a/bc", "w/a/b"} << "..x";
        // /a/bc begins with the same text but is not inside /a/b, and /a lies above it, so both go
        // through.
        QTest::newRow("under: the path and below it")
            << "/a/b" << under << 1 << 0 << QStringList{"w/a/b/c", "w/a/bc", "w/a/b", "w/a"} << "x.x.";
        // The slash is part of the compared ending: ".part.1.b.png" ends in ".b.png", not in
        // "/b.png".
        QTest::newRow("ends with")
            << "/b.png" << ends << 1 << 0 << QStringList{"w/x/.part.1.b.png", "w/x/b.png", "w/x/b.jpg"} << ".x.";
        QTest::newRow("other paths do not count")
            << "/a" << exact << 2 << 1 << QStringList{"w/a", "w/b", "w/b", "w/a"} << "...x";
    }
    void ruleChoosesItsCalls()
    {
        QFETCH(QString, path);
        QFETCH(int, match);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, calls);
        QFETCH(QString, fails);
        FileFault rule;
        rule.op = FileOp::Write;
        rule.path = path;
        rule.match = FileFault::Match(match);
        rule.first = first;
        rule.count = count;
        rule.error = ENOSPC;
        const Platform::ScopedFileFault scoped(rule);
        QString seen;
        for (const QString &call : std::as_const(calls)) {
            const FileOp op = call.at(0) == 'w' ? FileOp::Write : call.at(0) == 'r' ? FileOp::Rename : FileOp::Open;
            // Cleared before each call, so an ENOSPC seen afterwards comes from this call and not
            // from an earlier one.
            errno = 0;
            const bool failed = Platform::fileOpFails(op, call.mid(1));
            QVERIFY(!failed || errno == ENOSPC);
            seen += failed ? 'x' : '.';
        }
        QCOMPARE(seen, fails);
    }

    // A rename is matched by either of its names; a watching rule fails nothing
    // but hears each call; the first due rule's error is the one given.
    void renamesWatchersAndOrder()
    {
        FileFault rename;
        rename.op = FileOp::Rename;
        rename.path = "/new";
        // With no end to the count, the rule is still due at the last rename below, so that one
        // passes because of its names and not because the rule is spent.
        rename.count = 0;
        rename.error = EXDEV;
        const Platform::ScopedFileFault byName(rename);
        QVERIFY(Platform::fileOpFails(FileOp::Rename, "/old", "/new"));
        QCOMPARE(errno, EXDEV);
        QVERIFY(!Platform::fileOpFails(FileOp::Rename, "/old", "/other"));
        // One side only: into a folder, or out of it.
        using Side = FileFault::Side;
        // Each rule has to go at the end of its turn: the second one is never met, and if it lived
        // on it would strike the move out of /d in the fourth.
        for (const auto &[side, from, to, fails] :
             {std::tuple{Side::From, "/d/a", "/e/a", true}, std::tuple{Side::From, "/e/a", "/d/a", false},
              std::tuple{Side::To, "/e/a", "/d/a", true}, std::tuple{Side::To, "/d/a", "/e/a", false}}) {
            FileFault oneSide;
            oneSide.op = FileOp::Move;
            oneSide.path = "/d";
            oneSide.match = FileFault::Match::Under;
            oneSide.side = side;
            const Platform::ScopedFileFault scoped(oneSide);
            QCOMPARE(Platform::fileOpFails(FileOp::Move, from, to), fails);
        }

        QStringList heard;
        FileFault watch;
        watch.op = FileOp::Remove;
        watch.error = 0;
        watch.before = [&heard](const QString &p) { heard << p; };
        FileFault second;
        second.op = FileOp::Remove;
        second.error = EACCES;
        // No path is set, so both removals count: /a is call 1 and passes, /b is call 2 and fails.
        // The watcher hears /b as well, so hearing a call does not keep it from a later rule.
        second.first = 2;
        const Platform::ScopedFileFault watching(watch);
        const Platform::ScopedFileFault failing(second);
        QVERIFY(!Platform::fileOpFails(FileOp::Remove, "/a"));
        QVERIFY(Platform::fileOpFails(FileOp::Remove, "/b"));
        QCOMPARE(errno, EACCES);
        QCOMPARE(heard, QStringList({"/a", "/b"}));
        QCOMPARE(watching.hits(), 2);
    }

    // A folder made a file system of its own: its paths share a drive with
    // each other and with nothing outside.
    void otherFileSystemSplitsDrives()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("own/sub")) && QDir().mkpath(dir.filePath("rest")));
        FileFault own;
        own.op = FileOp::Device;
        own.path = dir.filePath("own");
        own.match = FileFault::Match::Under;
        // The checks below ask about devices again and again, so the rule must not run out.
        own.count = 0;
        const Platform::ScopedFileFault scoped(own);
        QVERIFY(Platform::sameDrive(dir.filePath("own"), dir.filePath("own/sub/x.png")));
        QVERIFY(Platform::sameDrive(dir.filePath("rest"), dir.filePath("rest/y.png")));
        // Both folders really lie in one temporary folder; only the rule sets them apart.
        QVERIFY(!Platform::sameDrive(dir.filePath("own/sub"), dir.filePath("rest")));
        QVERIFY(!Platform::sameDrive(dir.filePath("rest"), dir.filePath("own")));
    }

    void shortWrites()
    {
        FileFault cut;
        cut.path = "/f";
        cut.shortBy = 3;
        const Platform::ScopedFileFault scoped(cut);
        // 10 bytes asked less 3 leaves 7. The op is not set, as the default is the one
        // allowedWrite looks for.
        QCOMPARE(Platform::allowedWrite("/f", 10), qint64(7));
        QCOMPARE(Platform::allowedWrite("/f", 10), qint64(10)); // once only
        FileFault all;
        all.path = "/g";
        all.shortBy = 100;
        const Platform::ScopedFileFault nothing(all);
        QCOMPARE(Platform::allowedWrite("/g", 10), qint64(1)); // a short write takes a byte still
        QCOMPARE(Platform::allowedWrite("/g", 0), qint64(0));
    }

    // A save whose open, write, flush or rename fails, or whose write comes
    // out short, keeps the old file whole and leaves nothing beside it.
    void failedSaveKeepsTheTarget_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("error");
        QTest::addColumn<qint64>("shortBy");
        QTest::newRow("open, EACCES") << int(FileOp::Open) << EACCES << qint64(0);
        QTest::newRow("write, ENOSPC") << int(FileOp::Write) << ENOSPC << qint64(0);
        QTest::newRow("write, EIO") << int(FileOp::Write) << EIO << qint64(0);
        // Error 0 with a shortBy makes the write take fewer bytes instead of failing.
        QTest::newRow("a short write") << int(FileOp::Write) << 0 << qint64(1);
        QTest::newRow("sync, EIO") << int(FileOp::Sync) << EIO << qint64(0);
        QTest::newRow("rename, EXDEV") << int(FileOp::Rename) << EXDEV << qint64(0);
    }
    void failedSaveKeepsTheTarget()
    {
        QFETCH(int, op);
        QFETCH(int, error);
        QFETCH(qint64, shortBy);
        QTemporaryDir dir;
        const QString target = dir.filePath("saved.dat");
        write(target, "old contents");
        FileFault rule;
        rule.op = FileOp(op);
        // The rule names the target for every op, so the save has to report its steps under that
        // name.
        rule.path = target;
        rule.error = error;
        rule.shortBy = shortBy;
        const Platform::ScopedFileFault scoped(rule);
        Platform::SaveFile f(target);
        bool ok = f.open(QIODevice::WriteOnly);
        // The writer below looks at nothing but the end: the file itself refuses.
        if (ok) {
            // The result is ignored on purpose: a refused or short write must still come out as a
            // failed commit.
            f.write("new contents");
            ok = f.commit();
        }
        QVERIFY(!ok);
        // Shows that the injected fault was met; a save failing for another reason would otherwise
        // pass.
        QCOMPARE(scoped.hits(), 1);
        QCOMPARE(readAll(target), QByteArray("old contents"));
        // f is still alive here, so its leftovers have to be gone by the time the save has failed,
        // not when f is destroyed.
        QCOMPARE(entries(dir.path()), QStringList{"saved.dat"});

        // The next save, with the rule spent, goes through.
        Platform::SaveFile again(target);
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write("new contents");
        QVERIFY(again.commit());
        QCOMPARE(readAll(target), QByteArray("new contents"));
    }

    // A copy whose writes come out short goes on until the copy is whole; one
    // whose disk runs full midway is removed again.
    void copyAfterShortWrites_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("shortBy");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("copied");
        QTest::newRow("one write short by a byte") << 1 << qint64(1) << 0 << true;
        // A request of 1000 bytes or fewer still gets one byte through, which is why this copy
        // ends at all.
        QTest::newRow("every write short") << 0 << qint64(1000) << 0 << true;
        QTest::newRow("full after a short write") << 2 << qint64(1000) << ENOSPC << false;
    }
    void copyAfterShortWrites()
    {
        QFETCH(int, count);
        QFETCH(qint64, shortBy);
        QFETCH(int, error);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        // Every 4093rd byte is a running number (byte 4093 holds 1, byte 8186 holds 2), so a piece
        // lost, repeated or shifted after a short write shows in the comparison.
        QByteArray data(3 << 20, 'c');
        for (int i = 0; i < data.size(); i += 4093)
            data[i] = char(i / 4093);
        write(dir.filePath("a.png"), data);
        FileFault rule;
        rule.path = dir.filePath("b.png");
        rule.count = count;
        rule.shortBy = shortBy;
        const Platform::ScopedFileFault scoped(rule);
        FileFault full; // after the short ones
        full.path = rule.path;
        // With count 2, writes 1 and 2 come out short and the third meets the full disk. Two short
        // writes cannot finish the copy, so there is a third.
        full.first = count + 1;
        full.error = error;
        // Held outside the if, so that the rule is still in force during the copy.
        std::unique_ptr<Platform::ScopedFileFault> fullDisk;
        if (error)
            fullDisk = std::make_unique<Platform::ScopedFileFault>(full);
        QCOMPARE(Platform::copyFile(dir.filePath("a.png"), dir.filePath("b.png"), true), copied);
        QVERIFY(scoped.hits() > 0);
        QCOMPARE(readAll(dir.filePath("b.png")), copied ? data : QByteArray("<missing>"));
        QCOMPARE(readAll(dir.filePath("a.png")), data);
    }
};

QTEST_GUILESS_MAIN(TestFileFaults)
#include "test_filefaults.moc"
