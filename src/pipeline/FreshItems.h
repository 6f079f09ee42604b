#pragma once
// Items made by a search's workers and not yet filed in the collection. They
// belong to the run while they cross to the pair stage, which takes them
// back to file them; whatever a stop leaves behind (in a channel, or not
// filed) is freed when the run ends. One lock per call, so a worker hands
// over a whole batch under one hold.
#include <QList>
#include <QMutex>
#include <QSet>

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Node.h"
#include "pipeline/ItemContent.h"

class FreshItems
{
public:
    FreshItems() = default;
    FreshItems(const FreshItems &) = delete;
    FreshItems &operator=(const FreshItems &) = delete;
    ~FreshItems() { freeAll(); }

    Node *adopt(std::unique_ptr<Node> fresh);
    // With the whole read of the item (ItemContent::readAhead), which take
    // hands back beside it.
    Node *adopt(std::unique_ptr<Node> fresh, WholeRead whole);
    // The items in their order, adopted under one hold; empty pointers are
    // passed over.
    template <class N>
    QList<Node *> adoptAll(std::vector<std::unique_ptr<N>> &fresh)
    {
        QList<Node *> out;
        out.reserve(qsizetype(fresh.size()));
        QMutexLocker lock(&mutex);
        for (auto &f : fresh) {
            if (Node *n = f.release()) {
                set.insert(n);
                out.append(n);
            }
        }
        fresh.clear();
        return out;
    }
    // Null when the item is not a fresh one (it was taken before, or the
    // collection holds it).
    std::unique_ptr<Node> take(Node *item, WholeRead *whole = nullptr);
    // The fresh ones among the items, in their order, under one hold; null
    // items and items that are not fresh are passed over.
    std::vector<std::unique_ptr<Node>> takeAll(const QList<Node *> &items);
    void freeAll();

private:
    QMutex mutex;
    QSet<Node *> set;
    std::unordered_map<Node *, WholeRead> wholes; // of items in set
};
