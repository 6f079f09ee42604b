#pragma once
// A KD-tree over sparse histograms: items are sorted into small buckets by
// their histograms, and the items that share a bucket are each other's
// candidates. A histogram is a vector over all int keys; a key its map lacks
// has the value 0.
//
// The tree is built incrementally. A bucket that grows beyond nMaxLeaf is
// split once, at the key whose values vary most among its leaves (variance
// with divisor n, lowest key on ties), at the midpoint that separates the two
// sides best (score (n-k)*k*(meanLow-meanHigh)^2, lowest midpoint on ties). A
// bucket whose leaves no key or midpoint separates becomes KDT_BUCKET_FIXED:
// it never splits and takes any number of leaves. Split nodes and fixed
// buckets are final; removals never merge anything.
//
// One implementation for every family; the Policy says what a leaf holds and
// where its histogram comes from:
//   Key      the indexed item (never owned, never dereferenced here)
//   Payload  what a leaf keeps beside its key (nothing, or its own histogram)
//   Source   what fetch reads through (the collection), passed by the caller
//   Hist     the histogram class (a Feature with mHist)
//   static Hist fetch(Key, const Payload &, Source)
//   static constexpr int kNoDim             nDim of a bucket no key separates
//   static constexpr bool kEmptyOutOfValues empty histograms enter no split
//                                           threshold (still counted in n)
//
// Locks: contains, reset, insertLeaf, relocate, remove, removeLeafIf and
// search take the tree's non-recursive mutex; split, searchUnlocked and the
// bucket listings run under the caller's hold (or while nothing changes the
// tree). Lock order: the collection's own mutex, then this mutex, then the
// collection's base mutex, which fetch takes. fetch is called at most once per
// leaf and split: the caller's locks keep the histograms as they are meanwhile.
#include "app/IniMng.h"

#include <QList>
#include <QMultiHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

enum KdElemType { KDT_ELEM = 0, KDT_SPLIT = 1, KDT_BUCKET = 2, KDT_BUCKET_FIXED = 3, KDT_LEAF = 4 };

template <class Policy>
class KDTree
{
public:
    using Key = typename Policy::Key;
    using Payload = typename Policy::Payload;
    using Source = typename Policy::Source;
    using Hist = typename Policy::Hist;

    class Branch;

    class Elem
    {
    public:
        // Attached at the end of the parent's children when a parent is given.
        explicit Elem(Branch *parent) : pParent(parent), nType(KDT_ELEM)
        {
            if (parent && !parent->lChild.contains(this))
                parent->lChild.append(this);
        }
        virtual ~Elem() = default;
        Elem(const Elem &) = delete;
        Elem &operator=(const Elem &) = delete;

        // Leaves the old parent (first occurrence) and joins the new one at
        // the end of its children; null only detaches.
        virtual void setParent(Branch *parent)
        {
            if (pParent)
                pParent->lChild.removeOne(this);
            pParent = parent;
            if (parent && !parent->lChild.contains(this))
                parent->lChild.append(this);
        }

        Branch *pParent;
        int nType;
    };

    // A split node (two children, low side first) or a bucket of leaves.
    class Branch : public Elem
    {
    public:
        explicit Branch(Branch *parent) : Elem(parent) { this->nType = KDT_BUCKET; }
        // Children go first, taken from the front one by one.
        ~Branch() override
        {
            while (!lChild.isEmpty())
                delete lChild.takeFirst();
        }
        bool isBucket() const { return this->nType == KDT_BUCKET || this->nType == KDT_BUCKET_FIXED; }

        int nDim = -1;
        float fThreshold = 0;
        bool bLow = true;
        QList<Elem *> lChild;
    };

    class Leaf : public Elem
    {
    public:
        Leaf(Key key, const Payload &payload, Branch *parent)
            : Elem(parent), pNode(key), payload(payload)
        {
            this->nType = KDT_LEAF;
        }

        Key pNode;
        Payload payload;
    };

    // Pairs of leaves already reported, each once under (lower, higher) address.
    using PairRecord = QMultiHash<const Leaf *, const Leaf *>;

    explicit KDTree(int maxLeaves) : nMaxLeaf(maxLeaves) { reset(); }
    ~KDTree() { delete pRoot; }
    KDTree(const KDTree &) = delete;
    KDTree &operator=(const KDTree &) = delete;

    // One empty root bucket; KDTREE_NLEAF, when above 0, becomes the bucket size.
    void reset()
    {
        QMutexLocker lock(&mutex);
        delete pRoot;
        pRoot = new Branch(nullptr);
        hNodeLeaf.clear();
        const int size = IniMng::getInt(KDTREE_NLEAF);
        if (size > 0)
            nMaxLeaf = size;
    }

    bool contains(Key key) const
    {
        QMutexLocker lock(&mutex);
        return hNodeLeaf.contains(key);
    }

    // Files one more leaf for the key in the bucket its histogram reaches,
    // and splits that bucket once when it has grown too big.
    void insertLeaf(Key key, const Payload &payload, Source source)
    {
        QMutexLocker lock(&mutex);
        auto *leaf = new Leaf(key, payload, nullptr);
        hNodeLeaf.insert(key, leaf);
        Branch *bucket = descend(Policy::fetch(key, payload, source));
        leaf->setParent(bucket);
        split(bucket, source);
    }

    // Descends again with each leaf's current histogram: -1 when the key has
    // no leaves, else 1 when some leaf reached another bucket, 0 when none
    // did. A leaf moves into the bucket it reached, which is then split once
    // as an insert would, so the next query sees the neighbours of the
    // histogram the key has now, as a fresh insert of it would.
    int relocate(Key key, Source source)
    {
        QMutexLocker lock(&mutex);
        const QList<Leaf *> leaves = hNodeLeaf.values(key);
        if (leaves.isEmpty())
            return -1;
        int result = 0;
        for (Leaf *leaf : leaves) {
            Branch *bucket = descend(Policy::fetch(key, leaf->payload, source));
            if (leaf->pParent == bucket)
                continue;
            result = 1;
            leaf->setParent(bucket);
            split(bucket, source);
        }
        return result;
    }

    // Every leaf of the key goes; emptied buckets stay.
    void remove(Key key)
    {
        QMutexLocker lock(&mutex);
        const QList<Leaf *> leaves = hNodeLeaf.values(key);
        for (Leaf *leaf : leaves)
            dropLeaf(leaf);
    }

    // The key's first leaf (newest first) that the test accepts goes; false
    // when none does.
    template <class Test>
    bool removeLeafIf(Key key, Test test)
    {
        QMutexLocker lock(&mutex);
        const QList<Leaf *> leaves = hNodeLeaf.values(key);
        for (Leaf *leaf : leaves) {
            if (test(leaf->payload)) {
                dropLeaf(leaf);
                return true;
            }
        }
        return false;
    }

    template <class Test>
    bool anyLeafOf(Key key, Test test) const
    {
        QMutexLocker lock(&mutex);
        const QList<Leaf *> leaves = hNodeLeaf.values(key);
        return std::any_of(leaves.cbegin(), leaves.cend(), [&](const Leaf *l) { return test(l->payload); });
    }

    void search(Key key, QList<Key> &out, int levels, PairRecord *pairs) const
    {
        QMutexLocker lock(&mutex);
        searchUnlocked(key, out, levels, pairs);
    }

    // The candidate query: for each leaf g of the key (newest first), the
    // leaves under the ancestor `levels` steps above g (the root when the
    // tree is shallower; g itself for levels <= 0, which yields nothing),
    // breadth-first with the high side before the low side, buckets in their
    // order. Each other leaf is reported once per call, and not at all when
    // the pair record (kept by the caller across calls) holds the pair.
    // out receives the keys, one per reported leaf.
    void searchUnlocked(Key key, QList<Key> &out, int levels, PairRecord *pairs) const
    {
        out.clear();
        const QList<Leaf *> own = hNodeLeaf.values(key);
        if (own.isEmpty())
            return;
        if (own.size() == 1 && !pairs && levels == 1 && own.first()->pParent) {
            // The common query (one leaf, its own bucket, no record): the
            // bucket's other leaves in their order, without the walk's sets.
            for (const Elem *c : own.first()->pParent->lChild) {
                if (c != own.first() && c->nType == KDT_LEAF)
                    out.append(static_cast<const Leaf *>(c)->pNode);
            }
            return;
        }
        QSet<const Leaf *> seen(own.cbegin(), own.cend());
        QList<const Elem *> queue;
        for (const Leaf *g : own) {
            const Elem *start = g;
            for (int i = 0; i < levels && start->pParent; ++i)
                start = start->pParent;
            queue.clear();
            queue.append(start);
            while (!queue.isEmpty()) {
                const Elem *e = queue.takeFirst();
                if (e->nType == KDT_LEAF)
                    continue;
                const auto *b = static_cast<const Branch *>(e);
                if (b->nType == KDT_SPLIT) {
                    for (auto it = b->lChild.crbegin(); it != b->lChild.crend(); ++it)
                        queue.append(*it);
                    continue;
                }
                if (!b->isBucket())
                    continue;
                for (const Elem *c : b->lChild) {
                    if (c->nType != KDT_LEAF)
                        continue;
                    const auto *leaf = static_cast<const Leaf *>(c);
                    if (seen.contains(leaf))
                        continue;
                    seen.insert(leaf);
                    if (pairs) {
                        const bool gFirst = std::less<const Leaf *>()(g, leaf);
                        const Leaf *lo = gFirst ? g : leaf;
                        const Leaf *hi = gFirst ? leaf : g;
                        if (pairs->contains(lo, hi))
                            continue;
                        pairs->insert(lo, hi);
                    }
                    out.append(leaf->pNode);
                }
            }
        }
    }

    // Splits a bucket of type KDT_BUCKET that holds more than nMaxLeaf
    // leaves; true when it became a split node. Caller holds the mutex.
    bool split(Branch *bucket, Source source)
    {
        if (bucket->nType != KDT_BUCKET || bucket->lChild.size() <= nMaxLeaf)
            return false;
        const QList<Elem *> snapshot = bucket->lChild;
        const int n = int(snapshot.size());
        std::vector<Hist> hists;
        hists.reserve(size_t(n));
        for (Elem *e : snapshot) {
            const auto *leaf = static_cast<Leaf *>(e);
            hists.push_back(Policy::fetch(leaf->pNode, leaf->payload, source));
        }

        // The key of the greatest variance over all n leaves.
        std::map<int, std::pair<double, double>> sums; // key -> (sum, sum of squares)
        for (const Hist &h : hists) {
            for (auto it = h.mHist.constBegin(), end = h.mHist.constEnd(); it != end; ++it) {
                auto &s = sums[it.key()];
                const double v = double(it.value());
                s.first += v;
                s.second += v * v;
            }
        }
        double bestVar = 0;
        int dim = Policy::kNoDim;
        for (const auto &[key, s] : sums) {
            const double mean = s.first / n;
            const double var = s.second / n - mean * mean;
            if (var > bestVar) {
                bestVar = var;
                dim = key;
            }
        }
        if (!(bestVar > 0)) {
            bucket->nDim = Policy::kNoDim;
            bucket->nType = KDT_BUCKET_FIXED;
            return false;
        }
        bucket->nDim = dim;

        std::vector<float> x;
        x.reserve(size_t(n));
        for (const Hist &h : hists) {
            if (Policy::kEmptyOutOfValues && h.mHist.isEmpty())
                continue;
            x.push_back(coordinate(h, dim));
        }
        std::sort(x.begin(), x.end());
        const bool fixed = !separate(x, &bucket->fThreshold);
        if (fixed) {
            bucket->nType = KDT_BUCKET_FIXED;
            return false;
        }

        bucket->nType = KDT_SPLIT;
        auto *low = new Branch(bucket);
        low->bLow = true;
        auto *high = new Branch(bucket);
        high->bLow = false;
        for (int i = 0; i < n; ++i) {
            const bool isLow = coordinate(hists[size_t(i)], dim) < bucket->fThreshold;
            snapshot.at(i)->setParent(isLow ? low : high);
        }
        return true;
    }

    // Breadth-first from the root, children in their order.
    QList<Branch *> buckets() const
    {
        QList<Branch *> out;
        QList<Branch *> queue{pRoot};
        while (!queue.isEmpty()) {
            Branch *b = queue.takeFirst();
            if (b->isBucket()) {
                out.append(b);
            } else if (b->nType == KDT_SPLIT) {
                for (Elem *c : b->lChild) {
                    if (c->nType != KDT_LEAF)
                        queue.append(static_cast<Branch *>(c));
                }
            }
        }
        return out;
    }

    int countBuckets() const { return int(buckets().size()); }

    // The keys of a bucket's leaves in their order; nothing for other elements.
    QList<Key> bucketKeys(const Elem *element) const
    {
        QList<Key> out;
        if (!element || element->nType == KDT_LEAF)
            return out;
        const auto *b = static_cast<const Branch *>(element);
        if (!b->isBucket())
            return out;
        for (const Elem *c : b->lChild) {
            if (c->nType == KDT_LEAF)
                out.append(static_cast<const Leaf *>(c)->pNode);
        }
        return out;
    }

    // Coordinate `dim` of a histogram: its weight there, 0 where it has none.
    static float coordinate(const Hist &h, int dim) { return h.mHist.value(dim, 0.0f); }

    Branch *root() const { return pRoot; }
    int maxLeaves() const { return nMaxLeaf; }
    // The leaves of a key, newest first. Caller holds the mutex or keeps the
    // tree unchanged.
    QList<Leaf *> leavesOf(Key key) const { return hNodeLeaf.values(key); }

protected:
    // The bucket a histogram reaches: below the threshold low, else high.
    Branch *descend(const Hist &h) const
    {
        Branch *b = pRoot;
        while (b->nType == KDT_SPLIT) {
            const bool isLow = coordinate(h, b->nDim) < b->fThreshold;
            Branch *next = nullptr;
            for (Elem *c : b->lChild) {
                if (c->nType != KDT_LEAF && static_cast<Branch *>(c)->bLow == isLow) {
                    next = static_cast<Branch *>(c);
                    break;
                }
            }
            if (!next)
                break;
            b = next;
        }
        return b;
    }

    // The threshold of the sorted values: the midpoint of the best score, or
    // (smallest + largest) / 2 when nothing separates them (false).
    static bool separate(const std::vector<float> &x, float *threshold)
    {
        const int m = int(x.size());
        if (m < 2) {
            *threshold = m == 0 ? 0.0f : float((x.front() + x.back()) * 0.5);
            return false;
        }
        float best = 0;
        float found = -1;
        for (int i = 1; i < m; ++i) {
            const float mid = float((x[size_t(i - 1)] + x[size_t(i)]) * 0.5);
            if (mid == x[size_t(i - 1)])
                continue;
            int k = 0;
            while (k < m && x[size_t(k)] < mid)
                ++k;
            // Forward sums of each side, in list order.
            float sumLow = 0;
            for (int j = 0; j < k; ++j)
                sumLow += x[size_t(j)];
            float sumHigh = 0;
            for (int j = k; j < m; ++j)
                sumHigh += x[size_t(j)];
            const float meanLow = sumLow / float(k);
            const float meanHigh = sumHigh / float(m - k);
            const float d = meanLow - meanHigh;
            const float score = float((m - k) * k) * (d * d);
            if (score > best) {
                best = score;
                found = mid;
            }
        }
        if (found < 0) {
            *threshold = float((x.front() + x.back()) * 0.5);
            return false;
        }
        *threshold = found;
        return true;
    }

    void dropLeaf(Leaf *leaf)
    {
        hNodeLeaf.remove(leaf->pNode, leaf);
        leaf->setParent(nullptr);
        delete leaf;
    }

    Branch *pRoot = nullptr;
    int nMaxLeaf;
    QMultiHash<Key, Leaf *> hNodeLeaf;
    mutable QMutex mutex;
};
