// The categoriser's planning rules: common folder, leaf folders, free
// destinations, the plan and the path rewrites of the tree edits.
#include "category/CategoryPlan.h"
#include "category/CategoryTable.h"
#include "category/CategoryFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using CategoryFixture::makeTree;
using CategoryFixture::under;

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

    void stopEndsTheWalkWithWhatWasFound()
    {
        QTemporaryDir dir;
        QVERIFY(makeTree(dir.path(), {"t/a/x.png"}));
        std::atomic_bool stop{true};
        QCOMPARE(findLeafFolders({dir.path() + "/t"}, &stop), QStringList());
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
