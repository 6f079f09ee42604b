#include "core/ItemPlace.h"

#include "app/AuxDir.h"
#include "core/DataModeBase.h"
#include "core/NodeFactory.h"
#include "core/SameFiles.h"

#include <QSet>

#include <algorithm>

ItemPlaces::ItemPlaces(Holder h, const Node *self) : holder(std::move(h)), pSelf(self) {}

ItemPlaces ItemPlaces::of(const Data &data, const Node *self)
{
    return ItemPlaces([&data](const QString &path) -> const Node * { return data.nodeByPath(path); }, self);
}

ItemPlaces ItemPlaces::underEdit(const Data &data, const Node *self)
{
    return ItemPlaces([&data](const QString &path) -> const Node * { return data.Data::nodeByPath(path); }, self);
}

bool ItemPlaces::taken(const QString &path) const { return nameTakenOnDisk(path) || heldByOther(path); }

bool ItemPlaces::heldByOther(const QString &path) const
{
    const Node *held = holder && !path.isEmpty() ? holder(absoluteCleanPath(path)) : nullptr;
    return held && held != pSelf;
}

QString ItemPlaces::freePlace(const QString &wanted, CounterForm form) const
{
    return freeVariant(wanted, form, test());
}

bool ItemPlaces::moveTo(const QString &src, QString &dst, CounterForm form) const
{
    return moveToFreePlace(src, dst, form, test());
}

std::function<bool(const QString &)> ItemPlaces::test() const
{
    return [places = *this](const QString &path) { return places.taken(path); };
}

bool restoreItemFromDust(DataModeBase &data, const QString &dustPath, QString &path, RestoredItem *out)
{
    *out = RestoredItem();
    if (!ItemPlaces::of(data).moveTo(dustPath, path, counterFormOf(dustPath)))
        return false;
    out->made = data.makeNode(path);
    if (out->made && data.holdsNode(out->made, 0))
        out->pairs = linkWithCandidates(data, out->made);
    return true;
}

QList<Edge *> linkWithCandidates(DataModeBase &data, Node *n)
{
    QList<Edge *> made;
    // As the search's pair stage does: a comparison that completes an item
    // (it then holds, and is found through, more fingerprints than its
    // sample) has that item looked up again, until no item grows. Else a
    // group made anew would pair only through its sample's pictures.
    const auto held = [&data](Node *x) { return heldFeatureCount(data, x); };
    // Two items that are one file (a link, a second hard link) are never
    // each other's pair, as in the search.
    SameFilesRule sameFiles(data);
    // The comparisons of this one call share what they learn of entries.
    FileIdSnapshot identities;
    const FileIdSnapshot::Use use(identities);
    QList<Node *> work{n};
    QSet<Node *> queued{n};
    const auto again = [&](Node *x) {
        if (!queued.contains(x)) {
            work.append(x);
            queued.insert(x);
        }
    };
    while (!work.isEmpty()) {
        Node *x = work.takeFirst();
        queued.remove(x);
        if (!data.holdsNode(x, 0))
            continue;
        const int before = held(x);
        QSet<Node *> seen;
        for (Node *m : data.candidatesOf(x)) {
            // A group stands in the index once per sampled image: each
            // partner is linked once.
            if (m == x || seen.contains(m) || data.findEdge(x, m))
                continue;
            seen.insert(m);
            if (sameFiles.sameFiles(x, m))
                continue;
            const int partnerBefore = held(m);
            // Ordered by address, as the search's pair stage does.
            if (Edge *e = data.compareAndLink(std::min(x, m), std::max(x, m), false))
                made.append(e);
            if (held(m) != partnerBefore)
                again(m);
        }
        if (held(x) != before)
            again(x);
    }
    return made;
}
