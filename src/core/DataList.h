#pragma once
// An ordered list of item or pair pointers that also knows, in constant time,
// whether it holds a pointer. The collection's item and pair sets are of this
// type: every filing, membership test and view re-check asks "is it in sNs?",
// which a plain list answers only by walking it.
//
// It offers the QList operations the collections use; the order is the
// list's, the membership count is kept in step by every change. There is no
// writable element access: replace() or the sort helpers keep the two in step.
//
// Removing one entry walks the list. For many removals in a row (thousands
// of vanished items with their pairs) deferRemovals() lets removals only
// forget the pointer; the list closes its gaps in one pass at settle(), and
// before anything reads or changes it by position, so that every answer is
// the one the removals one by one would give.
#include <QHash>
#include <QList>

#include <algorithm>

template <typename T>
class DataList
{
public:
    using const_iterator = typename QList<T>::const_iterator;
    using iterator = const_iterator;
    using value_type = T;

    // An appended entry comes after every entry a deferred removal took, so
    // it needs no settling first.
    void append(T v) { l.append(v); ++h[v]; }
    void prepend(T v) { settle(); l.prepend(v); ++h[v]; }
    void insert(qsizetype i, T v) { settle(); l.insert(i, v); ++h[v]; }
    DataList &operator<<(T v) { append(v); return *this; }
    void replace(qsizetype i, T v) { settle(); forget(l.at(i)); l.replace(i, v); ++h[v]; }
    void reserve(qsizetype n) { l.reserve(n); h.reserve(n); }

    void removeAt(qsizetype i) { settle(); forget(l.at(i)); l.removeAt(i); }
    T takeAt(qsizetype i) { settle(); T v = l.takeAt(i); forget(v); return v; }
    T takeFirst() { return takeAt(0); }
    T takeLast() { return takeAt(size() - 1); }
    // Removes the first occurrence.
    bool removeOne(T v)
    {
        if (!h.contains(v))
            return false;
        if (bDefer) {
            ++stale[v];
            ++nStale;
        } else {
            settle();
            l.removeAt(l.indexOf(v));
        }
        forget(v);
        return true;
    }
    qsizetype removeAll(T v)
    {
        const qsizetype n = h.value(v, 0);
        if (n == 0)
            return 0;
        if (bDefer) {
            stale[v] += n;
            nStale += n;
        } else {
            settle();
            l.removeAll(v);
        }
        h.remove(v);
        return n;
    }
    void clear() { l.clear(); h.clear(); stale.clear(); nStale = 0; }
    // Replaces the whole content (a reordering or a rebuild).
    void setList(const QList<T> &list)
    {
        stale.clear();
        nStale = 0;
        l = list;
        h.clear();
        for (T v : l)
            ++h[v];
    }
    template <typename Less>
    void sort(Less less) { settle(); std::sort(l.begin(), l.end(), less); }
    template <typename Less>
    void stableSort(Less less) { settle(); std::stable_sort(l.begin(), l.end(), less); }

    // From here on removals leave their gaps until settle().
    void deferRemovals() { bDefer = true; }
    // Closes the gaps in one pass: of each removed pointer, its first
    // occurrences go, as many as were removed. Removals walk again after it.
    void endDeferral()
    {
        bDefer = false;
        settle();
    }

    bool contains(T v) const { return h.contains(v); }
    qsizetype count(T v) const { return h.value(v, 0); }
    qsizetype indexOf(T v, qsizetype from = 0) const
    {
        settle();
        return h.contains(v) ? l.indexOf(v, from) : -1;
    }
    qsizetype lastIndexOf(T v, qsizetype from = -1) const
    {
        settle();
        return h.contains(v) ? l.lastIndexOf(v, from) : -1;
    }

    qsizetype size() const { return l.size() - nStale; }
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    const T &at(qsizetype i) const { return settled().at(i); }
    const T &operator[](qsizetype i) const { return settled().at(i); }
    T value(qsizetype i) const { return settled().value(i); }
    const T &first() const { return settled().first(); }
    const T &last() const { return settled().last(); }
    QList<T> mid(qsizetype pos, qsizetype len = -1) const { return settled().mid(pos, len); }

    const_iterator begin() const { return settled().cbegin(); }
    const_iterator end() const { return settled().cend(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    const QList<T> &list() const { return settled(); }
    operator const QList<T> &() const { return settled(); }

private:
    // Gaps are closed by whoever reads first; the collection's base mutex
    // orders these writes like every other change of the list.
    void settle() const
    {
        if (nStale == 0)
            return;
        qsizetype out = 0;
        for (qsizetype i = 0; i < l.size(); ++i) {
            const T v = l.at(i);
            if (!stale.isEmpty()) {
                auto it = stale.find(v);
                if (it != stale.end()) {
                    if (--it.value() == 0)
                        stale.erase(it);
                    continue;
                }
            }
            if (out != i)
                l[out] = v;
            ++out;
        }
        l.resize(out);
        stale.clear();
        nStale = 0;
    }
    const QList<T> &settled() const
    {
        settle();
        return l;
    }

    void forget(T v)
    {
        auto it = h.find(v);
        if (it == h.end())
            return;
        if (--it.value() == 0)
            h.erase(it);
    }

    mutable QList<T> l;
    QHash<T, qsizetype> h;
    // Deferred removals not yet taken out of l: how many of each pointer's
    // first occurrences are gone.
    mutable QHash<T, qsizetype> stale;
    mutable qsizetype nStale = 0;
    bool bDefer = false;
};
