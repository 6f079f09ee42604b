#pragma once
// An ordered list of item or pair pointers that also knows, in constant time,
// whether it holds a pointer. The collection's item and pair sets are of this
// type: every filing, membership test and view re-check asks "is it in sNs?",
// which a plain list answers only by walking it.
//
// It offers the QList operations the collections use; the order is the
// list's, the membership count is kept in step by every change. There is no
// writable element access: replace() or the sort helpers keep the two in step.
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

    void append(T v) { l.append(v); ++h[v]; }
    void prepend(T v) { l.prepend(v); ++h[v]; }
    void insert(qsizetype i, T v) { l.insert(i, v); ++h[v]; }
    DataList &operator<<(T v) { append(v); return *this; }
    void replace(qsizetype i, T v) { forget(l.at(i)); l.replace(i, v); ++h[v]; }
    void reserve(qsizetype n) { l.reserve(n); h.reserve(n); }

    void removeAt(qsizetype i) { forget(l.at(i)); l.removeAt(i); }
    T takeAt(qsizetype i) { T v = l.takeAt(i); forget(v); return v; }
    T takeFirst() { return takeAt(0); }
    T takeLast() { return takeAt(l.size() - 1); }
    // Removes the first occurrence.
    bool removeOne(T v)
    {
        if (!h.contains(v))
            return false;
        l.removeAt(l.indexOf(v));
        forget(v);
        return true;
    }
    qsizetype removeAll(T v)
    {
        if (!h.contains(v))
            return 0;
        h.remove(v);
        return l.removeAll(v);
    }
    void clear() { l.clear(); h.clear(); }
    // Replaces the whole content (a reordering or a rebuild).
    void setList(const QList<T> &list)
    {
        l = list;
        h.clear();
        for (T v : l)
            ++h[v];
    }
    template <typename Less>
    void sort(Less less) { std::sort(l.begin(), l.end(), less); }
    template <typename Less>
    void stableSort(Less less) { std::stable_sort(l.begin(), l.end(), less); }

    bool contains(T v) const { return h.contains(v); }
    qsizetype count(T v) const { return h.value(v, 0); }
    qsizetype indexOf(T v, qsizetype from = 0) const { return h.contains(v) ? l.indexOf(v, from) : -1; }
    qsizetype lastIndexOf(T v, qsizetype from = -1) const
    {
        return h.contains(v) ? l.lastIndexOf(v, from) : -1;
    }

    qsizetype size() const { return l.size(); }
    qsizetype count() const { return l.size(); }
    qsizetype length() const { return l.size(); }
    bool isEmpty() const { return l.isEmpty(); }
    const T &at(qsizetype i) const { return l.at(i); }
    const T &operator[](qsizetype i) const { return l.at(i); }
    T value(qsizetype i) const { return l.value(i); }
    const T &first() const { return l.first(); }
    const T &last() const { return l.last(); }
    QList<T> mid(qsizetype pos, qsizetype len = -1) const { return l.mid(pos, len); }

    const_iterator begin() const { return l.cbegin(); }
    const_iterator end() const { return l.cend(); }
    const_iterator cbegin() const { return l.cbegin(); }
    const_iterator cend() const { return l.cend(); }
    const_iterator constBegin() const { return l.cbegin(); }
    const_iterator constEnd() const { return l.cend(); }

    const QList<T> &list() const { return l; }
    operator const QList<T> &() const { return l; }

private:
    void forget(T v)
    {
        auto it = h.find(v);
        if (it == h.end())
            return;
        if (--it.value() == 0)
            h.erase(it);
    }

    QList<T> l;
    QHash<T, qsizetype> h;
};
