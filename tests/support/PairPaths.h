#pragma once
// The pairs of a collection as "a|b" texts of their items' paths (or file
// names), a before b, for comparing pair sets in tests and benchmarks.
#include "core/Data.h"
#include "core/Node.h"

#include <QFileInfo>
#include <QSet>
#include <QString>

#include <utility>

inline QSet<QString> pairPaths(Data &d, bool namesOnly)
{
    QSet<QString> out;
    for (Edge *e : d.edgeList(SetAll)) {
        QList<Node *> two;
        d.edgeNodes(e, two);
        if (two.size() != 2)
            continue;
        Node a, b;
        d.copyNode(two[0], &a);
        d.copyNode(two[1], &b);
        QString x = namesOnly ? QFileInfo(a.strPath).fileName() : a.strPath;
        QString y = namesOnly ? QFileInfo(b.strPath).fileName() : b.strPath;
        if (y < x)
            std::swap(x, y);
        out << x + "|" + y;
    }
    return out;
}
