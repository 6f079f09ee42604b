#pragma once
// Whether a place is taken, for every edit that puts an item's folder,
// archive or file somewhere: a rename, a move, the undo of a delete (the
// restore from the dust) and a conversion's new form, in every family's
// collection and view. One rule: a place is taken when anything stands
// there on the disk (a dangling link too), or when the collection files an
// item other than the one moving under that path, also while that item's
// folder or file is away: a later edit of it, or its delete, would reach
// what was put there. An undone delete and a conversion then take the
// place beside in the counter forms of the README (d(1), a(1).jpg); a
// rename, which names its place, is refused instead.
#include "app/AuxPath.h"

#include <QList>
#include <QString>

#include <functional>

class Data;
class DataModeBase;
class Edge;
class Node;

class ItemPlaces
{
public:
    // The item filed under a path, or null; a caller that holds its
    // collection's locks passes a lookup that takes none.
    using Holder = std::function<const Node *(const QString &path)>;

    // self: the item that is to move (its own path is no obstacle to it).
    explicit ItemPlaces(Holder holder, const Node *self = nullptr);
    // The rule over a collection whose locks the caller does not hold.
    static ItemPlaces of(const Data &data, const Node *self = nullptr);
    // The same for an edit that holds its mode's lock (mutexSub): the paths
    // are looked up under the base mutex alone.
    static ItemPlaces underEdit(const Data &data, const Node *self = nullptr);

    bool taken(const QString &path) const;
    // The collection's half: another item than self is filed under path. A
    // rename asks it of the free name it chose on the disk and is refused
    // (with a message) rather than share that item's place.
    bool heldByOther(const QString &path) const;
    // wanted when it is free, else its first free variant in form.
    QString freePlace(const QString &wanted, CounterForm form) const;
    // Moves src to freePlace(dst) (written back, again for each place tried
    // when another process takes one meanwhile); never replaces anything.
    bool moveTo(const QString &src, QString &dst, CounterForm form) const;
    // The rule as a test of one path, for the helpers that take one.
    std::function<bool(const QString &)> test() const;

private:
    Holder holder;
    const Node *pSelf = nullptr;
};

// The undo of an item's delete, as every view runs it on its worker: the
// folder, archive or file at dustPath goes back to path, or beside it in the
// counter form when the place is taken (path written back); then the item
// is made of it as a search makes it (made: null when the collection makes
// none of it, or a search filed that path meanwhile) and linked with its
// candidates (pairs). False when nothing moved: the dust entry stays, the
// reason in lastMoveFailure().
struct RestoredItem
{
    Node *made = nullptr;
    QList<Edge *> pairs;
};
bool restoreItemFromDust(DataModeBase &data, const QString &dustPath, QString &path, RestoredItem *out);

// Links n with each of its candidates once, ordered by address as the
// search's pair stage orders a pair, and looks up again every item that a
// comparison completed, as the pair stage does; the pairs made.
QList<Edge *> linkWithCandidates(DataModeBase &data, Node *n);
