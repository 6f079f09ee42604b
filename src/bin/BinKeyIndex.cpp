/*
 * Keeps two tables in step: m leads from a digest to its items, r from an item to its digests, and
 * nEntries counts the filings. Repeated filings stand in both tables as often as they were made. A
 * removal changes both sides by the same number and erases an entry that became empty, which is
 * what lets holds() and uniqueKeys() rely on the mere presence of an entry.
 */
#include "bin/BinKeyIndex.h"

#include <QSet>

#include <algorithm>
#include <iterator>

void BinKeyIndex::insert(const QByteArray &key, Node *n)
{
    if (key.isEmpty())
        return;
    // Appended at the end, so position is age; values() and filedBefore() read from the back for
    // that reason.
    m.get(key).append(n);
    r.get(n).append(key);
    ++nEntries;
}

bool BinKeyIndex::insertUnique(const QByteArray &key, Node *n)
{
    if (key.isEmpty() || contains(key, n))
        return false;
    insert(key, n);
    return true;
}

bool BinKeyIndex::removeOne(const QByteArray &key, Node *n)
{
    Items *items = m.find(key);
    // With several equal entries the oldest one goes, as removeOne takes the first match.
    if (!items || !items->removeOne(n))
        return false;
    if (items->isEmpty())
        m.erase(key);
    forget(key, n, 1);
    return true;
}

qsizetype BinKeyIndex::removeAll(const QByteArray &key, Node *n)
{
    Items *items = m.find(key);
    if (!items)
        return 0;
    const qsizetype removed = items->removeAll(n);
    if (items->isEmpty())
        m.erase(key);
    forget(key, n, removed);
    return removed;
}

qsizetype BinKeyIndex::removeNode(Node *n)
{
    const Keys keys = r.take(n);
    // An item filed under {a, a, b} needs two visits, since removeAll clears both copies of a at
    // once, but three entries come off the count below.
    const QSet<QByteArray> distinct(keys.cbegin(), keys.cend());
    for (const QByteArray &key : distinct) {
        Items *items = m.find(key);
        if (!items)
            continue;
        items->removeAll(n);
        if (items->isEmpty())
            m.erase(key);
    }
    nEntries -= keys.size();
    return keys.size();
}

void BinKeyIndex::clear()
{
    m.clear();
    r.clear();
    nEntries = 0;
}

bool BinKeyIndex::contains(const QByteArray &key, Node *n) const
{
    const Keys *keys = r.find(n);
    return keys && keys->contains(key);
}

int BinKeyIndex::count(const QByteArray &key, Node *n) const
{
    const Keys *keys = r.find(n);
    return keys ? int(std::count(keys->cbegin(), keys->cend(), key)) : 0;
}

bool BinKeyIndex::standsAlone(Node *n) const
{
    const Keys *keys = r.find(n);
    if (!keys)
        return true;
    for (const QByteArray &key : *keys) {
        const Items *items = m.find(key);
        // Repeated filings of n itself do not count as company.
        if (items && std::any_of(items->cbegin(), items->cend(), [n](const Node *x) { return x != n; }))
            return false;
    }
    return true;
}

QList<QByteArray> BinKeyIndex::keysOf(Node *n) const
{
    const Keys *filed = r.find(n);
    if (!filed)
        return {};
    QList<QByteArray> keys(filed->cbegin(), filed->cend());
    std::sort(keys.begin(), keys.end());
    return keys;
}

QByteArray BinKeyIndex::lowestKeyOf(Node *n) const
{
    const Keys *keys = r.find(n);
    if (!keys || keys->isEmpty())
        return QByteArray();
    // An empty result cannot be mistaken for a key, as insert() files no empty digest.
    return *std::min_element(keys->cbegin(), keys->cend());
}

QList<Node *> BinKeyIndex::values(const QByteArray &key) const
{
    const Items *items = m.find(key);
    if (!items)
        return {};
    return QList<Node *>(items->crbegin(), items->crend());
}

QList<Node *> BinKeyIndex::filedBefore(const QByteArray &key, qsizetype limit, const Node *n) const
{
    QList<Node *> out;
    const Items *items = m.find(key);
    if (!items || limit <= 0)
        return out;
    const Items &filed = *items; // oldest filing first
    // With the filings A, B, N, C, N, D and limit 2, the search for N passes D and stops at the
    // newer N; reading on from there gives C, skips the older N and gives B.
    auto jt = filed.crbegin();
    while (jt != filed.crend() && *jt != n)
        ++jt;
    // Not filed under key (yet): it will be after every entry there.
    jt = jt == filed.crend() ? filed.crbegin() : std::next(jt);
    for (; jt != filed.crend() && out.size() < limit; ++jt) {
        if (*jt != n && !out.contains(*jt))
            out.append(*jt);
    }
    return out;
}

QList<QByteArray> BinKeyIndex::uniqueKeys() const
{
    QList<QByteArray> keys;
    keys.reserve(m.size());
    for (const auto &entry : m.entries())
        keys.append(entry.key);
    // The table is hashed, so its own order means nothing to a caller.
    std::sort(keys.begin(), keys.end());
    return keys;
}

QMultiMap<QByteArray, Node *> BinKeyIndex::map() const
{
    QMultiMap<QByteArray, Node *> out;
    for (const auto &entry : m.entries()) {
        for (Node *n : entry.value)
            out.insert(entry.key, n); // inserted oldest first: read back newest first
    }
    return out;
}

// Brings r and the count into line after m has lost count entries of (key, n). For an item under
// {a, a, b}, removing both a leaves {b}; when the last key goes, the item's entry goes too and
// holds() turns false.
void BinKeyIndex::forget(const QByteArray &key, Node *n, qsizetype count)
{
    nEntries -= count;
    Keys *keys = r.find(n);
    if (!keys)
        return;
    for (qsizetype i = 0; i < count; ++i)
        keys->removeOne(key);
    if (keys->isEmpty())
        r.erase(n);
}
