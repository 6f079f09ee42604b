#include "core/ItemPlace.h"

#include "app/AuxDir.h"
#include "core/DataModeBase.h"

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
    QSet<Node *> seen;
    for (Node *m : data.candidatesOf(n)) {
        // A group stands in the index once per sampled image: each partner
        // is linked once.
        if (m == n || seen.contains(m) || data.findEdge(n, m))
            continue;
        seen.insert(m);
        // Ordered by address, as the search's pair stage does.
        if (Edge *e = data.compareAndLink(std::min(n, m), std::max(n, m), false))
            made.append(e);
    }
    return made;
}
