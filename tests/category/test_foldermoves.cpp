// The categoriser's moves and clean-up: nothing is lost when a move
// fails, failures name their folder, removals stay inside the targets.
#include "category/CategoryFixture.h"
#include "category/FolderMoves.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/SmallTmpfs.h"
#include "support/TreeListing.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

using CategoryFixture::makeTree;

namespace {

QList<FolderMove> one(const QString &from, const QString &to) { return {FolderMove{from, to}}; }

} // namespace

class TestFolderMoves : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
    }

    void movesNeverReplace()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"s/a/x.png", "s/a/.sig", "s/b/y.png", "d/a/keep.png"}));
        const FolderMoveReport report =
            moveFolders({{r + "/s/a", r + "/d/a"}, {r + "/s/b", r + "/d/b"}}, nullptr, {});
        QCOMPARE(report.moved, QStringList({r + "/s/a", r + "/s/b"}));
        QVERIFY(report.failed.isEmpty());
        // The taken name got a number; what was there is untouched.
        QVERIFY(QFile::exists(r + "/d/a/keep.png"));
        QVERIFY(QFile::exists(r + "/d/a(1)/x.png"));
        QVERIFY(QFile::exists(r + "/d/a(1)/.sig"));
        QVERIFY(QFile::exists(r + "/d/b/y.png"));
        QVERIFY(!QFile::exists(r + "/s/a"));
    }

    // Each row: a move that cannot succeed. The source must be whole
    // afterwards, nothing may appear at the destination, and the report
    // names the source.
    void failedMoveLosesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("why"); // what the line says beside the move
        QTest::newRow("destination cannot be written (its parent is a file)")
            << "unwritable" << QStringList{"cannot move ", qt_error_string(ENOTDIR)};
        QTest::newRow("source vanished") << "vanished" << QStringList();
        QTest::newRow("destination inside the source") << "inside" << QStringList();
        QTest::newRow("another file system, copy cannot be made") << "copyfails" << QStringList{"/sub/pipe", "FIFO"};
        QTest::newRow("another file system, removal fails part-way")
            << "removefails" << QStringList{"cannot remove ", qt_error_string(EIO)};
        QTest::newRow("full tmpfs") << "full" << QStringList{"big.png", qt_error_string(ENOSPC)};
        QTest::newRow("another file system, disk full (injected ENOSPC)")
            << "injected full" << QStringList{"big.png", qt_error_string(ENOSPC)};
        QTest::newRow("another file system, a sub-folder cannot be made (injected EACCES)")
            << "no mkdir" << QStringList{"sub", qt_error_string(EACCES)};
        QTest::newRow("source is a link to a folder") << "link" << QStringList();
    }
    void failedMoveLosesNothing()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, why);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"s/leaf/a.png", "s/leaf/.dot", "s/leaf/sub/b.png", "blocker"}));
        QString src = r + "/s/leaf";
        QString dst = r + "/d/leaf";
        QVERIFY(QDir().mkpath(r + "/d"));
        std::unique_ptr<SmallTmpfs> small;
        FaultRules faults;
        if (how == "unwritable") {
            dst = r + "/blocker/leaf";
        } else if (how == "vanished") {
            QVERIFY(QDir(src).removeRecursively());
        } else if (how == "inside") {
            dst = src + "/sub/leaf";
        } else if (how == "copyfails") {
            // A FIFO cannot be copied: the copy fails and is removed.
            QVERIFY(QProcess::execute("mkfifo", {src + "/sub/pipe"}) == 0);
            Platform::injectRenameError(EXDEV);
        } else if (how == "removefails") {
            Platform::injectRenameError(EXDEV);
            Platform::injectRemoveError(EIO, 1);
        } else if (how == "full") {
            small = std::make_unique<SmallTmpfs>(r + "/small");
            if (!small->mounted)
                QSKIP("no tmpfs can be mounted here; the injected rows cover the copy path");
            QFile big(src + "/big.png");
            QVERIFY(big.open(QIODevice::WriteOnly));
            big.write(QByteArray(256 * 1024, 'x'));
            big.close();
            dst = small->path + "/leaf";
        } else if (how == "injected full" || how == "no mkdir") {
            QFile big(src + "/big.png");
            QVERIFY(big.open(QIODevice::WriteOnly));
            big.write(QByteArray(256 * 1024, 'x'));
            big.close();
            faults.acrossFileSystems(src);
            if (how == "no mkdir")
                faults.add(Platform::FileOp::MakeDir, "/sub", FaultRules::Match::EndsWith, EACCES);
            else
                faults.fullFor("/big.png");
        } else if (how == "link") {
            // The plan was made for a folder; a link put in its place would
            // be carried off alone, leaving the folder it names behind.
            QVERIFY(QFile::link(src, r + "/s/link"));
            src = r + "/s/link";
        }
        const QStringList before = TreeListing::entriesUnder(src);
        const QStringList allBefore = TreeListing::entriesUnder(r + "/s");
        const FolderMoveReport report = moveFolders(one(src, dst), nullptr, {});
        QVERIFY(report.moved.isEmpty());
        QCOMPARE(report.failed.size(), 1);
        QVERIFY(faults.allMet());
        QVERIFY2(report.failed.first().startsWith(src + " -> "), qPrintable(report.failed.first()));
        for (const QString &part : std::as_const(why))
            QVERIFY2(report.failed.first().contains(part), qPrintable(report.failed.first()));
        QCOMPARE(TreeListing::entriesUnder(src), before);
        QCOMPARE(TreeListing::entriesUnder(r + "/s"), allBefore); // a link stays a link, to the same folder
        if (how != "inside")
            QVERIFY(!QFileInfo::exists(dst) && !QFileInfo::exists(dst + "(1)"));
    }

    void stopEndsTheRun()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"s/a/x.png"}));
        std::atomic_bool stop{true};
        QList<int> seen;
        const FolderMoveReport report =
            moveFolders(one(r + "/s/a", r + "/d"), &stop, [&seen](int k) { seen << k; });
        QVERIFY(report.moved.isEmpty() && report.failed.isEmpty());
        QCOMPARE(seen, QList<int>{0});
        QVERIFY(QFile::exists(r + "/s/a/x.png"));
    }

    // A stop set while a folder moves ends the run after that folder: it is
    // whole at its destination, the later ones have not been touched.
    void stopDuringTheMoves_data()
    {
        QTest::addColumn<int>("stopAt"); // set from the progress call of this index
        QTest::newRow("after the first of three") << 1;
        QTest::newRow("after the second of three") << 2;
    }
    void stopDuringTheMoves()
    {
        QFETCH(int, stopAt);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"s/a/x.png", "s/a/.dot", "s/a/sub/y.png", "s/a/empty/", "s/b/x.png", "s/b/sub/z.png",
                             "s/c/x.png", "d/"}));
        const QStringList names{"a", "b", "c"};
        QList<FolderMove> moves;
        QMap<QString, QStringList> before;
        for (const QString &n : names) {
            moves.append({r + "/s/" + n, r + "/d/" + n});
            before[n] = TreeListing::entriesUnder(r + "/s/" + n);
        }
        std::atomic_bool stop{false};
        QList<int> seen;
        const FolderMoveReport report = moveFolders(moves, &stop, [&](int k) {
            seen << k;
            if (k == stopAt)
                stop = true;
        });
        QList<int> expectedSeen;
        QStringList expectedMoved;
        for (int k = 0; k <= stopAt; ++k)
            expectedSeen << k;
        for (int k = 0; k < stopAt; ++k)
            expectedMoved << r + "/s/" + names.at(k);
        QCOMPARE(seen, expectedSeen);
        QCOMPARE(report.moved, expectedMoved);
        QVERIFY(report.failed.isEmpty());
        for (int k = 0; k < names.size(); ++k) {
            const QString n = names.at(k);
            const bool moved = k < stopAt;
            QCOMPARE(TreeListing::entriesUnder(r + "/d/" + n), moved ? before[n] : QStringList());
            QCOMPARE(TreeListing::entriesUnder(r + "/s/" + n), moved ? QStringList() : before[n]);
            QCOMPARE(QFileInfo::exists(r + "/s/" + n), !moved);
        }
    }

    // A stop set while a root is cleaned ends the clean-up after it: the
    // roots after it keep their empty folders.
    void stopDuringTheCleanUp_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("after the first of three") << 1;
        QTest::newRow("after the second of three") << 2;
    }
    void stopDuringTheCleanUp()
    {
        QFETCH(int, stopAt);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/a/e/deeper/", "t/b/e/deeper/", "t/c/e/deeper/", "t/c/kept.txt"}));
        const QStringList roots = cleanUpRoots({r + "/t"});
        QCOMPARE(roots, QStringList({r + "/t/a", r + "/t/b", r + "/t/c"}));
        std::atomic_bool stop{false};
        const QStringList errors = removeEmptyFoldersIn(roots, &stop, [&](int k) {
            if (k == stopAt)
                stop = true;
        });
        QVERIFY(errors.isEmpty());
        for (int k = 0; k < roots.size(); ++k) {
            const bool cleaned = k < stopAt;
            QCOMPARE(QFileInfo::exists(roots.at(k) + "/e/deeper"), !cleaned);
            // An emptied root goes with its empty folders; one holding a file stays.
            QCOMPARE(QFileInfo::exists(roots.at(k)), !cleaned || roots.at(k).endsWith("/c"));
        }
        QVERIFY(QFile::exists(r + "/t/c/kept.txt"));
    }

    // A link inside a target that names a folder outside, which holds empty
    // folders: the clean-up neither takes the link as a root nor walks
    // through it, so the folders outside stay.
    void cleanUpNeverFollowsLinks_data()
    {
        QTest::addColumn<QString>("link");     // made inside r, naming r/outside
        QTest::addColumn<bool>("fromTargets"); // roots from cleanUpRoots, else the link itself is a root
        QTest::newRow("link directly in a target") << "t/out" << true;
        QTest::newRow("link deeper in a target") << "t/a/out" << true;
        QTest::newRow("link given as a root") << "t/out" << false;
    }
    void cleanUpNeverFollowsLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, fromTargets);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"outside/e/deeper/", "outside/f/", "t/a/", "t/gone/deeper/"}));
        const QString linkPath = r + "/" + link;
        QVERIFY(QFile::link(r + "/outside", linkPath));
        const QStringList outsideBefore = TreeListing::entriesUnder(r + "/outside");
        QStringList roots{linkPath};
        if (fromTargets) {
            roots = cleanUpRoots({r + "/t"});
            QVERIFY2(!roots.contains(linkPath), qPrintable(roots.join(' ')));
        }
        removeEmptyFoldersIn(roots, nullptr, {});
        QCOMPARE(TreeListing::entriesUnder(r + "/outside"), outsideBefore);
        QVERIFY(QFileInfo(linkPath).isSymLink());
        QCOMPARE(QFileInfo(linkPath).symLinkTarget(), r + "/outside");
        if (fromTargets)
            QVERIFY(!QFileInfo::exists(r + "/t/gone")); // the clean-up did run
    }

    void cleanUpOnlyInsideTargets()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"p/t1/a/empty/deeper/", "p/t1/a/kept/x.txt", "p/t1/b/", "p/t1/c/.dot",
                             "p/t2/e/", "p/other/empty/", "p/t1/.hidden/empty/"}));
        const QStringList targets{r + "/p/t1", r + "/p/t2"};
        const QStringList roots = cleanUpRoots(targets);
        QCOMPARE(roots, QStringList({r + "/p/t1/a", r + "/p/t1/b", r + "/p/t1/c", r + "/p/t2/e"}));
        QVERIFY(removeEmptyFoldersIn(roots, nullptr, {}).isEmpty());
        // Gone: the empty folders below the targets' sub-folders, and those
        // sub-folders when they ended empty.
        for (const char *gone : {"t1/a/empty/deeper", "t1/a/empty", "t1/b", "t2/e"})
            QVERIFY2(!QFileInfo::exists(r + "/p/" + gone), gone);
        // Kept: anything outside the targets, the targets themselves, folders
        // holding anything (a dot-file too), dot-folders of a target.
        for (const char *kept : {"other/empty", "t1", "t2", "t1/a/kept/x.txt", "t1/c/.dot", "t1/.hidden/empty"})
            QVERIFY2(QFileInfo::exists(r + "/p/" + kept), kept);
    }

    void cleanUpRefusesEmptyAndRoot()
    {
        QCOMPARE(cleanUpRoots({QString(), "/"}), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFolderMoves)
#include "test_foldermoves.moc"
