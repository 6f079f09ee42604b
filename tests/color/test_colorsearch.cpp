// The colour searches, rechecks and pair rebuild on generated picture
// families: what is paired, what a recheck and a rebuild change, stopping,
// and that the worker count changes nothing.
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorReEdge.h"
#include "color/ThreadColorSearch.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeColorDir.h"
#include "support/DeepFolder.h"
#include "support/ImageFamilies.h"
#include "support/MasterRun.h"
#include "support/PairPaths.h"
#include "support/StderrCapture.h"
#include "support/TestFiles.h"
#include "ColorFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Mode { CF, CDP, CDF };

std::unique_ptr<DataColor> collectionFor(int mode)
{
    switch (mode) {
    case CF: return std::make_unique<DataColorFile>();
    case CDP: return std::make_unique<DataColorDirPlain>();
    default: return std::make_unique<DataColorDirFull>();
    }
}

QString nameOf(const Data &d, Node *n)
{
    Node copy;
    d.copyNode(n, &copy);
    return QFileInfo(copy.strPath).fileName();
}

// The pairs as "a|b" of the items' file names.
QSet<QString> pairsOf(Data &d)
{
    return pairPaths(d, true);
}

// The six pairs of each family "fN" of four members (_a.._d).
QSet<QString> familyPairs(const QStringList &names)
{
    QSet<QString> out;
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            if (names[i].section('_', 0, 0) == names[j].section('_', 0, 0))
                out << names[i] + "|" + names[j];
    return out;
}

} // namespace

class TestColorSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString files;          // CF tree: families f0..f3 in two folders
    QStringList fileNames;  // the pictures' names

private slots:
    void initTestCase()
    {
        ColorFixture::useSettings();
        QVERIFY(tmp.isValid());
        files = tmp.path() + "/files";
        for (int f = 0; f < 4; ++f) {
            const QString folder = files + (f % 2 ? "/odd" : "/even");
            const QStringList paths = ImageFamilies::writeFamily(folder, QString("f%1").arg(f), 100 + f, 160, 120,
                                                                 f % 2 ? "png" : "jpg");
            QCOMPARE(paths.size(), 4);
            for (const QString &p : paths)
                fileNames << QFileInfo(p).fileName();
        }
        std::sort(fileNames.begin(), fileNames.end());
    }
    void init() { ColorFixture::useSettings(); }

    // Every member of a family pairs with the others, unrelated pictures
    // do not, and 1 or 4 workers give the same items, ids and pairs.
    void filePairs_data()
    {
        QTest::addColumn<int>("workers");
        QTest::newRow("1 worker") << 1;
        QTest::newRow("4 workers") << 4;
    }
    void filePairs()
    {
        QFETCH(int, workers);
        DataColorFile d;
        ThreadColorFile search(&d, {files}, false);
        const Run r = runToEnd(search, workers);
        QVERIFY(r.completed);
        QCOMPARE(r.reason, 0);
        QCOMPARE(d.nodeCount(SetS), 16);
        QCOMPARE(pairsOf(d), familyPairs(fileNames));
        QCOMPARE(r.newEdges, 24);
        QCOMPARE(search.progRange(), 16);
        QCOMPARE(search.progVal(), 16);
        // Ids follow the walk, whoever read the file.
        QStringList byId;
        for (int i = 0; i < d.nodeCount(SetS); ++i) {
            Node *n = d.nodeAt(i, SetS);
            byId << QString("%1:%2").arg(n->nId).arg(nameOf(d, n));
        }
        static QStringList first;
        if (workers == 1)
            first = byId;
        else
            QCOMPARE(byId, first);
    }

    // Folder modes: a folder and its copy of recompressed and brightened
    // pictures pair, an unrelated folder does not.
    void folderPairs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("single");
        QTest::newRow("CDF") << int(CDF) << false;
        QTest::newRow("CDP first images") << int(CDP) << true;
        QTest::newRow("CDP all images") << int(CDP) << false;
    }
    void folderPairs()
    {
        QFETCH(int, mode);
        QFETCH(bool, single);
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, single);
        QTemporaryDir dirs;
        for (int f = 0; f < 3; ++f) {
            const QStringList paths =
                ImageFamilies::writeFamily(dirs.path() + "/src", QString("f%1").arg(f), 200 + f, 120, 90, "png");
            QCOMPARE(paths.size(), 4);
            // "one" holds the bases, "two" the brightened copies (the last
            // in a sub-folder: the item holds its whole subtree).
            QDir().mkpath(dirs.path() + "/all/one");
            QDir().mkpath(dirs.path() + "/all/two/sub");
            QVERIFY(QFile::copy(paths[0], dirs.path() + QString("/all/one/%1.png").arg(f)));
            QVERIFY(QFile::copy(paths[3], dirs.path() + QString(f == 2 ? "/all/two/sub/%1.png" : "/all/two/%1.png").arg(f)));
        }
        ImageFamilies::writeFamily(dirs.path() + "/all/zother", "x", 999, 120, 90, "png");
        auto d = collectionFor(mode);
        ColorSearchMaster search(d.get(), {dirs.path() + "/all"}, false);
        const Run r = runToEnd(search, 2);
        QVERIFY(r.completed);
        QCOMPARE(d->nodeCount(SetS), 3);
        QCOMPARE(pairsOf(*d), QSet<QString>{"one|two"});
        // The stored text is the folder text, also when the first images decided.
        Edge *e = d->edgeList(SetAll).value(0);
        QVERIFY(e);
        QVERIFY(d->pairText(e).contains('/'));
    }

    // First images decide (plain-check folders): only the folders of a pair
    // that passes the first-image test get their other histograms. 15
    // folders of 10 pictures, each folder's first picture of its own colour;
    // f01 a copy of f00: one pair, and two folders completed.
    void firstImagesCompleteOnlyPairedFolders()
    {
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
        QTemporaryDir dirs;
        auto colourOf = [](int i) { return qRgb(32 * (i % 5), 32 * (i / 5 % 3), 200); };
        for (int f = 0; f < 15; ++f) {
            const QString folder = dirs.path() + QString("/f%1").arg(f, 2, 10, QChar('0'));
            QVERIFY(QDir().mkpath(folder));
            const int g = f == 1 ? 0 : f; // f01 holds f00's pictures
            for (int i = 0; i < 10; ++i) {
                const QRgb c = i == 0 ? colourOf(g) : qRgb(10 * i, 255 - 10 * g, 20 * i);
                QVERIFY(ColorFixture::writePicture(folder + QString("/p%1.png").arg(i), c, c, 1.0));
            }
        }
        DataColorDirPlain d;
        ColorSearchMaster search(&d, {dirs.path()}, false);
        const Run r = runToEnd(search, 2);
        QVERIFY(r.completed);
        QCOMPARE(d.nodeCount(SetS), 15);
        QCOMPARE(pairsOf(d), QSet<QString>{"f00|f01"});
        QStringList completed;
        for (int i = 0; i < d.nodeCount(SetS); ++i) {
            NodeColorDir copy;
            static_cast<const Data &>(d).copyNode(d.nodeAt(i, SetS), &copy);
            QCOMPARE(copy.lFileNames.size(), 10);
            if (copy.lFeatures.size() == copy.lFileNames.size())
                completed << QFileInfo(copy.strPath).fileName();
            else
                QCOMPARE(copy.lFeatures.size(), 1);
        }
        completed.sort();
        QCOMPARE(completed, (QStringList{"f00", "f01"}));
        // The stored text is the folder text of the whole folders.
        QCOMPARE(d.pairText(d.edgeList(SetAll).value(0)), QByteArray("1.00/1.00"));
    }

    // A plain-check folder holding a picture below a sub-folder whose name
    // is not UTF-8, or whose path is too long, is completed and kept like
    // any other: the stand-in for that picture can never be read, its empty
    // histogram is final.
    void folderWithStandInIsCompleted_data()
    {
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("name not UTF-8") << false;
        QTest::newRow("path too long") << true;
    }
    void folderWithStandInIsCompleted()
    {
        QFETCH(bool, tooLong);
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
        QTemporaryDir dirs;
        for (const QString &f : {QStringLiteral("/x"), QStringLiteral("/y")}) {
            QVERIFY(QDir().mkpath(dirs.path() + f));
            for (int i = 0; i < 3; ++i) {
                const QRgb c = qRgb(60 * i, 200 - 50 * i, 40);
                QVERIFY(ColorFixture::writePicture(dirs.path() + f + QString("/p%1.png").arg(i), c, c, 1.0));
            }
        }
        const QByteArray bad = QFile::encodeName(dirs.path()) + "/y/s\xfe";
        QFile picture(dirs.path() + "/y/p0.png");
        QVERIFY(picture.open(QIODevice::ReadOnly));
        DeepFolder deep; // below y/s, after the pictures in name order
        if (tooLong) {
            QVERIFY(QDir().mkpath(dirs.path() + "/y/s"));
            QVERIFY(deep.make(dirs.path() + "/y/s", "q.png", picture.readAll()));
        } else {
            QCOMPARE(::mkdir(bad.constData(), 0700), 0);
            QVERIFY(TestFiles::writeRaw(bad + "/q.png", picture.readAll()));
        }
        const auto removeBad = qScopeGuard([&] {
            ::unlink((bad + "/q.png").constData());
            ::rmdir(bad.constData());
        });
        DataColorDirPlain d;
        ColorSearchMaster search(&d, {dirs.path()}, false);
        StderrCapture err;
        QVERIFY(runToEnd(search, 1).completed);
        QCOMPARE(pairsOf(d), QSet<QString>{"x|y"});
        QCOMPARE(d.pairText(d.edgeList(SetAll).value(0)), QByteArray("1.00/0.75"));
        NodeColorDir copy;
        static_cast<const Data &>(d).copyNode(d.nodeByPath(dirs.path() + "/y"), &copy);
        QCOMPARE(copy.lFileNames.size(), 4);
        QCOMPARE(copy.lFeatures.size(), 4);
    }

    // An empty search ends at once: no step of a wait is waited out, with
    // steps three times the limit.
    void emptySearchEndsAtOnce()
    {
        QTemporaryDir empty;
        DataColorFile d;
        ThreadColorFile search(&d, {empty.path(), empty.path() + "/missing"}, false);
        PipelineConfig cfg = PipelineConfig::fromSettings();
        cfg.nWorkers = 4;
        search.setConfig(cfg);
        search.setWaitStep(60000);
        search.start();
        QVERIFY(search.wait(20000));
        QVERIFY(search.completed());
        QCOMPARE(d.nodeCount(SetAll), 0);
    }

    // A stop in the middle ends every stage; what was filed stays whole.
    void stopInTheMiddle()
    {
        DataColorFile d;
        ThreadColorFile search(&d, {files}, false);
        const Run r = runToEnd(search, 3, 3);
        QVERIFY(r.completed);
        QCOMPARE(r.reason, 0);
        QVERIFY(d.nodeCount(SetS) < 16);
        for (Edge *e : d.edgeList(SetAll)) {
            QList<Node *> two;
            d.edgeNodes(e, two);
            QCOMPARE(two.size(), 2);
        }
        // A later search completes it.
        ThreadColorFile again(&d, {files}, false);
        QVERIFY(runToEnd(again, 2).completed);
        QCOMPARE(d.nodeCount(SetS), 16);
        QCOMPARE(pairsOf(d), familyPairs(fileNames));
    }

    // Re-searching with updateKnown: unchanged files are only counted; a file
    // that became another picture loses its pairs.
    void updateKnown()
    {
        QTemporaryDir own;
        const QStringList paths = ImageFamilies::writeFamily(own.path(), "f", 7, 120, 90, "png");
        DataColorFile d;
        ThreadColorFile first(&d, {own.path()}, false);
        QVERIFY(runToEnd(first).completed);
        QCOMPARE(d.edgeCount(SetAll), 6);
        ThreadColorFile same(&d, {own.path()}, true);
        Run r = runToEnd(same);
        QCOMPARE(r.newEdges + r.updatedEdges + r.updatedViews, 0);
        QVERIFY(ImageFamilies::basePicture(4242, 120, 90).save(paths[1]));
        ThreadColorFile changed(&d, {own.path()}, true);
        r = runToEnd(changed);
        QCOMPARE(r.updatedViews, 3);
        QCOMPARE(d.edgeCount(SetAll), 3);
        QCOMPARE(d.nodeCount(SetS), 4);
    }

    // The recheck drops a vanished file, re-reads a changed one (its old
    // pairs go, the view hears of it) and pairs both items of a family
    // again when both changed.
    void recheck()
    {
        QTemporaryDir own;
        const QStringList a = ImageFamilies::writeFamily(own.path(), "a", 11, 120, 90, "png");
        const QStringList b = ImageFamilies::writeFamily(own.path(), "b", 12, 120, 90, "png");
        DataColorFile d;
        ThreadColorFile search(&d, {own.path()}, false);
        QVERIFY(runToEnd(search).completed);
        const QSet<QString> before = pairsOf(d);
        QVERIFY(before.size() >= 10);
        Node *gone = d.nodeByPath(a[0]);
        Node *changed = d.nodeByPath(a[1]);
        QVERIFY(gone && changed);
        QVERIFY(QFile::remove(a[0]));
        // b's base and copy both become one new picture: still a pair.
        const QImage other = ImageFamilies::basePicture(77, 120, 90);
        QVERIFY(other.save(a[1]));
        QVERIFY(other.save(b[0]));
        QVERIFY(other.save(b[1]));

        ThreadColorFileReNode recheck(&d, {}, 0);
        const Run r = runToEnd(recheck);
        QVERIFY(r.completed);
        QVERIFY(r.deleted.contains(gone));
        QVERIFY(r.deleted.contains(changed));
        QCOMPARE(d.nodeCount(SetAll), 7);
        QVERIFY(!d.nodeByPath(a[0]));
        QCOMPARE(recheck.progVal(), recheck.progRange());
        // The pairs of the untouched pictures stay; the three alike pair.
        const QSet<QString> touched{"a_a.png", "a_b.png", "b_a.png", "b_b.png"};
        QSet<QString> expected;
        for (const QString &p : before)
            if (!touched.contains(p.section('|', 0, 0)) && !touched.contains(p.section('|', 1, 1)))
                expected << p;
        for (const QString x : {"a_b.png", "b_a.png", "b_b.png"})
            for (const QString y : {"a_b.png", "b_a.png", "b_b.png"})
                if (x < y)
                    expected << x + "|" + y;
        QCOMPARE(pairsOf(d), expected);
    }

    // A folder recheck: a vanished folder and an emptied one leave, a folder
    // with a new image is re-read and paired again.
    void recheckFolders()
    {
        QTemporaryDir own;
        for (const char *f : {"p", "q", "r", "s"}) {
            QDir().mkpath(own.path() + "/" + f);
            QVERIFY(ImageFamilies::basePicture(5, 80, 60).save(own.path() + "/" + f + "/1.png"));
        }
        DataColorDirFull d;
        ColorSearchMaster search(&d, {own.path()}, false);
        QVERIFY(runToEnd(search).completed);
        QCOMPARE(d.edgeCount(SetAll), 6);
        QVERIFY(QDir(own.path() + "/p").removeRecursively());
        QVERIFY(QFile::remove(own.path() + "/q/1.png"));
        QVERIFY(ImageFamilies::basePicture(6, 80, 60).save(own.path() + "/r/2.png"));
        ThreadColorDirFullReNode recheck(&d, {}, 0);
        const Run r = runToEnd(recheck);
        QCOMPARE(r.deleted.size(), 3);
        QCOMPARE(d.nodeCount(SetAll), 2);
        QCOMPARE(pairsOf(d), QSet<QString>{"r|s"});
        QCOMPARE(d.pairText(d.edgeList(SetAll).first()), QByteArray("1.00/0.50"));
    }

    // A rebuild of the whole collection gives the search's pairs back; a
    // rebuild of a pair whose item vanished removes the item.
    void rebuild()
    {
        DataColorFile d;
        ThreadColorFile search(&d, {files + "/even"}, false);
        QVERIFY(runToEnd(search).completed);
        const QSet<QString> found = pairsOf(d);
        QCOMPARE(found.size(), 12);
        for (Edge *e : d.edgeList(SetAll)) {
            QList<Node *> two;
            d.edgeNodes(e, two);
            QVERIFY(d.removeEdgeBetween(two[0], two[1]));
        }
        QCOMPARE(d.edgeCount(SetAll), 0);
        ThreadColorReEdge all(&d, {}, 0);
        Run r = runToEnd(all);
        QVERIFY(r.completed);
        QCOMPARE(pairsOf(d), found);
        QCOMPARE(r.newEdges, 12);

        // Rebuilt again: every pair is rechecked and reported unchanged.
        ThreadColorReEdge again(&d, {}, 0);
        r = runToEnd(again);
        QCOMPARE(r.updatedEdges, 12);
        QCOMPARE(r.newEdges, 0);
        QCOMPARE(pairsOf(d), found);
    }

    void rebuildSelectedWithVanishedItem()
    {
        QTemporaryDir own;
        const QStringList a = ImageFamilies::writeFamily(own.path(), "a", 21, 120, 90, "png");
        DataColorFile d;
        ThreadColorFile search(&d, {own.path()}, false);
        QVERIFY(runToEnd(search).completed);
        Node *vanishing = d.nodeByPath(a[2]);
        QList<Edge *> chosen;
        for (Edge *e : d.edgeList(SetAll)) {
            QList<Node *> two;
            d.edgeNodes(e, two);
            if (two.contains(vanishing))
                chosen << e;
        }
        QCOMPARE(chosen.size(), 3);
        QVERIFY(QFile::remove(a[2]));
        ThreadColorReEdge re(&d, chosen, 0);
        const Run r = runToEnd(re);
        QVERIFY(r.completed);
        QCOMPARE(r.deleted, QList<Node *>{vanishing});
        QCOMPARE(d.nodeCount(SetAll), 3);
        QCOMPARE(d.edgeCount(SetAll), 3);
        // Three pairs settled, and the end marker (nothing was compared).
        QCOMPARE(re.progVal(), 4);
    }

    // Nothing to rebuild: the end marker alone counts, after the start index.
    void rebuildEmpty()
    {
        DataColorFile d;
        ThreadColorReEdge re(&d, {}, 2);
        QVERIFY(runToEnd(re).completed);
        QCOMPARE(re.progRange(), 0);
        QCOMPARE(re.progVal(), 3);
    }
};

QTEST_GUILESS_MAIN(TestColorSearch)
#include "test_colorsearch.moc"
