/*
 * Builds the reported pairs in one of two ways: brute force offers the items two by two to the
 * family, otherwise the pairs that the search stored are read back. Both ways rename the items
 * from their clean paths to the target as typed, join the two names into an ordered key and hand
 * the pair to the visitor. The key does not depend on which item came first, so it can be matched
 * against an answer list.
 */
#include "benchmark/ProfilePairs.h"

#include "app/AuxPath.h"
#include "benchmark/ProfileFamily.h"
#include "benchmark/ProfileScore.h"
#include "core/Data.h"
#include "core/Edge.h"
#include "core/Node.h"

QString pairKey(const QString &a, const QString &b)
{
    return b < a ? b + QLatin1Char(',') + a : a + QLatin1Char(',') + b;
}

namespace {

QString typedPathBelow(const QString &target, const QString &clean, const QString &itemPath)
{
    if (!itemPath.startsWith(clean))
        return itemPath;
    // With target "pics" and clean path "/u/pics", "/u/pics/a.jpg" leaves "/a.jpg" and becomes
    // "pics/a.jpg"; "/u/pics2/a.jpg" leaves "2/a.jpg" and is returned unchanged.
    QString rest = itemPath.mid(clean.size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) {
        if (!clean.endsWith(QLatin1Char('/')))
            return itemPath; // another folder whose name begins like the target's
        rest.prepend(QLatin1Char('/'));
    }
    return target + rest;
}

} // namespace

QString typedItemPath(const QString &target, const QString &itemPath)
{
    return typedPathBelow(target, absoluteCleanPath(target), itemPath);
}

int visitProfilePairs(Data &data, const ProfileFamily &family, bool bruteForce, const QString &target,
                      const std::function<void(const ProfilePair &)> &visit)
{
    const QString clean = absoluteCleanPath(target);
    auto pathOf = [&](const Node *n) { return typedPathBelow(target, clean, n->strPath); };
    int count = 0;
    if (bruteForce) {
        const int n = data.nodeCount(SetAll);
        QList<Node *> items;
        QStringList paths;
        // A missing item still gets an empty path, so both lists keep the same indexes.
        for (int i = 0; i < n; ++i) {
            items << data.nodeAt(i, SetAll);
            paths << (items.last() ? pathOf(items.last()) : QString());
        }
        // Each unordered pair comes up once: four items give six comparisons.
        for (int i = 0; i + 1 < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                ProfilePair p;
                if (!items[i] || !items[j] || !family.bruteForcePair(data, items[i], items[j], &p.text, &p.value))
                    continue;
                p.key = pairKey(paths[i], paths[j]);
                visit(p);
                ++count;
            }
        }
        return count;
    }
    const int n = data.edgeCount(SetAll);
    for (int i = 0; i < n; ++i) {
        Edge *e = data.edgeAt(i, SetAll);
        QList<Node *> two;
        if (e)
            data.edgeNodes(e, two);
        // Also skips a null edge, for which the list stays empty.
        if (two.size() != 2)
            continue;
        ProfilePair p;
        p.key = pairKey(pathOf(two[0]), pathOf(two[1]));
        p.text = data.pairText(e);
        p.value = similarityValue(p.text);
        visit(p);
        ++count;
    }
    return count;
}
