/*
 * Builds one item per folder from its listed files and scores two folders by the histograms of
 * their images. Scoring works on copies of the stored items: a copy that lacks histograms is
 * filled from a completion prepared beforehand, then both go through setApartOneFiles and
 * scoreFolders. compareDirs and completedCopy therefore take a completion hold first and mutexSub
 * second, while the members ending in _unlock count on mutexSub being held. When an item's
 * histograms change, relinkNode_unlock moves it in the tree, drops or rescores its pairs and links
 * it with its new neighbours.
 */
#pragma once
// The members of DataHistogramDir (DataHistogramDir.h). Included only by
// the source that instantiates the template for a folder kind.
#include "core/DataHistogramDir.h"

#include "app/AuxDir.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/ItemReader.h"
#include "core/Node.h"
#include "core/OneFileEntries.h"
#include "core/SimText.h"

#include <QDir>
#include <QMutexLocker>

#include <algorithm>

template <class Base, class Item, class Feature>
DataHistogramDir<Base, Item, Feature>::DataHistogramDir() = default;

template <class Base, class Item, class Feature>
DataHistogramDir<Base, Item, Feature>::~DataHistogramDir() = default;

template <class Base, class Item, class Feature>
Node *DataHistogramDir<Base, Item, Feature>::blankItem() const
{
    return new Item();
}

template <class Base, class Item, class Feature>
Node *DataHistogramDir<Base, Item, Feature>::makeNode(const QString &path)
{
    return makeDirNode(path, buildsFirstOnly());
}

// Returns null for a folder without listed files. With firstOnly the name list stays whole while
// one image is read, so three files give three names and one histogram.
template <class Base, class Item, class Feature>
Node *DataHistogramDir<Base, Item, Feature>::makeDirNode(const QString &path, bool firstOnly)
{
    // The files a search lists for the folder, in its order.
    const QStringList files = ItemReader::folderFiles(path);
    if (files.isEmpty())
        return nullptr;
    const QList<QString> names = ItemReader::namesOf(path, files);
    QList<Feature> features;
    for (const QString &file : files) {
        // An empty histogram is appended too, so when the first image yields none the second does
        // not take its place.
        if (!firstOnly || features.isEmpty())
            features.append(featureOfFile(file));
    }
    auto *item = new Item(newNodeId(), path, names, features, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    this->addNode(item, SetS);
    return item;
}

template <class Base, class Item, class Feature>
QByteArray DataHistogramDir<Base, Item, Feature>::compareDirs(Node *a, Node *b, float *s1, float *s2)
{
    // Taken before mutexSub; locals go in reverse order, so the lock is released first and the
    // completions stay at hand for the whole comparison.
    const typename Base::CompletionHold hold(*this, {a, b});
    QMutexLocker sub(&mutexSub);
    // Tested under the same lock as the comparison. On this exit s1 and s2 are not written.
    if (!bothOwn(a, b))
        return QByteArray();
    return compareDirs_unlock(a, b, s1, s2);
}

// Either value pointer may be null when the caller wants only the text.
template <class Base, class Item, class Feature>
QByteArray DataHistogramDir<Base, Item, Feature>::compareDirs_unlock(Node *a, Node *b, float *s1, float *s2)
{
    QByteArray text;
    const HistogramScore score = dirScore_unlock(a, b, &text);
    if (s1)
        *s1 = score.s1;
    if (s2)
        *s2 = score.s2;
    return text;
}

// The answer tells whether the stored item was whole by itself. It is false also when the copy was
// filled from a completion, so false does not mean that the copy lacks something.
template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::completedCopy(Node *item, Item *copy)
{
    const typename Base::CompletionHold hold(*this, {item});
    QMutexLocker sub(&mutexSub);
    return completedCopy_unlock(item, copy);
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::holdsAllHistograms(Node *item) const
{
    if (!this->mayLackFingerprints())
        return true;
    Item copy;
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetAll))
        return true; // nothing to complete
    copyNode(item, &copy);
    return holdsAllFeatures(copy);
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::completedCopy_unlock(Node *item, Item *copy)
{
    copyNode(item, copy);
    if (!this->mayLackFingerprints() || holdsAllFeatures(*copy))
        return true;
    // Without a completion at hand the copy stays as it was stored, partial.
    if (const Node *done = this->completionOf_unlock(item, *copy)) {
        // Names too: a zip group takes those its archive lists.
        copy->lFileNames = static_cast<const Item *>(done)->lFileNames;
        copy->lFeatures = static_cast<const Item *>(done)->lFeatures;
    }
    return false;
}

// By default each listed name is expected to have a histogram; pairing() asks here name by name.
template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::carriesFeature(const QString &) const
{
    return true;
}

template <class Base, class Item, class Feature>
FeaturePairing<Item, Feature> DataHistogramDir<Base, Item, Feature>::pairing() const
{
    // The callback captures this, so a pairing must not outlive the collection.
    return {[this](const QString &name) { return carriesFeature(name); }};
}

// Gives one entry per file name, in the order of the names; a name without a histogram gets an
// empty Feature. An item that lacks some gets only empty entries: with three names and one
// histogram the result is three empty ones, not a guess at which name the one belongs to.
template <class Base, class Item, class Feature>
QList<Feature> DataHistogramDir<Base, Item, Feature>::featuresByName(const Item &copy) const
{
    const bool all = holdsAllFeatures(copy);
    const QHash<QString, Feature> byName = all ? pairing().byName(copy) : QHash<QString, Feature>();
    QList<Feature> out;
    for (const QString &name : copy.lFileNames)
        out.append(byName.value(name));
    return out;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::holdsAllFeatures(const Item &copy) const
{
    return pairing().holdsAll(copy);
}

// emptyFingerprintFiles and the Plain completion both turn a name into a path here, so they agree
// on the file a histogram belongs to.
template <class Base, class Item, class Feature>
QString DataHistogramDir<Base, Item, Feature>::featureFile(const Item &copy, const QString &name) const
{
    return copy.strPath + QLatin1Char('/') + name;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::lacksFingerprints(const Node &copy) const
{
    return !holdsAllFeatures(static_cast<const Item &>(copy));
}

template <class Base, class Item, class Feature>
QStringList DataHistogramDir<Base, Item, Feature>::emptyFingerprintFiles(const Node &node) const
{
    const auto &copy = static_cast<const Item &>(node);
    const QList<QString> names = pairing().names(copy);
    QStringList files;
    // Histogram k belongs to name k. The bound on both lists matters for partial items: with one
    // histogram and three names only the first is looked at, and the two not yet read are not
    // reported as empty.
    for (qsizetype k = 0; k < copy.lFeatures.size() && k < names.size(); ++k) {
        const QString file = featureFile(copy, names.at(k));
        if (copy.lFeatures.at(k).isEmpty() && !files.contains(file))
            files.append(file);
    }
    return files;
}

// Does nothing by default; a kind that may build items with fewer histograms overrides it to read
// the rest.
template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::completeFeatures(Item &) const
{
}

// Null means that there is nothing to complete. Otherwise the caller owns the copy, and
// completeCopy can read image files into it without touching the stored item.
template <class Base, class Item, class Feature>
std::unique_ptr<Node> DataHistogramDir<Base, Item, Feature>::incompleteCopy_unlock(Node *item) const
{
    if (!this->mayLackFingerprints())
        return nullptr;
    auto copy = std::make_unique<Item>();
    copyNode(item, copy.get());
    if (holdsAllFeatures(*copy))
        return nullptr;
    return copy;
}

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::completeCopy(Node &copy) const
{
    completeFeatures(static_cast<Item &>(copy));
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::completeFromWhole(Node &copy, const Node &whole) const
{
    auto &c = static_cast<Item &>(copy);
    const auto *w = dynamic_cast<const Item *>(&whole);
    // Histograms are matched to names by position, so the names must agree in order too: a, b
    // against b, a is refused. On refusal the copy is left unchanged.
    if (!w || w->lFileNames != c.lFileNames || !holdsAllFeatures(*w))
        return false;
    c.lFeatures = w->lFeatures;
    return true;
}

// Lists the items whose histograms a rescoring of all their pairs would read: the given ones and
// their neighbours. With a and b both paired with c it gives a, b, c.
template <class Base, class Item, class Feature>
QList<Node *> DataHistogramDir<Base, Item, Feature>::withPartners(std::initializer_list<Node *> items) const
{
    QList<Node *> out(items);
    if (!this->mayLackFingerprints())
        return out;
    for (Node *item : items) {
        // The qualified call goes past the override in DataHistogram, which takes mutexSub itself.
        for (Node *other : Data::neighbourNodes(item, SetAll)) {
            if (!out.contains(other))
                out.append(other);
        }
    }
    return out;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::completeFeatures_unlock(Node *item)
{
    Item copy;
    // The filled copy is dropped; only the answer whether the stored item is whole is wanted.
    return completedCopy_unlock(item, &copy);
}

// Scores the histograms at hand, so a caller that needs the full folder score must have the
// completions of both items ready.
template <class Base, class Item, class Feature>
HistogramScore DataHistogramDir<Base, Item, Feature>::dirScore_unlock(Node *a, Node *b, QByteArray *text)
{
    Item copyA, copyB;
    completedCopy_unlock(a, &copyA);
    completedCopy_unlock(b, &copyB);
    // Gets the lists of the copies, so changes made to them never reach the stored items.
    setApartOneFiles(copyA.strPath, copyA.lFileNames, copyA.lFeatures, copyB.strPath, copyB.lFileNames,
                     copyB.lFeatures);
    const HistogramScore score = scoreFolders(copyA.lFeatures, copyB.lFeatures);
    if (text)
        *text = folderSimText(score.s1, score.s2);
    return score;
}

// Returns a snapshot, so callers can drop or rescore pairs while walking it, and mutex is free
// again for rescorePair_unlock. The item may be either end, a or b.
template <class Base, class Item, class Feature>
auto DataHistogramDir<Base, Item, Feature>::pairEndsOf_unlock(Node *item) const -> QList<PairEnds>
{
    QList<PairEnds> pairs;
    QMutexLocker lock(&mutex);
    for (const DataPairIndex *index : {&mNEs, &mNEq}) {
        for (Edge *e : index->values(item)) {
            const QList<Node *> ends = index->keysOf(e);
            // A pair not filed under exactly two items has no second end to score against and is
            // left out.
            if (ends.size() == 2)
                pairs.append({e, ends.at(0), ends.at(1)});
        }
    }
    return pairs;
}

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::rescorePairsOf_unlock(Node *item)
{
    for (const PairEnds &p : pairEndsOf_unlock(item)) {
        Item other;
        // The pair is rescored only when the partner's stored item is whole.
        if (completedCopy_unlock(p.a == item ? p.b : p.a, &other))
            rescorePair_unlock(p);
        // else its text stands on a completion no longer at hand
    }
}

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::rescorePair_unlock(const PairEnds &p)
{
    QByteArray text;
    // Scored before mutex is taken, which is then held just for the comparison and the write.
    relinkScore_unlock(p.a, p.b, &text);
    QMutexLocker lock(&mutex);
    // An unchanged text leaves the flags alone, so it causes no new sort. A changed one must clear
    // bEdgeSorted, because the pair lists are ordered by this text.
    if (p.e->baValue == text)
        return;
    p.e->baValue = text;
    bEdgeSorted = false;
    bModified = true;
}

// Kept pairs and new ones both get their text here, so the two have the same form.
template <class Base, class Item, class Feature>
HistogramScore DataHistogramDir<Base, Item, Feature>::relinkScore_unlock(Node *a, Node *b, QByteArray *text)
{
    return dirScore_unlock(a, b, text);
}


#include "core/DataHistogramDirEditImpl.h"

// ---- re-linking ----

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::relinkNode_unlock(Node *item)
{
    const int defLevel = IniMng::getInt(EDGE_LEVEL_DEF);
    bool moved = true;
    // An item the tree did not hold yet counts as moved, so it gets its neighbours linked below.
    if (kdTree.contains(item))
        moved = kdTree.update(item, this);
    else
        kdTree.insert(item, this);

    const QList<PairEnds> pairs = pairEndsOf_unlock(item);

    // Pairs that stay get their texts anew; in another bucket only those
    // whose level the user raised stay (the user's level is kept).
    QList<Node *> kept;
    for (const PairEnds &p : pairs) {
        // With a default level of 1, a moved item loses its pairs of level 1 here, while one
        // raised to 2 is rescored and kept.
        if (moved && int(p.e->cLevel) <= defLevel) {
            dropPair(p.e);
            continue;
        }
        rescorePair_unlock(p);
        kept.append(p.a == item ? p.b : p.a);
    }
    // In the same bucket the neighbours are the same, so there is nothing new to link.
    if (!moved)
        return;

    // One pair with each tree neighbour, whatever its score; a pair of two
    // query items gets none, nor one without a score unless the kind links
    // those when forced.
    QList<Node *> near;
    kdTree.search(item, near, 1, nullptr);
    for (Node *other : std::as_const(near)) {
        if (other == item || kept.contains(other))
            continue;
        // The ends are put in pointer order, so the set lookup and addEdge see them alike
        // whichever item is relinked.
        Node *a = item < other ? item : other;
        Node *b = item < other ? other : item;
        {
            // Held for this lookup only and released before the scoring.
            QMutexLocker lock(&mutex);
            if (edgeSetOf(a, b) == SetAll)
                continue;
        }
        QByteArray text;
        if (!relinkScore_unlock(a, b, &text).defined && !this->forcedLinksUndefined())
            continue;
        // The tree can report an item once per leaf; noting it here keeps a second report from
        // making a second pair.
        kept.append(other);
        // The new pair starts at the default level, so a later move of either item may drop it
        // again.
        addEdge(a, b, new Edge(newEdgeId(), text, quint8(defLevel)));
    }
}
