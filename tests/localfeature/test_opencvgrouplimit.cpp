// The group pairs of the pair rebuild and of the item recheck: there two
// groups make or keep a pair when the intersection sum over the smaller group
// (r2) reaches VIEW_SIM_VAL_LIMIT_EDGE; neither the matched share (r1) that
// the search goes by nor the sum over the larger group (r3) decides. The
// limit is placed against the fixture's own r2 and r3: just above r2, at r2
// exactly, and between r3 and r2 (groups of 2 and 4 images, so r3 < r2).
#include "OpenCVFixture.h"

#include "core/Edge.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/OpenCVPairParts.h"
#include "localfeature/ThreadOpenCVReEdge.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "pipeline/ItemContent.h"
#include "support/ImageFamilies.h"
#include "support/MasterRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace OpenCVFixture;

namespace {

// Where the limit stands against the pair's r2 and r3.
enum LimitAt { JustAboveR2, AtR2, BetweenR3AndR2 };

float limitFor(LimitAt at, float r2, float r3)
{
    switch (at) {
    case JustAboveR2: return std::nextafter(r2, 2.0f);
    case AtR2: return r2;
    case BetweenR3AndR2: return (r2 + r3) / 2;
    }
    return r2;
}

// A float limit survives the double setting exactly, so "at r2" is exact.
void useLimit(float limit)
{
    IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, double(limit));
}

const struct
{
    const char *name;
    LimitAt at;
    bool reached; // r2 reaches the limit
} kLimits[] = {{"limit just above r2", JustAboveR2, false},
               {"limit at r2", AtR2, true},
               {"limit between r3 and r2", BetweenR3AndR2, true}};

void addLimitRows(const char *fixture, const QList<FeatureOpenCV> &small, const QList<FeatureOpenCV> &large)
{
    for (bool stored : {false, true}) {
        for (const auto &l : kLimits) {
            QTest::addRow("%s, %s, %s", fixture, stored ? "stored pair" : "no pair", l.name)
                << small << large << int(l.at) << stored << l.reached;
        }
    }
}

void addLimitColumns()
{
    QTest::addColumn<QList<FeatureOpenCV>>("small");
    QTest::addColumn<QList<FeatureOpenCV>>("large");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("reached");
}

// A text no comparison of the fixtures gives: a stored pair always takes a
// new one.
const QByteArray kStale("0.00/0.00/0.00");

// The pair after a run: a stored one stays and takes the new text, the view
// keeping its row only when r2 reached the limit; without one, a pair is
// made exactly when r2 reached it.
void expectPair(const Run &r, Edge *e, const QByteArray &text, bool stored, bool reached)
{
    if (stored) {
        QVERIFY(e);
        QCOMPARE(e->baValue, text);
        QCOMPARE(r.newEdges, 0);
        QCOMPARE(r.updatedEdges, reached ? 1 : 0);
        QCOMPARE(r.updatedViews, reached ? 0 : 1);
    } else {
        QCOMPARE(e != nullptr, reached);
        if (e)
            QCOMPARE(e->baValue, text);
        QCOMPARE(r.newEdges, reached ? 1 : 0);
        QCOMPARE(r.updatedViews, 0);
    }
}

std::unique_ptr<DataOpenCVGroup> fastGroups()
{
    auto d = std::make_unique<DataOpenCVGroup>();
    auto *config = new ImgFeatureOpenCV();
    config->selectDetector(2); // FAST
    d->setImgFeature(config);
    return d;
}

} // namespace

class TestOpenCVGroupLimit : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

    // A group of the histograms given, named for files that need not exist,
    // at a folder that does (a rebuild drops items whose folder is gone).
    Node *folderGroup(int id, const QString &name, const QList<FeatureOpenCV> &features)
    {
        const QString path = tmp.path() + "/" + name;
        QDir().mkpath(path);
        return new NodeOpenCVGroup(id, path, namesFor(features.size()), features, 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // g: two pictures; h: four, one of them the same file as one of g's,
        // one a crop of g's other picture, two unrelated.
        const QString pictures = tmp.path() + "/pictures";
        for (int f = 0; f < 3; ++f)
            QCOMPARE(ImageFamilies::writeFamilyWithCrop(pictures, QString("f%1").arg(f), 300 + f, 320, 240, "png")
                         .size(),
                     5);
        const struct
        {
            const char *group;
            const char *picture;
        } members[] = {{"g", "f0_a"}, {"g", "f1_a"}, {"h", "f0_a"}, {"h", "f1_e"}, {"h", "f2_a"}, {"h", "f2_d"}};
        for (const auto &m : members) {
            QDir().mkpath(tmp.path() + "/real/" + m.group);
            QVERIFY(QFile::copy(pictures + "/" + m.picture + ".png",
                                tmp.path() + "/real/" + m.group + "/" + m.picture + ".png"));
        }
    }

    void init() { useSettings(); }

    // Full rebuild: a bucket pair is made when r2 reaches the limit, also
    // when no image pair matches (r1 = 0: the search would not pair them);
    // a stored pair takes its new text and stays, the view told to drop it
    // (sig_updateEdgeView) when r2 is below the limit.
    void rebuildDecidesByR2_data()
    {
        addLimitColumns();
        const FeatureOpenCV half = hist({{3, 0.5f}, {4, 0.5f}});
        const FeatureOpenCV quarter = hist({{3, 0.25f}, {6, 0.75f}});
        // Greedy matches 1.0 and 0.25: r1 0.5, r2 0.625, r3 0.3125.
        addLimitRows("one match", {image(1), half}, {image(1), quarter, image(7), image(8)});
        // Greedy matches 0.75 and 0.25: r1 0, r2 0.5, r3 0.25.
        addLimitRows("no match", {image(1), half}, {hist({{1, 0.75f}, {2, 0.25f}}), quarter, image(7), image(8)});
    }
    void rebuildDecidesByR2()
    {
        QFETCH(QList<FeatureOpenCV>, small);
        QFETCH(QList<FeatureOpenCV>, large);
        QFETCH(int, at);
        QFETCH(bool, stored);
        QFETCH(bool, reached);
        DataOpenCVGroup d;
        Node *a = folderGroup(1, "a", small);
        Node *b = folderGroup(2, "b", large);
        QVERIFY(d.addNode(a, SetS));
        QVERIFY(d.addNode(b, SetS));
        float r1 = -1, r2 = -1, r3 = -1;
        const QByteArray text = d.groupSimilarityLocked(a, b, &r1, &r2, &r3);
        QVERIFY2(r3 < r2, text.constData());
        QVERIFY(text != kStale);
        useLimit(limitFor(LimitAt(at), r2, r3));
        if (stored)
            d.addEdge(a, b, new Edge(d.newEdgeId(), kStale, 1));

        ThreadOpenCVReEdge re(&d, {}, 0);
        const Run r = runToEnd(re);
        QVERIFY(r.completed);
        QVERIFY(r.deleted.isEmpty());
        // A rebuild never deletes a pair.
        expectPair(r, d.edgeBetween(a, b, SetAll), text, stored, reached);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d.edgeCount(SetAll), stored || reached ? 1 : 0);
    }

    // Recheck with repair of a group whose pictures changed on disk: it is
    // compared with its candidate anew; without a stored pair one is made
    // when r2 reaches the limit; a stored pair (the groups share a picture,
    // so it stays filed) takes the new text, and the view keeps its row
    // (sig_updateEdge) only when r2 reaches the limit.
    void recheckDecidesByR2_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("reached");
        for (bool stored : {false, true}) {
            for (const auto &l : kLimits)
                QTest::addRow("%s, %s", stored ? "stored pair" : "no pair", l.name) << int(l.at) << stored << l.reached;
        }
    }
    void recheckDecidesByR2()
    {
        QFETCH(int, at);
        QFETCH(bool, stored);
        QFETCH(bool, reached);
        const QString gPath = tmp.path() + "/real/g", hPath = tmp.path() + "/real/h";

        // What the recheck reads of both folders, and their similarity in
        // the collection's own comparison (either order gives the same).
        std::unique_ptr<DataOpenCVGroup> d = fastGroups();
        const std::unique_ptr<ItemContent> content = openCVContentFor(d.get(), OpenCVKind::Group);
        QVERIFY(content);
        const std::unique_ptr<Node> gNow = content->read(gPath, content->filesNow(gPath), true);
        const std::unique_ptr<Node> hNow = content->read(hPath, content->filesNow(hPath), true);
        QVERIFY(gNow && hNow);
        auto groupOf = [](int id, const Node &read) {
            const auto &g = static_cast<const NodeOpenCVGroup &>(read);
            return new NodeOpenCVGroup(id, g.strPath, g.lFileNames, g.lFeatures, 1);
        };
        float r1 = -1, r2 = -1, r3 = -1;
        QByteArray text;
        {
            std::unique_ptr<DataOpenCVGroup> scratch = fastGroups();
            Node *g = groupOf(1, *gNow), *h = groupOf(2, *hNow);
            QVERIFY(scratch->addNode(g, SetS));
            QVERIFY(scratch->addNode(h, SetS));
            float back1 = -1, back2 = -1, back3 = -1;
            text = scratch->groupSimilarityLocked(g, h, &r1, &r2, &r3);
            QCOMPARE(scratch->groupSimilarityLocked(h, g, &back1, &back2, &back3), text);
            QCOMPARE(back2, r2);
            QCOMPARE(back3, r3);
        }
        qInfo("g|h: %s", text.constData());
        QVERIFY2(r1 > 0 && r3 < r2, text.constData());
        QVERIFY(text != kStale);
        useLimit(limitFor(LimitAt(at), r2, r3));

        // g as it was before its pictures changed: unlike anything of h.
        auto *g = static_cast<NodeOpenCVGroup *>(groupOf(1, *gNow));
        g->lFeatures = images({900001, 900002});
        Node *h = groupOf(2, *hNow);
        QVERIFY(d->addNode(g, SetS));
        QVERIFY(d->addNode(h, SetS));
        if (stored)
            d->addEdge(g, h, new Edge(d->newEdgeId(), kStale, 1));

        ThreadOpenCVGroupReNode re(d.get(), {g}, 0, true);
        const Run r = runToEnd(re);
        QVERIFY(r.completed);
        QVERIFY(r.deleted.isEmpty());
        NodeOpenCVGroup gAfter;
        static_cast<const Data &>(*d).copyNode(g, &gAfter);
        QVERIFY(gAfter.lFeatures.size() == 2 && gAfter.lFeatures.first() != image(900001));
        // The groups share a picture: a stored pair stays filed.
        expectPair(r, d->edgeBetween(g, h, SetAll), text, stored, reached);
    }
};

QTEST_MAIN(TestOpenCVGroupLimit)
#include "test_opencvgrouplimit.moc"
