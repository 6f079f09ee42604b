// Cost of the collection base: fills a collection with 200,000 byte items and
// 1,000,000 pairs, then looks them up. Prints the time per filing and per
// lookup, each beside a bare reference (the same pointers in a plain QList and
// QMultiMap, as a collection without membership indexes would keep them),
// and the memory per item and per pair from the peak resident set.
#include "core/Data.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"
#include "platform/ProcessInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMultiMap>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace {

// The numbers fix the density: 1,000,000 pairs have 2,000,000 ends, so an item takes part in about
// 10 pairs on average. kLookups must not exceed kPairs, since lookup i reuses entry i of the
// pairs.
constexpr int kItems = 200000;
constexpr int kPairs = 1000000;
constexpr int kLookups = 200000;

class BenchCollection : public Data
{
public:
    // Clearing here, not in a base destructor, means any virtual call made on the way still
    // reaches this class's overrides.
    ~BenchCollection() override
    {
        clearData();
        freeRetired();
    }
    // Both overrides are stubs that find nothing, because main makes the pairs itself and hands
    // them to addEdge.
    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }

    // Puts an item straight into the S list and the path map. Both change under one lock, so a
    // thread holding the mutex can't see the item in one and miss it in the other.
    void file(Node *n)
    {
        QMutexLocker lock(&mutex);
        sNs.append(n);
        mPathNode.insert(n->strPath, n);
    }
};
KIVO_REGISTER_DATA_MODE(BenchCollection, 1);

// A peak never falls, so the difference of two readings shows only growth beyond the earlier high
// mark.
qint64 peakRss()
{
    return qint64(Platform::processMemoryCounters().peakWorkingSetSize);
}

// Reads the timer at the moment of the call, so it has to come directly after the measured loop.
double nsPer(const QElapsedTimer &t, qint64 count)
{
    return double(t.nsecsElapsed()) / double(count);
}

// A refNs of 0 means there is no reference and drops that column. Otherwise the ratio is cost over
// reference: 300 ns against 200 ns prints 1.50.
void row(const char *what, double ns, double refNs)
{
    if (refNs > 0)
        std::printf("%-24s %9.1f ns  (reference %7.1f ns, ratio %5.2f)\n", what, ns, refNs,
                    ns / refNs);
    else
        std::printf("%-24s %9.1f ns\n", what, ns);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The fixed seed repeats the same pairs on each run. The ends are drawn before the first
    // memory reading, which keeps their storage out of the per-item figure.
    QRandomGenerator rng(20240601);
    std::vector<std::pair<int, int>> ends(kPairs);
    for (auto &p : ends) {
        p.first = int(rng.bounded(kItems));
        p.second = int(rng.bounded(kItems));
    }

    const qint64 rss0 = peakRss();
    BenchCollection d;
    std::vector<Node *> nodes;
    nodes.reserve(kItems);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kItems; ++i) {
        // The low byte of i fills the digest and the next byte goes in front: i = 300 gives 1
        // followed by fifteen bytes of 44. Digests therefore repeat after 65,536 items, while the
        // paths stay unique.
        QByteArray md5(16, char(i));
        md5[0] = char(i >> 8);
        Node *n = new NodeBinFile(d.newNodeId(), QStringLiteral("/photos/%1/%2.jpg").arg(i / 1000).arg(i),
                                  md5, 1);
        d.file(n);
        nodes.push_back(n);
    }
    const double itemNs = nsPer(t, kItems);
    const qint64 rss1 = peakRss();

    t.restart();
    for (const auto &p : ends)
        d.addEdge(nodes[size_t(p.first)], nodes[size_t(p.second)],
                  new Edge(d.newEdgeId(), QByteArray("1:1"), 1));
    const double pairNs = nsPer(t, kPairs);
    // Taken before the reference containers exist, so that their memory isn't charged to the
    // pairs.
    const qint64 rss2 = peakRss();

    // Reference: the bare containers, without the membership indexes.
    double refPairNs = 0;
    double refValuesNs = 0;
    {
        QList<Edge *> list;
        QMultiMap<Node *, Edge *> map;
        // The edges are built before the timer restarts, so the reference times only the container
        // inserts, whereas the addEdge loop also pays for allocating each Edge.
        std::vector<Edge> edges(kPairs);
        t.restart();
        for (int i = 0; i < kPairs; ++i) {
            list.append(&edges[size_t(i)]);
            map.insert(nodes[size_t(ends[size_t(i)].first)], &edges[size_t(i)]);
            map.insert(nodes[size_t(ends[size_t(i)].second)], &edges[size_t(i)]);
        }
        refPairNs = nsPer(t, kPairs);
        qsizetype sum = 0;
        t.restart();
        for (int i = 0; i < kLookups; ++i)
            sum += map.values(nodes[size_t(ends[size_t(i)].first)]).size();
        refValuesNs = nsPer(t, kLookups);
        // A sum of sizes can't be negative; the test just uses the result, so the loop can't be
        // dropped as dead code.
        if (sum < 0)
            std::printf("%lld\n", qint64(sum));
    }

    // Collects the results of all the lookups below and is printed at the end, which keeps those
    // loops from being optimised away.
    qint64 found = 0;
    t.restart();
    for (int i = 0; i < kLookups; ++i)
        found += d.edgeBetween(nodes[size_t(ends[size_t(i)].first)], nodes[size_t(ends[size_t(i)].second)],
                               SetAll) != nullptr;
    const double betweenNs = nsPer(t, kLookups);

    t.restart();
    for (int i = 0; i < kLookups; ++i)
        found += d.containsNode(nodes[size_t(ends[size_t(i)].first)], SetAll);
    const double containsNs = nsPer(t, kLookups);

    // Fetched before the restart, so building the list isn't part of the containsEdge time. The
    // edgeNodes loop reads the same list.
    const QList<Edge *> pairs = d.edgeList(SetAll);
    t.restart();
    for (int i = 0; i < kLookups; ++i)
        found += d.containsEdge(pairs.at(i), SetAll);
    const double containsEdgeNs = nsPer(t, kLookups);

    QList<Node *> out;
    t.restart();
    for (int i = 0; i < kLookups; ++i) {
        d.edgeNodes(pairs.at(i), out);
        found += out.size();
    }
    const double edgeNodesNs = nsPer(t, kLookups);

    t.restart();
    for (int i = 0; i < kLookups; ++i)
        found += d.neighbourNodes(nodes[size_t(ends[size_t(i)].first)], SetAll).size();
    const double neighboursNs = nsPer(t, kLookups);

    t.restart();
    for (int i = 0; i < kLookups; ++i)
        found += d.nodeByPath(nodes[size_t(ends[size_t(i)].first)]->strPath) != nullptr;
    const double byPathNs = nsPer(t, kLookups);

    std::printf("collection base: %d byte items, %d pairs (%lld pairs filed, %lld found)\n", kItems,
                kPairs, qint64(d.edgeCount(SetAll)), found);
    row("file an item", itemNs, 0);
    row("file a pair (addEdge)", pairNs, refPairNs);
    // Compared with QMultiMap::values, as a bare map would have to fetch a node's edges to answer
    // this; neighbourNodes gets the same reference.
    row("edgeBetween", betweenNs, refValuesNs);
    row("containsNode", containsNs, 0);
    row("containsEdge", containsEdgeNs, 0);
    row("edgeNodes", edgeNodesNs, 0);
    row("neighbourNodes", neighboursNs, refValuesNs);
    row("nodeByPath", byPathNs, 0);
    std::printf("memory per item: %.1f bytes, per pair: %.1f bytes (peak RSS %.1f MiB)\n",
                double(rss1 - rss0) / kItems, double(rss2 - rss1) / kPairs,
                double(peakRss()) / 1048576.0);
    return 0;
}
