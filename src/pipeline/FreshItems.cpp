/*
 * Holds ownership of nodes while their raw pointers travel between threads: membership in the set
 * means owned here, and a node's whole read waits in a side table under the same pointer.
 */
#include "pipeline/FreshItems.h"

#include "core/Node.h"

Node *FreshItems::adopt(std::unique_ptr<Node> fresh)
{
    return adopt(std::move(fresh), WholeRead());
}

Node *FreshItems::adopt(std::unique_ptr<Node> fresh, WholeRead whole)
{
    QMutexLocker lock(&mutex);
    Node *n = fresh.release();
    if (n) {
        set.insert(n);
        if (whole.item)
            wholes[n] = std::move(whole);
    }
    return n;
}

std::unique_ptr<Node> FreshItems::take(Node *item, WholeRead *whole)
{
    QMutexLocker lock(&mutex);
    // Removal is both the test and the claim, so a second take of the same pointer gets null
    // instead of a second owner.
    if (!item || !set.remove(item))
        return nullptr;
    auto it = wholes.find(item);
    if (it != wholes.end()) {
        if (whole)
            *whole = std::move(it->second);
        // Dropped even when the caller wants no whole read; otherwise a later node allocated at
        // this address could inherit it.
        wholes.erase(it);
    }
    return std::unique_ptr<Node>(item);
}

std::vector<std::unique_ptr<Node>> FreshItems::takeAll(const QList<Node *> &items)
{
    std::vector<std::unique_ptr<Node>> out;
    out.reserve(size_t(items.size()));
    QMutexLocker lock(&mutex);
    // Only the searches that read ahead keep whole reads: the others pay no
    // second look-up per item.
    const bool withWholes = !wholes.empty();
    for (Node *item : items) {
        if (item && set.remove(item)) {
            if (withWholes)
                wholes.erase(item);
            out.emplace_back(item);
        }
    }
    return out;
}

void FreshItems::freeAll()
{
    QMutexLocker lock(&mutex);
    wholes.clear();
    qDeleteAll(set);
    set.clear();
}
