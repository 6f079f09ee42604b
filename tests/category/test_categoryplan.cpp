// The categoriser's planning rules: common folder, leaf folders, free
// destinations, the plan and the path rewrites of the tree edits.
#include "category/CategoryPlan.h"
#include "category/CategoryTable.h"
#include "category/CategoryFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <dlfcn.h>

#include <functional>

using CategoryFixture::makeTree;
using CategoryFixture::under;

namespace {

// Called with each folder this process opens for listing while set; lets a
// test act at a chosen point of a folder walk.
std::function<void(const QString &)> g_onOpenDir;

} // namespace

// Every folder listing (QDir included) opens the folder here first; this
// definition stands in front of the C library's for the whole test process.
extern "C" DIR *opendir(const char *name)
{
    using Open = DIR *(*)(const char *);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "opendir"));
    if (g_onOpenDir && name)
        g_onOpenDir(QDir::cleanPath(QString::fromLocal8Bit(name)));
    return real(name);
}

class TestCategoryPlan : public QObject
{
    Q_OBJECT

private slots:
    void common_data()
    {
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("common");
        QTest::addColumn<bool>("usable");
        QTest::newRow("one target") << QStringList{"/x/a"} << "/x/a" << true;
        QTest::newRow("siblings") << QStringList{"/x/a", "/x/b/c"} << "/x" << true;
        QTest::newRow("exact components, not letters") << QStringList{"/x/ab", "/x/abc"} << "/x" << true;
        QTest::newRow("different top-level folders") << QStringList{"/x/a", "/y/b"} << "" << false;
        QTest::newRow("stays empty") << QStringList{"/x/a", "/y/b", "/x/c"} << "" << false;
        QTest::newRow("root target") << QStringList{"/"} << "/" << false;
        QTest::newRow("no targets") << QStringList() << "" << false;
    }
    void common()
    {
        QFETCH(QStringList, targets);
        QFETCH(QString, common);
        QFETCH(bool, usable);
        QCOMPARE(commonPrefix(targets), common);
        QCOMPARE(isUsableCommonFolder(commonPrefix(targets)), usable);
    }

    void leaves_data()
    {
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QStringList>("leaves"); // in the order found
        QTest::newRow("target holding an image is the only leaf")
            << QStringList{"t/a.jpg", "t/sub/b.png"} << QStringList{"t"} << QStringList{"t"};
        QTest::newRow("breadth-first, name order, nothing below a leaf")
            << QStringList{"t/b/x.png", "t/a/deep/y.gif", "t/a/deep/more/z.png", "t/c/z.PNG"} << QStringList{"t"}
            << QStringList{"t/b", "t/c", "t/a/deep"};
        QTest::newRow("non-image files do not make a leaf")
            << QStringList{"t/a/readme.txt", "t/a/in/p.bmp"} << QStringList{"t"} << QStringList{"t/a/in"};
        QTest::newRow("dot-files and dot-folders are not listed")
            << QStringList{"t/a/.hidden.png", "t/.b/x.png", "t/c/x.png"} << QStringList{"t"} << QStringList{"t/c"};
        QTest::newRow("each target in turn")
            << QStringList{"t1/a/x.png", "t2/b/x.png"} << QStringList{"t2", "t1"} << QStringList{"t2/b", "t1/a"};
    }
    void leaves()
    {
        QFETCH(QStringList, tree);
        QFETCH(QStringList, targets);
        QFETCH(QStringList, leaves);
        QTemporaryDir dir;
        QVERIFY(makeTree(dir.path(), tree));
        QCOMPARE(findLeafFolders(under(dir.path(), targets)), under(dir.path(), leaves));
    }

    void linksToFoldersAreNotEntered()
    {
        QTemporaryDir dir;
        QVERIFY(makeTree(dir.path(), {"t/a/x.png", "t/b/"}));
        // A link back up would make the walk endless.
        QVERIFY(QFile::link(dir.path() + "/t", dir.path() + "/t/b/loop"));
        QVERIFY(QFile::link(dir.path() + "/t/a", dir.path() + "/t/link"));
        QCOMPARE(findLeafFolders({dir.path() + "/t"}), QStringList{dir.path() + "/t/a"});
    }

    // The stop is set while the walk lists the folder stopAt (before the
    // walk when empty); the walk ends after that folder with what it found,
    // later targets are not walked.
    void stopEndsTheWalkWithWhatWasFound_data()
    {
        QTest::addColumn<QString>("stopAt");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("before the walk") << "" << QStringList();
        QTest::newRow("at the first leaf") << "t/a" << QStringList{"t/a"};
        QTest::newRow("at a folder without images") << "t/n" << QStringList{"t/a", "t/b"};
        QTest::newRow("at the last folder of the first target") << "t/n/c" << QStringList{"t/a", "t/b", "t/n/c"};
        QTest::newRow("in the second target") << "u/d" << QStringList{"t/a", "t/b", "t/n/c", "u/d"};
    }
    void stopEndsTheWalkWithWhatWasFound()
    {
        QFETCH(QString, stopAt);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/a/x.png", "t/b/x.png", "t/n/c/x.png", "u/d/x.png", "u/e/x.png"}));
        std::atomic_bool stop{stopAt.isEmpty()};
        const QString stopDir = r + "/" + stopAt;
        bool reached = stopAt.isEmpty();
        g_onOpenDir = [&](const QString &opened) {
            if (opened == stopDir) {
                stop = true;
                reached = true;
            }
        };
        const QStringList leaves = findLeafFolders({r + "/t", r + "/u"}, &stop);
        g_onOpenDir = nullptr;
        QVERIFY(reached);
        QCOMPARE(leaves, under(r, found));
    }

    // A stopped plan keeps a row for every leaf folder not looked at yet,
    // without a plan; those looked at are planned as usual.
    void stopKeepsTheRowsOfTheRest_data()
    {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<int>("stopAt"); // set from the progress call of this index
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("planned");
        // Sorted leaves: t/0top (directly in the base), t/a/l1, t/a/l2, t/b/l3.
        QTest::newRow("with categories, at the second")
            << true << 1 << QStringList{"t/0top", "t/a/l1", "t/a/l2", "t/b/l3"} << QStringList{"t/0top"};
        QTest::newRow("with categories, at the last")
            << true << 3 << QStringList{"t/0top", "t/a/l1", "t/a/l2", "t/b/l3"}
            << QStringList{"t/0top", "t/a/l1", "t/a/l2"};
        // The folder already in the base was dropped before the stop.
        QTest::newRow("without categories, at the third")
            << false << 2 << QStringList{"t/a/l1", "t/a/l2", "t/b/l3"} << QStringList{"t/a/l1"};
        // Not looked at yet: it keeps its row like every other.
        QTest::newRow("without categories, at the first")
            << false << 0 << QStringList{"t/0top", "t/a/l1", "t/a/l2", "t/b/l3"} << QStringList();
    }
    void stopKeepsTheRowsOfTheRest()
    {
        QFETCH(bool, categories);
        QFETCH(int, stopAt);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, planned);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/0top/x.png", "t/a/l1/x.png", "t/a/l2/x.png", "t/b/l3/x.png", "to/G/"}));
        QStringList leaves = findLeafFolders({r + "/t"});
        leaves.sort();
        QCOMPARE(leaves, under(r, {"t/0top", "t/a/l1", "t/a/l2", "t/b/l3"}));
        const CategoryTable table = parseCtg(r + "/to\n,G\n"); // the empty pattern matches every folder
        std::atomic_bool stop{false};
        QList<int> seen;
        const MovePlan plan = planMoves(leaves, categories ? &table : nullptr, categories ? r + "/to" : QString(),
                                        r + "/t", &stop, [&](int k) {
                                            seen << k;
                                            if (k == stopAt)
                                                stop = true;
                                        });
        QCOMPARE(seen.size(), stopAt + 1);
        QCOMPARE(plan.leaves, under(r, rows));
        QCOMPARE(plan.mDirTo.keys(), under(r, planned));
        for (const QString &leaf : under(r, planned)) {
            const QString name = leaf.mid(leaf.lastIndexOf('/'));
            QCOMPARE(plan.mDirTo.value(leaf), (categories ? r + "/to/G" : r + "/t") + name);
        }
    }

    void freeDestinationSkipsDiskAndPlan()
    {
        QTemporaryDir dir;
        const QString w = dir.path() + "/G/name";
        QVERIFY(makeTree(dir.path(), {"G/name/", "G/name(2)/"}));
        QCOMPARE(freeDestination(dir.path() + "/G/free", {}), dir.path() + "/G/free");
        QCOMPARE(freeDestination(w, {}), w + "(1)");
        QCOMPARE(freeDestination(w, {w + "(1)"}), w + "(3)");
    }

    void planWithCategories()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/trip1/day/x.png", "t/trip2/day/x.png", "t/other/x.png", "t/beach/x.png",
                             "to/Travel/", "to/Sea/beach/"}));
        const CategoryTable table = parseCtg(r + "/to\n/trip,Travel\n/BEACH,Sea\n");
        QStringList leaves = findLeafFolders({r + "/t"});
        leaves.sort();
        const MovePlan plan = planMoves(leaves, &table, table.strDirTo, r + "/t");
        // Every leaf keeps its row; the unmatched one has no plan.
        QCOMPARE(plan.leaves, leaves);
        QMap<QString, QString> expected;
        // Two leaves of one name in one group: name, name(1); a taken
        // destination gets a number too.
        expected[r + "/t/trip1/day"] = r + "/to/Travel/day";
        expected[r + "/t/trip2/day"] = r + "/to/Travel/day(1)";
        expected[r + "/t/beach"] = r + "/to/Sea/beach(1)";
        QCOMPARE(plan.mDirTo, expected);
    }

    void planWithoutCategories()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/top/x.png", "t/a/deep/x.png", "t/b/deep/x.png"}));
        QStringList leaves = findLeafFolders({r + "/t"});
        leaves.sort();
        // Base: the common target folder; folders already directly in it
        // get no row.
        MovePlan plan = planMoves(leaves, nullptr, QString(), r + "/t");
        QCOMPARE(plan.leaves, QStringList({r + "/t/a/deep", r + "/t/b/deep"}));
        QCOMPARE(plan.mDirTo.value(r + "/t/a/deep"), r + "/t/deep");
        QCOMPARE(plan.mDirTo.value(r + "/t/b/deep"), r + "/t/deep(1)");
        // An empty table plans as if there were none; the move-to folder is the base.
        const CategoryTable empty = parseCtg(r + "/to\n");
        plan = planMoves(leaves, &empty, r + "/to", r + "/t");
        QCOMPARE(plan.leaves.size(), 3);
        QCOMPARE(plan.mDirTo.value(r + "/t/top"), r + "/to/top");
    }

    void prefix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        // Renaming /x/ab to /x/new.
        QTest::newRow("the folder itself") << "/x/ab" << "/x/new";
        QTest::newRow("below it") << "/x/ab/c/d" << "/x/new/c/d";
        QTest::newRow("same letters, other folder") << "/x/abc/d" << "/x/abc/d";
        QTest::newRow("occurs again further in") << "/x/ab/y/x/ab" << "/x/new/y/x/ab";
        QTest::newRow("not at the start") << "/z/x/ab" << "/z/x/ab";
    }
    void prefix()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(replacePathPrefix(path, "/x/ab", "/x/new"), result);
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        // To base /b, source /s/leaf.
        QTest::newRow("relative is inside the base") << "G/leaf" << "/b/G/leaf";
        QTest::newRow("relative cleaned") << "./G//x/../leaf" << "/b/G/leaf";
        QTest::newRow("absolute kept") << "/else/leaf" << "/else/leaf";
        QTest::newRow("the source itself") << "/s/leaf" << "";
        QTest::newRow("inside the source") << "/s/leaf/in" << "";
        QTest::newRow("beside the source by its letters") << "/s/leaf2" << "/s/leaf2";
        QTest::newRow("relative up and back in") << "G/../H/x" << "/b/H/x";
        QTest::newRow("relative out of the base") << "../../outside_y" << "";
        QTest::newRow("relative out after a name") << "G/../../x" << "";
        QTest::newRow("relative beside the base by its letters") << "../b2/x" << "";
        QTest::newRow("relative onto the base") << "G/.." << "";
    }
    void resolve()
    {
        QFETCH(QString, answer);
        QFETCH(QString, result);
        QCOMPARE(resolveDestination(answer, "/b", "/s/leaf"), result);
    }

    void relativeWithoutBaseIsRefused()
    {
        QCOMPARE(resolveDestination("G/x", QString(), "/s/leaf"), QString());
    }
};

QTEST_GUILESS_MAIN(TestCategoryPlan)
#include "test_categoryplan.moc"
