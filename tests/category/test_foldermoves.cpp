// The categoriser's moves and clean-up: nothing is lost when a move
// fails, failures name their folder, removals stay inside the targets.
#include "category/CategoryFixture.h"
#include "category/FolderMoves.h"
#include "platform/FileSystem.h"
#include "support/TreeListing.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

using CategoryFixture::makeTree;

namespace {

// A tmpfs of a few pages, mounted for one test when the machine lets us
// (root); unmounted again however the test ends.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(const QString &at) : path(at)
    {
        QDir().mkpath(at);
        mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", at}) == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted)
            QProcess::execute("umount", {"-l", path});
    }
    QString path;
    bool mounted = false;
};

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
        QTest::newRow("destination cannot be written (its parent is a file)") << "unwritable";
        QTest::newRow("source vanished") << "vanished";
        QTest::newRow("destination inside the source") << "inside";
        QTest::newRow("another file system, copy cannot be made") << "copyfails";
        QTest::newRow("another file system, removal fails part-way") << "removefails";
        QTest::newRow("full tmpfs") << "full";
    }
    void failedMoveLosesNothing()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"s/leaf/a.png", "s/leaf/.dot", "s/leaf/sub/b.png", "blocker"}));
        const QString src = r + "/s/leaf";
        QString dst = r + "/d/leaf";
        QVERIFY(QDir().mkpath(r + "/d"));
        std::unique_ptr<SmallTmpfs> small;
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
        }
        const QStringList before = TreeListing::entriesUnder(src);
        const FolderMoveReport report = moveFolders(one(src, dst), nullptr, {});
        QVERIFY(report.moved.isEmpty());
        QCOMPARE(report.failed.size(), 1);
        QVERIFY2(report.failed.first().startsWith(src + " -> "), qPrintable(report.failed.first()));
        QCOMPARE(TreeListing::entriesUnder(src), before);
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
