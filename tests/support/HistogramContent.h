#pragma once
// Everything a save keeps of a colour or local-feature collection,
// independent of ids and order: items by path with their level, names and
// histograms, pairs by their two paths with text and level; sorted.
// featuresOf(const Node *) gives an item's histograms (Feature subclasses).
// relative: paths as stored, relative to the collection's base folder.
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QList>
#include <QString>
#include <QStringList>

template <class FeaturesOf>
QStringList histogramContent(const Data &data, FeaturesOf featuresOf, bool relative = false)
{
    const QString base = data.dirBase();
    auto pathOf = [&](const Node *n) { return relative ? storedItemPath(base, n->strPath) : n->strPath; };
    QStringList lines;
    for (int i = 0; i < data.nodeCount(SetS); ++i) {
        const Node *n = data.nodeAt(i, SetS);
        QString line = QStringLiteral("N %1 %2 %3").arg(pathOf(n)).arg(n->cLevel).arg(n->fileNames().join(','));
        for (const auto &f : featuresOf(n)) {
            line += QStringLiteral(" |");
            for (auto it = f.mHist.cbegin(); it != f.mHist.cend(); ++it)
                line += QStringLiteral(" %1:%2").arg(it.key()).arg(double(it.value()), 0, 'g', 6);
        }
        lines.append(line);
    }
    for (int i = 0; i < data.edgeCount(SetS); ++i) {
        const Edge *e = data.edgeAt(i, SetS);
        QList<Node *> ends;
        data.edgeNodes(e, ends);
        QStringList paths;
        for (const Node *n : ends)
            paths.append(pathOf(n));
        paths.sort();
        lines.append(QStringLiteral("E %1 %2 %3").arg(paths.join('|'), QString::fromLatin1(e->baValue)).arg(e->cLevel));
    }
    lines.sort();
    return lines;
}
