// Moves across file systems write their copy under a temporary name beside
// the destination: a copy stopped midway (the run killed, or the name taken
// meanwhile) never stands under the destination's name, and what a killed
// run left is removed by the next one, but never a copy a run still writes.
#include "platform/FileSystem.h"
#include "support/KilledChild.h"
#include "support/FaultRules.h"
#include "support/LateChange.h"
#include "support/TestFiles.h"
#include "support/TreeListing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kBig = qint64(3) << 20; // three copy blocks

void write(const QString &path, const QByteArray &data)
{
    QVERIFY2(TestFiles::writeFile(path, data), qPrintable(path));
}

QByteArray read(const QString &path)
{
    return QFileInfo::exists(path) ? TestFiles::readFile(path) : QByteArray("<missing>");
}

// The source of a move: one big file, or a folder holding one.
QString makeSource(const QString &dir, bool folder)
{
    if (!folder) {
        write(dir + "/x2.png", QByteArray(kBig, 'x'));
        return dir + "/x2.png";
    }
    write(dir + "/d1/a.png", "a");
    write(dir + "/d1/x2.png", QByteArray(kBig, 'x'));
    return dir + "/d1";
}

void checkSourceWhole(const QString &src, bool folder)
{
    QCOMPARE(read(folder ? src + "/x2.png" : src), QByteArray(kBig, 'x'));
    if (folder)
        QCOMPARE(read(src + "/a.png"), QByteArray("a"));
}

// A move of the source from one temporary folder to another.
struct MoveCase {
    QTemporaryDir from, to;
    QString src, dst;
    explicit MoveCase(bool folder)
        : src(makeSource(from.path(), folder)), dst(to.path() + (folder ? "/d1" : "/x2.png"))
    {
    }
};

QStringList partsIn(const QString &dir)
{
    return TestFiles::namesWhere(dir, Platform::isMovePartName);
}

// A folder of five files in two levels and one link: eight removals (the
// link, the files, the sub-folder, the folder) when it goes.
QString makeTree(const QString &dir)
{
    const QString src = dir + "/set";
    write(src + "/a.png", "a");
    write(src + "/b.png", "b");
    write(src + "/sub/c.png", "c");
    write(src + "/sub/d.png", "d");
    write(src + "/x2.png", QByteArray(kBig, 'x'));
    QFile::link("/nowhere/a.png", src + "/l"); // the same text wherever the tree lies
    return src;
}

// What a set-aside leaves of the tree: every entry of what is left must be
// one of the tree's, as it was.
bool isPartOf(const QStringList &part, const QStringList &whole)
{
    for (const QString &entry : part)
        if (!whole.contains(entry))
            return false;
    return true;
}

} // namespace

class TestMovePart : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Platform::setCopyHook({});
        Platform::setRemoveHook({});
        Platform::setSetAsideWatcher({});
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
    }

    void kinds_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }

    // While the copy is written: nothing under the destination's name, and
    // the copy is held, so another run's sweep leaves it. Then it stands in
    // place and no temporary name is left.
    void copyInProgressIsHeld_data() { kinds_data(); }
    void copyInProgressIsHeld()
    {
        QFETCH(bool, folder);
        const MoveCase m(folder);
        const QString &src = m.src, &dst = m.dst;
        const QTemporaryDir &to = m.to;
        bool looked = false;
        Platform::setCopyHook([&](const QString &, qint64 copied) {
            if (looked || copied < (qint64(1) << 20))
                return;
            looked = true;
            QVERIFY(!QFileInfo::exists(dst));
            QCOMPARE(partsIn(to.path()).size(), 1);
            QCOMPARE(Platform::removeStaleMoveParts(to.path()), 0);
        });
        Platform::injectRenameError(EXDEV);
        QVERIFY(Platform::movePath(src, dst));
        QVERIFY(looked);
        QVERIFY(!QFileInfo::exists(src));
        checkSourceWhole(dst, folder);
        QCOMPARE(partsIn(to.path()), QStringList());
    }

    // Another program takes the name while the copy is written: the move
    // fails as a taken name, leaving that file, the source and no copy.
    void nameTakenWhileCopying_data() { kinds_data(); }
    void nameTakenWhileCopying()
    {
        QFETCH(bool, folder);
        const MoveCase m(folder);
        const QString &src = m.src, &dst = m.dst;
        const QTemporaryDir &to = m.to;
        Platform::setCopyHook([&](const QString &, qint64) {
            if (!QFileInfo::exists(dst))
                write(dst, "someone else's");
        });
        Platform::injectRenameError(EXDEV);
        bool taken = false;
        QVERIFY(!Platform::movePath(src, dst, &taken));
        QVERIFY(taken);
        QCOMPARE(read(dst), QByteArray("someone else's"));
        checkSourceWhole(src, folder);
        QCOMPARE(partsIn(to.path()), QStringList());
    }

    // Nothing can be renamed in an append-only folder: the move fails before
    // it writes a copy it could neither put in place nor remove again. Where
    // the folder cannot be made append-only, or the flag goes unseen (the
    // file-fault layer refuses the renames there): the copy is written, its
    // rename into place refused, and it goes again.
    void appendOnlyDestinationFailsUntouched_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("injected");
        for (const bool injected : {false, true}) {
            QTest::addRow("file, %s", injected ? "rename refused" : "chattr +a") << false << injected;
            QTest::addRow("folder, %s", injected ? "rename refused" : "chattr +a") << true << injected;
        }
    }
    void appendOnlyDestinationFailsUntouched()
    {
        QFETCH(bool, folder);
        QFETCH(bool, injected);
        const MoveCase m(folder);
        auto chattr = [&m](const char *flag) {
            QProcess p;
            p.start(QStringLiteral("chattr"), {QLatin1String(flag), m.to.path()});
            return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        FaultRules refused;
        if (injected)
            refused.add(Platform::FileOp::Rename, m.to.path(), FaultRules::Match::Under, EPERM);
        else if (!chattr("+a"))
            QSKIP("chattr +a is not possible here; the injected rows cover the failure");
        Platform::injectRenameError(EXDEV);
        const bool moved = Platform::movePath(m.src, m.dst);
        const QStringList left = QDir(m.to.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (!injected)
            chattr("-a");
        QVERIFY(!moved);
        QCOMPARE(left, QStringList());
        checkSourceWhole(m.src, folder);
        const Platform::MoveFailure failure = Platform::lastMoveFailure();
        if (injected) {
            QVERIFY(refused.allMet());
            QCOMPARE(failure.kind, Platform::MoveFailure::Kind::WriteFailed);
            QCOMPARE(failure.strEntry, m.dst);
            QCOMPARE(failure.error, EPERM);
        } else {
            QCOMPARE(failure.kind, Platform::MoveFailure::Kind::AppendOnly);
            QCOMPARE(failure.strEntry, m.to.path());
        }
    }

    // A folder moved across file systems leaves its place in one rename
    // once its copy is checked: a run killed while it removes the source
    // (kill -9 during a folder delete into a dust folder on another file
    // system) leaves it whole in its place or gone from there, never torn.
    // What the kill left under the hidden set-aside name goes only while the
    // copy holds all of it; else it is put back where it was.
    void killedSourceRemovalLeavesNoTornFolder_data()
    {
        QTest::addColumn<int>("removalsBeforeKill"); // -1: killed as it is about to leave its place
        QTest::addColumn<QString>("copy");           // what becomes of the checked copy before the sweep
        QTest::addColumn<QString>("end");            // what the sweep does with the set-aside folder
        QTest::newRow("before it leaves") << -1 << "whole" << "none";
        QTest::newRow("at the first removal") << 0 << "whole" << "removed";
        QTest::newRow("midway") << 3 << "whole" << "removed";
        QTest::newRow("at the last removal") << 7 << "whole" << "removed";
        QTest::newRow("midway, copy erased") << 3 << "erased" << "put back";
        QTest::newRow("at the first removal, copy changed") << 0 << "changed" << "put back";
        QTest::newRow("midway, copy changed") << 3 << "changed" << "put back";
        QTest::newRow("midway, held by a run") << 3 << "whole" << "held";
    }
    void killedSourceRemovalLeavesNoTornFolder()
    {
        QFETCH(int, removalsBeforeKill);
        QFETCH(QString, copy);
        QFETCH(QString, end);
        QTemporaryDir from, to;
        const QString src = makeTree(from.path());
        const QString dst = to.path() + "/set";
        const QStringList whole = TreeListing::entriesUnder(src);
        QCOMPARE(whole.size(), 7);
        const QString record = to.path() + "/record";
        QVERIFY(KilledChild::killedIn([&] {
            Platform::injectRenameError(EXDEV);
            Platform::setSetAsideWatcher([&](const QString &aside, const QString &, const QString &copied) {
                TestFiles::writeFile(record, QFile::encodeName(aside + "\n" + copied));
                if (removalsBeforeKill < 0)
                    ::raise(SIGKILL);
            });
            int removals = 0;
            Platform::setRemoveHook([&](const QString &) {
                if (removals++ == removalsBeforeKill)
                    ::raise(SIGKILL);
            });
            Platform::movePath(src, dst);
        }));

        // The copy is whole and in place; the source whole or gone.
        QCOMPARE(TreeListing::entriesUnder(dst), whole);
        const QStringList record2 = TestFiles::readLines(record);
        QCOMPARE(record2.size(), 2);
        const QString aside = record2.at(0);
        QCOMPARE(record2.at(1), dst);
        QCOMPARE(QFileInfo(aside).path(), from.path());
        QVERIFY(Platform::isSetAsideName(QFileInfo(aside).fileName()));
        if (removalsBeforeKill < 0) {
            QCOMPARE(TreeListing::entriesUnder(src), whole);
            QCOMPARE(Platform::settleSetAside(aside, dst, src), Platform::SetAsideEnd::Absent);
            return;
        }
        QVERIFY(!Platform::existsNoFollow(src));
        const QStringList left = TreeListing::entriesUnder(aside);
        QVERIFY2(isPartOf(left, whole), qPrintable(left.join(' ')));
        QCOMPARE(partsIn(from.path()), QStringList{QFileInfo(aside).fileName()});
        // No sweep of stale copies takes it.
        QCOMPARE(Platform::removeStaleMoveParts(from.path()), 0);
        QCOMPARE(TreeListing::entriesUnder(aside), left);

        if (copy == "erased")
            QVERIFY(Platform::removeTree(dst));
        if (copy == "changed") {
            // A file the set-aside folder still holds differs in the copy,
            // by its bytes only.
            const QString kept = left.filter(".png=").value(0).section('=', 0, 0);
            QVERIFY2(!kept.isEmpty(), qPrintable(left.join(' ')));
            const QByteArray bytes = read(aside + kept);
            write(dst + kept, QByteArray(bytes.size(), bytes.startsWith('Z') ? 'Y' : 'Z'));
        }
        const QStringList copyBefore = TreeListing::entriesUnder(dst);
        if (end == "held") {
            const int fd = ::open(QFile::encodeName(aside).constData(), O_RDONLY | O_DIRECTORY);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
            QCOMPARE(Platform::settleSetAside(aside, dst, src), Platform::SetAsideEnd::Held);
            ::close(fd);
            QCOMPARE(TreeListing::entriesUnder(aside), left);
            QVERIFY(!Platform::existsNoFollow(src));
            return;
        }
        const Platform::SetAsideEnd settled = Platform::settleSetAside(aside, dst, src);
        QVERIFY(!Platform::existsNoFollow(aside));
        QCOMPARE(TreeListing::entriesUnder(dst), copyBefore); // the copy is never touched
        if (end == "removed") {
            QCOMPARE(settled, Platform::SetAsideEnd::Removed);
            QVERIFY(!Platform::existsNoFollow(src));
        } else {
            QCOMPARE(settled, Platform::SetAsideEnd::PutBack);
            QCOMPARE(TreeListing::entriesUnder(src), left);
        }
        QCOMPARE(partsIn(from.path()), QStringList());
    }

    // While the move empties the set-aside folder it holds it: a sweep of
    // another run leaves it alone, and the move ends whole.
    void setAsideIsHeldWhileEmptied()
    {
        QTemporaryDir from, to;
        const QString src = makeTree(from.path());
        const QStringList whole = TreeListing::entriesUnder(src);
        const QString dst = to.path() + "/set";
        QString aside;
        Platform::setSetAsideWatcher([&aside](const QString &a, const QString &, const QString &) { aside = a; });
        QList<Platform::SetAsideEnd> seen;
        Platform::setRemoveHook([&](const QString &) {
            if (seen.isEmpty())
                seen << Platform::settleSetAside(aside, dst, src);
        });
        Platform::injectRenameError(EXDEV);
        QVERIFY(Platform::movePath(src, dst));
        QCOMPARE(seen, QList<Platform::SetAsideEnd>{Platform::SetAsideEnd::Held});
        QCOMPARE(TreeListing::entriesUnder(dst), whole);
        QVERIFY(!Platform::existsNoFollow(src) && !Platform::existsNoFollow(aside));
    }

    // A set-aside folder whose removal fails part-way while it is settled
    // is made whole again from the copy and put back.
    void settleWhoseRemovalFailsPutsBackWhole()
    {
        QTemporaryDir from, to;
        const QString src = makeTree(from.path());
        const QStringList whole = TreeListing::entriesUnder(src);
        const QString dst = to.path() + "/set";
        QVERIFY(Platform::copyTree(src, dst));
        const QString aside = from.path() + "/.kivo-part.out.1.0.set";
        QVERIFY(Platform::renameNoReplace(src, aside));
        Platform::injectRemoveError(EPERM, 3);
        QCOMPARE(Platform::settleSetAside(aside, dst, src), Platform::SetAsideEnd::PutBack);
        QCOMPARE(TreeListing::entriesUnder(src), whole);
        QCOMPARE(TreeListing::entriesUnder(dst), whole);
        QVERIFY(!Platform::existsNoFollow(aside));
    }

    // A move that fails says what happened and to which entry: the user's
    // own path, never a temporary name.
    void failureNamesWhatAndWhere_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entry"); // below the source folder ("" the folder, "=" the target)
        QTest::addColumn<int>("error");
        using K = Platform::MoveFailure::Kind;
        QTest::newRow("a FIFO in the folder") << "fifo" << int(K::Special) << "/sub/p" << 0;
        QTest::newRow("target name taken") << "taken" << int(K::NameTaken) << "=" << 0;
        QTest::newRow("source missing") << "missing" << int(K::Missing) << "" << 0;
        QTest::newRow("source removal refused") << "no removal" << int(K::NotRemoved) << "/*" << EPERM;
        QTest::newRow("source folder stays") << "no set-aside" << int(K::NotRemoved) << "" << EPERM;
        QTest::newRow("source folder stays (injected EPERM)") << "set-aside refused" << int(K::NotRemoved) << "" << EPERM;
        QTest::newRow("file added after the copy") << "added" << int(K::Changed) << "/new.png" << 0;
        QTest::newRow("rename refused") << "refused" << int(K::Refused) << "" << EACCES;
    }
    void failureNamesWhatAndWhere()
    {
        QFETCH(QString, how);
        QFETCH(int, kind);
        QFETCH(QString, entry);
        QFETCH(int, error);
        QTemporaryDir from, to;
        const QString src = makeTree(from.path());
        const QString dst = to.path() + "/set";
        const QStringList whole = TreeListing::entriesUnder(src);
        Platform::injectRenameError(how == "refused" ? EACCES : EXDEV);
        if (how == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(src + "/sub/p").constData(), 0600) == 0);
        if (how == "taken")
            write(dst, "someone else's");
        if (how == "no removal")
            Platform::injectRemoveError(EPERM, 2);
        // The set-aside is the only rename of the source's own path.
        FaultRules refused;
        if (how == "set-aside refused")
            refused.add(Platform::FileOp::Rename, src, FaultRules::Match::Exact, EPERM);
        auto chattr = [&from](const char *flag) {
            QProcess p;
            p.start(QStringLiteral("chattr"), {QLatin1String(flag), from.path()});
            return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        if (how == "no set-aside") {
            // Once the copy is in place the source's folder lets nothing be
            // renamed any more: the source cannot leave its place.
            if (!chattr("+i") || !chattr("-i"))
                QSKIP("chattr +i is not possible here");
        }
        Platform::setSetAsideWatcher([&](const QString &, const QString &, const QString &) {
            if (how == "added")
                write(src + "/new.png", "new");
            if (how == "no set-aside")
                QVERIFY(chattr("+i"));
        });
        const QString moved = how == "missing" ? src + "/gone" : src;
        const bool done = Platform::movePath(moved, dst);
        if (how == "no set-aside")
            chattr("-i");
        QVERIFY(!done);
        QCOMPARE(refused.hits(), how == "set-aside refused" ? 1 : 0);
        const Platform::MoveFailure failure = Platform::lastMoveFailure();
        QCOMPARE(int(failure.kind), kind);
        if (entry == "=")
            QCOMPARE(failure.strEntry, dst);
        else if (entry == "/*")
            QVERIFY2(failure.strEntry.startsWith(src + "/"), qPrintable(failure.strEntry));
        else
            QCOMPARE(failure.strEntry, moved + entry);
        QCOMPARE(failure.error, error);
        // The source is where it was, as it was (what was added stays too).
        QStringList now = TreeListing::entriesUnder(src);
        now.removeAll("/new.png=" + QCryptographicHash::hash("new", QCryptographicHash::Md5).toHex());
        now.removeAll("/sub/p=special");
        QCOMPARE(now, whole);
        QCOMPARE(partsIn(from.path()), QStringList());
        // Nor is the copy left at the target: the entry exists once.
        QCOMPARE(Platform::existsNoFollow(dst), how == "taken");
        // A move that goes through leaves no failure behind.
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
        Platform::setSetAsideWatcher({});
        QVERIFY(Platform::movePath(src, from.path() + "/renamed"));
        QCOMPARE(int(Platform::lastMoveFailure().kind), int(Platform::MoveFailure::Kind::None));
    }

    // The source written to after its copy was read back and before it
    // goes (the folder just before it is set aside, the file as the read
    // ends): the copy holds the old bytes, so the move fails and the source
    // stays whole in its place with the new ones, and neither a copy nor a
    // set-aside is left. Moved again, it arrives as it is now.
    void changedAfterItsCopyStays_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("entry"); // below the folder; "" the file moved
        QTest::addColumn<QString>("how");
        QTest::newRow("folder, big file rewritten at its size") << true << "/x2.png" << "rewrite";
        QTest::newRow("folder, file in a sub-folder rewritten at its size") << true << "/sub/c.png" << "rewrite";
        QTest::newRow("folder, file rewritten, its times set back") << true << "/x2.png" << "rewrite, times kept";
        QTest::newRow("folder, file appended to") << true << "/a.png" << "append";
        QTest::newRow("folder, file added to a sub-folder") << true << "/sub/new.png" << "add";
        QTest::newRow("folder, file replaced at its size") << true << "/b.png" << "replace";
        QTest::newRow("file replaced at its size") << false << "" << "replace";
        QTest::newRow("file replaced by a longer one") << false << "" << "replace longer";
    }
    void changedAfterItsCopyStays()
    {
        QFETCH(bool, folder);
        QFETCH(QString, entry);
        QFETCH(QString, how);
        QTemporaryDir from, to;
        const QString src = folder ? makeTree(from.path()) : makeSource(from.path(), false);
        const QString dst = to.path() + (folder ? "/set" : "/x2.png");
        QStringList changed;
        auto changeNow = [&] {
            QVERIFY(LateChange::change(src + entry, how));
            changed = folder ? TreeListing::entriesUnder(src) : QStringList{read(src).toHex()};
        };
        Platform::injectRenameError(EXDEV);
        if (folder) {
            Platform::setSetAsideWatcher([&](const QString &, const QString &, const QString &) { changeNow(); });
        } else {
            Platform::setCopyHook([&](const QString &, qint64 copied) {
                if (copied == kBig && changed.isEmpty())
                    changeNow();
            });
        }
        QVERIFY(!Platform::movePath(src, dst));
        QVERIFY(!changed.isEmpty());
        const Platform::MoveFailure failure = Platform::lastMoveFailure();
        QCOMPARE(int(failure.kind), int(Platform::MoveFailure::Kind::Changed));
        QCOMPARE(failure.strEntry, src + entry);
        const auto now = [&](const QString &path) {
            return folder ? TreeListing::entriesUnder(path) : QStringList{read(path).toHex()};
        };
        QCOMPARE(now(src), changed);
        QVERIFY(!Platform::existsNoFollow(dst));
        QCOMPARE(partsIn(to.path()), QStringList());
        QCOMPARE(partsIn(from.path()), QStringList());

        Platform::setSetAsideWatcher({});
        Platform::setCopyHook({});
        QVERIFY(Platform::movePath(src, dst));
        QCOMPARE(now(dst), changed);
        QVERIFY(!Platform::existsNoFollow(src));
    }

    // A file of the set-aside source written to while the source is
    // emptied, before its own turn comes (at each removal in turn): it
    // differs from its copy, so the move fails naming it, the source is
    // made whole again in its place from what is left plus the copy, with
    // the new bytes, and no copy is left.
    void writtenWhileTheSourceGoesStays_data()
    {
        QTest::addColumn<int>("removal"); // the removal before which the file is written
        QTest::addColumn<QString>("how");
        for (const char *how : {"rewrite", "rewrite, times kept", "replace", "append"})
            for (int removal = 0; removal < 4; ++removal)
                QTest::addRow("%s before removal %d", how, removal) << removal << QString::fromLatin1(how);
    }
    void writtenWhileTheSourceGoesStays()
    {
        QFETCH(int, removal);
        QFETCH(QString, how);
        QTemporaryDir from, to;
        const QString src = makeTree(from.path());
        const QString dst = to.path() + "/set";
        QString aside;
        Platform::setSetAsideWatcher([&aside](const QString &a, const QString &, const QString &) { aside = a; });
        // The files still linked, the last one still there written: never
        // the one that goes next.
        const QStringList files{"/a.png", "/b.png", "/sub/c.png", "/sub/d.png", "/x2.png"};
        QString written;
        int removals = 0;
        Platform::setRemoveHook([&](const QString &going) {
            if (removals++ != removal)
                return;
            for (qsizetype i = files.size() - 1; i >= 0 && written.isEmpty(); --i) {
                const QString path = aside + files.at(i);
                if (path != going && QFileInfo::exists(path))
                    written = files.at(i);
            }
            QVERIFY(!written.isEmpty());
            QVERIFY(LateChange::change(aside + written, how));
        });
        const QStringList whole = TreeListing::entriesUnder(src);
        Platform::injectRenameError(EXDEV);
        QVERIFY(!Platform::movePath(src, dst));
        QVERIFY(!written.isEmpty());
        const Platform::MoveFailure failure = Platform::lastMoveFailure();
        QCOMPARE(int(failure.kind), int(Platform::MoveFailure::Kind::Changed));
        QCOMPARE(failure.strEntry, src + written);
        // Whole: every entry as it was but the one written, which has its new bytes.
        const QStringList now = TreeListing::entriesUnder(src);
        QCOMPARE(now.size(), whole.size());
        for (const QString &entry : whole) {
            if (entry.startsWith(written + "="))
                QVERIFY2(!now.contains(entry), qPrintable(entry));
            else
                QVERIFY2(now.contains(entry), qPrintable(entry));
        }
        QVERIFY(!Platform::existsNoFollow(dst));
        QCOMPARE(partsIn(to.path()), QStringList());
        QCOMPARE(partsIn(from.path()), QStringList());
    }

    // A run killed in the middle of the copy (kill -9 during a folder
    // delete into a dust folder on another file system): the destination's
    // name stays free, the source is whole, and the torn copy goes at the
    // next sweep of that folder, or with the next move into it.
    void killedCopyLeavesNoDestination_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("sweepByMove"); // the next move sweeps, not a start
        QTest::newRow("file, next start") << false << false;
        QTest::newRow("folder, next start") << true << false;
        QTest::newRow("folder, next move") << true << true;
    }
    void killedCopyLeavesNoDestination()
    {
        QFETCH(bool, folder);
        QFETCH(bool, sweepByMove);
        const MoveCase m(folder);
        const QString &src = m.src, &dst = m.dst;
        const QTemporaryDir &from = m.from, &to = m.to;
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            Platform::injectRenameError(EXDEV);
            Platform::setCopyHook([](const QString &, qint64 copied) {
                if (copied >= (qint64(1) << 20))
                    ::raise(SIGKILL);
            });
            Platform::movePath(src, dst);
            ::_exit(0); // never reached: the copy is longer than the stop
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        QVERIFY(!QFileInfo::exists(dst));
        checkSourceWhole(src, folder);
        QCOMPARE(partsIn(to.path()).size(), 1);
        if (sweepByMove) {
            write(from.path() + "/other.png", "o");
            Platform::injectRenameError(EXDEV);
            QVERIFY(Platform::movePath(from.path() + "/other.png", to.path() + "/other.png"));
            Platform::injectRenameError(0);
        } else {
            QCOMPARE(Platform::removeStaleMoveParts(to.path()), 1);
        }
        QCOMPARE(partsIn(to.path()), QStringList());
        // The move can be made again, whole.
        Platform::injectRenameError(EXDEV);
        QVERIFY(Platform::movePath(src, dst));
        checkSourceWhole(dst, folder);
    }
};

QTEST_GUILESS_MAIN(TestMovePart)
#include "test_movepart.moc"
