// The colour KD-tree against a brute-force intersection over the same items
// in the same run.
//
//   bench_colortree [items] [brute-force queries]
//
// The items (default 50,000) are colour fingerprints of generated pictures:
// scenes of coloured shapes on a background, each drawn in four variants
// (shapes moved a little, colours shifted), so that similar pairs exist as
// they do among photos. Pictures are 32 x 32 pixels, fingerprinted with the
// default grid and colour step (4 x 4 cells, step 32).
//
// Printed: filing and querying times at 5,000, 20,000 and the full count
// (per item, and against n log n scaled from the smallest run); queries per
// second of the tree and of the brute force and their ratio; candidates per
// query; the share of the brute-force pairs at or above
// VIEW_SIM_VAL_LIMIT_EDGE that the candidates contain (a pair counts when
// either item has the other among its candidates, as the pair stage asks
// from both sides); intersections per second.
#include "app/IniMng.h"
#include "color/DataColorFile.h"
#include "core/NodeColorFile.h"
#include "features/ImgFeatureColor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Shape
{
    bool ellipse;
    QRect rect;
    QColor colour;
};

struct Scene
{
    QColor background;
    QColor gradient;
    std::vector<Shape> shapes;
};

QColor jitter(const QColor &c, std::mt19937 &rng, int by)
{
    std::uniform_int_distribution<int> d(-by, by);
    return QColor(qBound(0, c.red() + d(rng), 255), qBound(0, c.green() + d(rng), 255),
                  qBound(0, c.blue() + d(rng), 255));
}

Scene makeScene(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> count(2, 6);
    std::uniform_int_distribution<int> pos(-4, 28);
    std::uniform_int_distribution<int> size(4, 20);
    auto colour = [&] { return QColor(channel(rng), channel(rng), channel(rng)); };
    Scene s;
    s.background = colour();
    s.gradient = colour();
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
        s.shapes.push_back({bool(channel(rng) & 1), QRect(pos(rng), pos(rng), size(rng), size(rng)), colour()});
    return s;
}

QImage draw(const Scene &s, std::mt19937 &rng, bool variant)
{
    QImage img(32, 32, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 32, 32);
    g.setColorAt(0, variant ? jitter(s.background, rng, 12) : s.background);
    g.setColorAt(1, variant ? jitter(s.gradient, rng, 12) : s.gradient);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    std::uniform_int_distribution<int> move(-2, 2);
    for (const Shape &shape : s.shapes) {
        QRect r = shape.rect;
        QColor c = shape.colour;
        if (variant) {
            r.translate(move(rng), move(rng));
            c = jitter(c, rng, 12);
        }
        p.setBrush(c);
        if (shape.ellipse)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    return img;
}

std::vector<FeatureColor> makeFeatures(int n)
{
    std::mt19937 rng(20261215);
    std::vector<FeatureColor> out;
    out.reserve(size_t(n));
    Scene scene;
    for (int i = 0; i < n; ++i) {
        if (i % 4 == 0)
            scene = makeScene(rng);
        ImgFeatureColor counter;
        counter.build(draw(scene, rng, i % 4 != 0), 4, 4, 32);
        FeatureColor f;
        counter.toFeature(&f, 32);
        out.push_back(f);
    }
    return out;
}

struct Filed
{
    DataColorFile data;
    std::vector<Node *> items;
    double fileSeconds = 0;
};

void fileAll(Filed &filed, const std::vector<FeatureColor> &features, int n)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        auto *item = new NodeColorFile(filed.data.newNodeId(), QStringLiteral("/bench/%1.png").arg(i),
                                       features[size_t(i)], 1);
        filed.data.addNode(item, SetS);
        filed.items.push_back(item);
    }
    filed.fileSeconds = t.nsecsElapsed() / 1e9;
}

double queryAll(Filed &filed, std::vector<QList<Node *>> *out)
{
    QList<Node *> cand;
    QElapsedTimer t;
    t.start();
    for (Node *item : filed.items) {
        filed.data.candidateNodes(item, cand);
        if (out)
            out->push_back(cand);
    }
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    IniMng::instance(); // defaults: bucket size 10, NE_MAX 10, edge limit 0.7
    const int total = argc > 1 ? qMax(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 50000;
    const int bruteQueries = argc > 2 ? qMax(10, QString::fromLocal8Bit(argv[2]).toInt()) : 1000;
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));

    QElapsedTimer t;
    t.start();
    const std::vector<FeatureColor> features = makeFeatures(total);
    double entries = 0;
    for (const FeatureColor &f : features)
        entries += double(f.mHist.size());
    std::printf("items: %d from %d scenes, %.1f entries per histogram, made in %.1f s\n", total,
                (total + 3) / 4, entries / total, t.nsecsElapsed() / 1e9);
    std::printf("bucket size %d, NE_MAX %d, VIEW_SIM_VAL_LIMIT_EDGE %.2f\n",
                IniMng::getInt(KDTREE_NLEAF) > 0 ? IniMng::getInt(KDTREE_NLEAF) : 10,
                IniMng::getInt(NE_MAX), double(limit));

    // Growth: filing and querying against n log n.
    std::printf("\n%8s %12s %12s %12s %12s %10s\n", "n", "file us/it", "query us/it", "file/nlogn",
                "query/nlogn", "buckets");
    double fileBase = 0, queryBase = 0;
    std::vector<QList<Node *>> candidates;
    double treeQuerySeconds = 0;
    std::unique_ptr<Filed> last;
    for (int n : {5000, 20000, total}) {
        if (n > total)
            continue;
        auto filed = std::make_unique<Filed>();
        fileAll(*filed, features, n);
        const bool full = n == total;
        if (full)
            candidates.reserve(size_t(n));
        const double query = queryAll(*filed, nullptr);
        if (full)
            queryAll(*filed, &candidates); // kept for the recall, not timed
        const double nlogn = n * std::log2(double(n));
        if (fileBase == 0) {
            fileBase = filed->fileSeconds / nlogn;
            queryBase = query / nlogn;
        }
        std::printf("%8d %12.2f %12.2f %12.2f %12.2f %10d\n", n, filed->fileSeconds * 1e6 / n, query * 1e6 / n,
                    filed->fileSeconds / nlogn / fileBase, query / nlogn / queryBase, filed->data.countBuckets());
        if (full) {
            treeQuerySeconds = query;
            last = std::move(filed);
        } else {
            filed->data.clearCollection();
            filed->data.freeRetired();
        }
    }

    // Candidates per query, cut to NE_MAX and as the bucket gives them.
    double cut = 0, bucket = 0;
    QList<Node *> whole;
    for (size_t i = 0; i < last->items.size(); ++i) {
        cut += double(candidates[i].size());
        last->data.tree().search(last->items[i], whole, 1, nullptr);
        bucket += double(whole.size());
    }
    std::printf("\ncandidates per query: %.2f (cut to NE_MAX), %.2f (whole bucket)\n", cut / total,
                bucket / total);

    // Brute force over every item for a sample of queries.
    const int step = qMax(1, total / bruteQueries);
    std::vector<int> queries;
    for (int q = 0; q < total && int(queries.size()) < bruteQueries; q += step)
        queries.push_back(q);
    std::vector<std::vector<int>> similar(queries.size());
    t.restart();
    for (size_t k = 0; k < queries.size(); ++k) {
        const FeatureColor &a = features[size_t(queries[k])];
        for (int j = 0; j < total; ++j) {
            if (j != queries[k] && std::min(1.0f, a.similarity(&features[size_t(j)])) >= limit)
                similar[k].push_back(j);
        }
    }
    const double bruteSeconds = t.nsecsElapsed() / 1e9;
    const double bruteQps = queries.size() / bruteSeconds;
    const double treeQps = total / treeQuerySeconds;
    std::printf("queries per second: tree %.0f, brute force %.1f, speed-up %.0f x\n", treeQps, bruteQps,
                treeQps / bruteQps);

    // Recall of the brute-force pairs at or above the limit.
    auto holds = [&](int from, int to) {
        return candidates[size_t(from)].contains(last->items[size_t(to)]);
    };
    qint64 pairs = 0, found = 0;
    for (size_t k = 0; k < queries.size(); ++k) {
        for (int j : similar[k]) {
            ++pairs;
            if (holds(queries[k], j) || holds(j, queries[k]))
                ++found;
        }
    }
    std::printf("brute-force pairs >= %.2f from %zu queries: %lld, in the candidates: %lld (%.1f %%)\n",
                double(limit), queries.size(), pairs, found, pairs ? 100.0 * found / pairs : 0.0);

    // The hot loop alone.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, total - 1);
    const int rounds = 5000000;
    std::vector<std::pair<int, int>> pickPairs(1 << 16);
    for (auto &p : pickPairs)
        p = {pick(rng), pick(rng)};
    float sink = 0;
    t.restart();
    for (int i = 0; i < rounds; ++i) {
        const auto &p = pickPairs[size_t(i) & 0xffff];
        sink += features[size_t(p.first)].similarity(&features[size_t(p.second)]);
    }
    const double loop = t.nsecsElapsed() / 1e9;
    std::printf("intersections per second: %.2f million (%.1f entries per histogram, checksum %.1f)\n",
                rounds / loop / 1e6, entries / total, double(sink));

    last->data.clearCollection();
    last->data.freeRetired();
    return 0;
}
