#pragma once
// The pairs of a collection as "a|b" texts of their items' paths (or file
// names), a before b, for comparing pair sets in tests and benchmarks.
#include "core/Data.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QString>

#include <utility>

// Each pair's "a|b" with its similarity text; the collection must not change meanwhile.
inline QMap<QString, QByteArray> pairTexts(Data &d, bool namesOnly)
{
    QMap<QString, QByteArray> out;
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
        out.insert(x + "|" + y, e->baValue);
    }
    return out;
}

inline QSet<QString> pairPaths(Data &d, bool namesOnly)
{
    const QMap<QString, QByteArray> texts = pairTexts(d, namesOnly);
    return QSet<QString>(texts.keyBegin(), texts.keyEnd());
}
