#pragma once
// A hash table of the digest index: the entries stand side by side in one
// array, an open-addressed table of their positions finds them. Filing an
// entry allocates nothing once the arrays are grown, and growing moves the
// entries once, not node by node: the pair stage of a search over 50,000
// small files spent a third of its time filing into node-based tables,
// half of it in allocations and first touches of their memory.
//
// Each cell of the position table also holds some bits of its entry's hash
// (the ones above those that pick the cell): a probe passes over the cells
// of other keys without reading their entries, which lie anywhere in the
// array. Filing 50,000 new digests spent most of its own time reading the
// entries of the occupied cells it passed.
//
// References to values are good until the next insert or erase.
#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

// Arrays of 2 MiB and more in huge pages where the system gives them: the
// first touch of each 4 KiB page of a growing table was a fault, a third of
// the time of filing 50,000 items.
template <typename T>
struct BinTableAllocator
{
    using value_type = T;
    static constexpr size_t kHuge = size_t(2) << 20;

    BinTableAllocator() = default;
    template <typename U>
    BinTableAllocator(const BinTableAllocator<U> &) noexcept
    {
    }

    T *allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < kHuge)
            return std::allocator<T>().allocate(n);
        const size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
        void *p = nullptr;
        if (posix_memalign(&p, kHuge, rounded) != 0)
            throw std::bad_alloc();
        ::madvise(p, rounded, MADV_HUGEPAGE); // a hint: without it the pages are small
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t n) noexcept
    {
        if (n * sizeof(T) < kHuge)
            std::allocator<T>().deallocate(p, n);
        else
            std::free(p);
    }
    template <typename U>
    bool operator==(const BinTableAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const BinTableAllocator<U> &) const noexcept
    {
        return false;
    }
};

template <typename K, typename V, typename Hash>
class BinFlatTable
{
public:
    struct Entry
    {
        K key;
        V value;
        size_t hash;
    };

    V *find(const K &k)
    {
        const qsizetype s = slotOf(k, Hash()(k));
        return s < 0 ? nullptr : &e[cells[size_t(s)].at - 1].value;
    }
    const V *find(const K &k) const { return const_cast<BinFlatTable *>(this)->find(k); }
    bool contains(const K &k) const { return find(k) != nullptr; }

    // The value of k, a default one inserted when there is none.
    V &get(const K &k)
    {
        const size_t h = Hash()(k);
        if (const qsizetype s = slotOf(k, h); s >= 0)
            return e[cells[size_t(s)].at - 1].value;
        if ((e.size() + 1) * 2 > cells.size())
            grow();
        e.push_back({k, V(), h});
        place(h, quint32(e.size()));
        return e.back().value;
    }

    // Takes k out; its value comes back (a default one when k is not there).
    V take(const K &k)
    {
        const qsizetype s = slotOf(k, Hash()(k));
        return s < 0 ? V() : removeAt(size_t(s));
    }
    bool erase(const K &k)
    {
        const qsizetype s = slotOf(k, Hash()(k));
        if (s < 0)
            return false;
        removeAt(size_t(s));
        return true;
    }

    // Gives the memory back too.
    void clear()
    {
        decltype(e)().swap(e);
        decltype(cells)().swap(cells);
    }
    qsizetype size() const { return qsizetype(e.size()); }
    const std::vector<Entry, BinTableAllocator<Entry>> &entries() const { return e; }

private:
    struct Cell
    {
        quint32 at = 0;  // 0: empty; else the entry's index + 1
        quint32 tag = 0; // tagOf the entry's hash
    };

    size_t mask() const { return cells.size() - 1; }
    // A filter only: equal hashes have equal tags.
    static quint32 tagOf(size_t h) { return quint32(quint64(h) >> 32); }

    qsizetype slotOf(const K &k, size_t h) const
    {
        if (cells.empty())
            return -1;
        const quint32 tag = tagOf(h);
        for (size_t i = h & mask();; i = (i + 1) & mask()) {
            const Cell c = cells[i];
            if (c.at == 0)
                return -1;
            if (c.tag != tag)
                continue;
            const Entry &x = e[c.at - 1];
            if (x.hash == h && x.key == k)
                return qsizetype(i);
        }
    }

    qsizetype slotHolding(size_t entry) const
    {
        for (size_t i = e[entry].hash & mask();; i = (i + 1) & mask()) {
            if (cells[i].at == entry + 1)
                return qsizetype(i);
        }
    }

    void place(size_t h, quint32 v)
    {
        size_t i = h & mask();
        while (cells[i].at != 0)
            i = (i + 1) & mask();
        cells[i] = {v, tagOf(h)};
    }

    // Removes the entry of slot s; the last entry fills its place.
    V removeAt(size_t s)
    {
        const size_t at = size_t(cells[s].at - 1);
        V out = std::move(e[at].value);
        unslot(s);
        const size_t last = e.size() - 1;
        if (at != last) {
            cells[size_t(slotHolding(last))].at = quint32(at + 1);
            e[at] = std::move(e[last]);
        }
        e.pop_back();
        return out;
    }

    // Empties slot i and moves back the entries of the run after it that
    // would no longer be found (linear probing keeps no tombstones).
    void unslot(size_t i)
    {
        for (size_t j = (i + 1) & mask(); cells[j].at != 0; j = (j + 1) & mask()) {
            const size_t home = e[cells[j].at - 1].hash & mask();
            // j stays when its home lies cyclically in (i, j].
            const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!stays) {
                cells[i] = cells[j];
                i = j;
            }
        }
        cells[i] = Cell();
    }

    void grow()
    {
        const size_t n = cells.empty() ? 16 : cells.size() * 2;
        cells.assign(n, Cell());
        // The entries get room for twice the table's fill: they move at
        // every other growth only (a move is a first touch of the new room).
        if (e.capacity() < n / 2)
            e.reserve(n);
        for (size_t x = 0; x < e.size(); ++x)
            place(e[x].hash, quint32(x + 1));
    }

    std::vector<Entry, BinTableAllocator<Entry>> e;
    std::vector<Cell, BinTableAllocator<Cell>> cells;
};
