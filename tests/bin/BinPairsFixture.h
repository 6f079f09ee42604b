#pragma once
// The pairs and paths of a byte collection as texts relative to a root, for
// the tests that compare a search's pairs with what the fixture says.
#include "core/Data.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeFactory.h"

#include <QDir>
#include <QSet>
#include <QString>

#include <memory>

namespace BinPairsFixture {

// An item's path relative to root, read from a copy of it.
inline QString relativePath(const Data &data, Node *n, const QString &root)
{
    const std::unique_ptr<Node> copy(createNode(modeId(&data)));
    if (!copy)
        return QString();
    data.copyNode(n, copy.get());
    return QDir(root).relativeFilePath(copy->strPath);
}

// The pairs as "a|b" ("a|b=text" with texts), paths relative to root, a < b.
inline QSet<QString> relativePairs(Data &data, const QString &root, bool texts)
{
    QSet<QString> out;
    for (Edge *e : data.edgeList(SetAll)) {
        QList<Node *> ends;
        data.edgeNodes(e, ends);
        if (ends.size() != 2)
            continue;
        QString a = relativePath(data, ends.at(0), root);
        QString b = relativePath(data, ends.at(1), root);
        if (b < a)
            std::swap(a, b);
        out.insert(a + "|" + b + (texts ? "=" + QString::fromLatin1(e->baValue) : QString()));
    }
    return out;
}

} // namespace BinPairsFixture
