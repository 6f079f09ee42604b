/*
 * Makes one item per image file and scores two items by their single histograms. compareFiles
 * takes mutexSub and checks membership, then compareFiles_unlock passes on the value and text that
 * decide_unlock gives.
 */
#pragma once
// The members of DataHistogramFile (DataHistogramFile.h). Included only by
// the source that instantiates the template for a file kind.
#include "core/DataHistogramFile.h"

#include "app/IniMng.h"
#include "core/SimText.h"

#include <QFile>
#include <QMutexLocker>

template <class Base, class Item, class Feature>
DataHistogramFile<Base, Item, Feature>::DataHistogramFile() = default;

template <class Base, class Item, class Feature>
DataHistogramFile<Base, Item, Feature>::~DataHistogramFile() = default;

template <class Base, class Item, class Feature>
Node *DataHistogramFile<Base, Item, Feature>::blankItem() const
{
    return new Item();
}

template <class Base, class Item, class Feature>
Node *DataHistogramFile<Base, Item, Feature>::makeNode(const QString &path)
{
    if (!QFile::exists(path))
        return nullptr;
    // The histogram is computed before the item is filed. An image that gives none still becomes
    // an item, with an empty histogram.
    auto *item = new Item(this->newNodeId(), path, featureOfFile(path), quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    this->addNode(item, SetS);
    return item;
}

template <class Base, class Item, class Feature>
void DataHistogramFile<Base, Item, Feature>::setNodeFeature(Node *item, const Feature &feature)
{
    // A null pointer or an item of another class is ignored.
    auto *file = dynamic_cast<Item *>(item);
    if (!file)
        return;
    // Covers both writes, so the new histogram and its changed mark appear together to whoever
    // reads under mutex.
    QMutexLocker lock(&this->mutex);
    file->feature() = feature;
    file->bChanged = true;
}

template <class Base, class Item, class Feature>
QByteArray DataHistogramFile<Base, Item, Feature>::compareFiles(Node *a, Node *b, float *s)
{
    QMutexLocker sub(&this->mutexSub);
    if (!this->bothOwn(a, b))
        return QByteArray();
    return compareFiles_unlock(a, b, s);
}

template <class Base, class Item, class Feature>
QByteArray DataHistogramFile<Base, Item, Feature>::compareFiles_unlock(Node *a, Node *b, float *s)
{
    QByteArray text;
    // A virtual call, so a kind that decides differently changes its comparisons along with its
    // links.
    const HistogramScore score = decide_unlock(a, b, &text);
    if (s)
        *s = score.s1;
    return text;
}

template <class Base, class Item, class Feature>
HistogramScore DataHistogramFile<Base, Item, Feature>::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    Item copyA, copyB;
    this->copyNode(a, &copyA);
    this->copyNode(b, &copyB);
    const HistogramScore score = scoreFiles(copyA.feature(), copyB.feature());
    // The text prints s1 alone. Rechecks pass null here, as they need only the score.
    if (text)
        *text = simValueText(score.s1);
    return score;
}
