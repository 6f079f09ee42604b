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

QString typedItemPath(const QString &target, const QString &itemPath)
{
    const QString clean = absoluteCleanPath(target);
    if (!itemPath.startsWith(clean))
        return itemPath;
    QString rest = itemPath.mid(clean.size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) {
        if (!clean.endsWith(QLatin1Char('/')))
            return itemPath; // another folder whose name begins like the target's
        rest.prepend(QLatin1Char('/'));
    }
    return target + rest;
}

int visitProfilePairs(Data &data, const ProfileFamily &family, bool bruteForce, const QString &target,
                      const std::function<void(const ProfilePair &)> &visit)
{
    auto keyOf = [&](const Node *a, const Node *b) {
        return pairKey(typedItemPath(target, a->strPath), typedItemPath(target, b->strPath));
    };
    int count = 0;
    if (bruteForce) {
        const int n = data.nodeCount(SetAll);
        for (int i = 0; i + 1 < n; ++i) {
            Node *a = data.nodeAt(i, SetAll);
            for (int j = i + 1; j < n; ++j) {
                Node *b = data.nodeAt(j, SetAll);
                ProfilePair p;
                if (!a || !b || !family.bruteForcePair(data, a, b, &p.text, &p.value))
                    continue;
                p.key = keyOf(a, b);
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
        if (two.size() != 2)
            continue;
        ProfilePair p;
        p.key = keyOf(two[0], two[1]);
        p.text = data.pairText(e);
        p.value = similarityValue(p.text);
        visit(p);
        ++count;
    }
    return count;
}
