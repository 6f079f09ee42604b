#include "bin/BinKeyIndex.h"

#include <QSet>

#include <algorithm>

void BinKeyIndex::insert(const QByteArray &key, Node *n)
{
    if (key.isEmpty())
        return;
    m[key].append(n);
    r[n].append(key);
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
    auto it = m.find(key);
    if (it == m.end() || !it.value().removeOne(n))
        return false;
    if (it.value().isEmpty())
        m.erase(it);
    forget(key, n, 1);
    return true;
}

qsizetype BinKeyIndex::removeAll(const QByteArray &key, Node *n)
{
    auto it = m.find(key);
    if (it == m.end())
        return 0;
    const qsizetype removed = it.value().removeAll(n);
    if (it.value().isEmpty())
        m.erase(it);
    forget(key, n, removed);
    return removed;
}

qsizetype BinKeyIndex::removeNode(Node *n)
{
    const Keys keys = r.take(n);
    const QSet<QByteArray> distinct(keys.cbegin(), keys.cend());
    for (const QByteArray &key : distinct) {
        auto it = m.find(key);
        if (it == m.end())
            continue;
        it.value().removeAll(n);
        if (it.value().isEmpty())
            m.erase(it);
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
    auto it = r.constFind(n);
    return it != r.constEnd() && it.value().contains(key);
}

int BinKeyIndex::count(const QByteArray &key, Node *n) const
{
    auto it = r.constFind(n);
    return it == r.constEnd() ? 0 : int(std::count(it.value().cbegin(), it.value().cend(), key));
}

QList<QByteArray> BinKeyIndex::keysOf(Node *n) const
{
    const auto it = r.constFind(n);
    if (it == r.constEnd())
        return {};
    QList<QByteArray> keys(it.value().cbegin(), it.value().cend());
    std::sort(keys.begin(), keys.end());
    return keys;
}

QByteArray BinKeyIndex::lowestKeyOf(Node *n) const
{
    auto it = r.constFind(n);
    if (it == r.constEnd() || it.value().isEmpty())
        return QByteArray();
    return *std::min_element(it.value().cbegin(), it.value().cend());
}

QList<Node *> BinKeyIndex::values(const QByteArray &key) const
{
    const auto it = m.constFind(key);
    if (it == m.constEnd())
        return {};
    return QList<Node *>(it.value().crbegin(), it.value().crend());
}

QList<Node *> BinKeyIndex::newest(const QByteArray &key, qsizetype limit, const Node *skip) const
{
    QList<Node *> out;
    auto it = m.constFind(key);
    if (it == m.constEnd())
        return out;
    const Items &filed = it.value();
    for (auto jt = filed.crbegin(); jt != filed.crend() && out.size() < limit; ++jt) {
        if (*jt != skip)
            out.append(*jt);
    }
    return out;
}

QList<QByteArray> BinKeyIndex::uniqueKeys() const
{
    QList<QByteArray> keys = m.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

QMultiMap<QByteArray, Node *> BinKeyIndex::map() const
{
    QMultiMap<QByteArray, Node *> out;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        for (Node *n : it.value())
            out.insert(it.key(), n); // inserted oldest first: read back newest first
    }
    return out;
}

void BinKeyIndex::forget(const QByteArray &key, Node *n, qsizetype count)
{
    nEntries -= count;
    auto it = r.find(n);
    if (it == r.end())
        return;
    for (qsizetype i = 0; i < count; ++i)
        it.value().removeOne(key);
    if (it.value().isEmpty())
        r.erase(it);
}
