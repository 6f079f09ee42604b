// The digest index against a plain list of its entries in filing order,
// over long random runs of filings and removals: few keys and items (many
// entries per key and per item, tables that fill and empty again) and many
// (tables that grow several times, removals that move entries about).
#include "bin/BinKeyIndex.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

Node *item(int i) { return reinterpret_cast<Node *>(quintptr(16 * (i + 1))); }

class Reference
{
public:
    QList<QPair<QByteArray, Node *>> entries; // oldest filing first

    QList<Node *> values(const QByteArray &key) const
    {
        QList<Node *> out;
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            if (it->first == key)
                out.append(it->second);
        return out;
    }
    QList<QByteArray> keysOf(Node *n) const
    {
        QList<QByteArray> out;
        for (const auto &e : entries)
            if (e.second == n)
                out.append(e.first);
        std::sort(out.begin(), out.end());
        return out;
    }
    QList<QByteArray> uniqueKeys() const
    {
        QList<QByteArray> out;
        for (const auto &e : entries)
            if (!out.contains(e.first))
                out.append(e.first);
        std::sort(out.begin(), out.end());
        return out;
    }
    qsizetype removeAll(const QByteArray &key, Node *n)
    {
        return entries.removeIf([&](const auto &e) { return e.first == key && e.second == n; });
    }
};

} // namespace

class TestBinKeyIndex : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithItsEntries_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("steps");
        QTest::newRow("few keys and items") << 12 << 8 << 6000;
        QTest::newRow("many keys and items") << 3000 << 2500 << 8000;
    }

    void agreesWithItsEntries()
    {
        QFETCH(int, keys);
        QFETCH(int, items);
        QFETCH(int, steps);
        QRandomGenerator gen(quint32(keys * 31 + items));
        // Digests of 16 bytes, some shorter or longer, one empty (never filed).
        const auto keyAt = [](int k) {
            QByteArray b = QByteArray::number(k).rightJustified(k % 7 == 0 ? 5 : 16, 'k');
            return k == 0 ? QByteArray() : b;
        };
        BinKeyIndex index;
        Reference ref;
        for (int step = 0; step < steps; ++step) {
            const QByteArray key = keyAt(int(gen.bounded(keys)));
            Node *n = item(int(gen.bounded(items)));
            const int op = int(gen.bounded(100));
            if (op < 45) {
                index.insert(key, n);
                if (!key.isEmpty())
                    ref.entries.append({key, n});
            } else if (op < 60) {
                const bool there = ref.entries.contains(qMakePair(key, n));
                QCOMPARE(index.insertUnique(key, n), !there && !key.isEmpty());
                if (!there && !key.isEmpty())
                    ref.entries.append({key, n});
            } else if (op < 75) {
                const qsizetype at = ref.entries.indexOf(qMakePair(key, n));
                QCOMPARE(index.removeOne(key, n), at >= 0);
                if (at >= 0)
                    ref.entries.removeAt(at);
            } else if (op < 85) {
                QCOMPARE(index.removeAll(key, n), ref.removeAll(key, n));
            } else if (op < 97) {
                const qsizetype had = ref.entries.removeIf([&](const auto &e) { return e.second == n; });
                QCOMPARE(index.removeNode(n), had);
            } else if (op == 99 && gen.bounded(20) == 0) {
                index.clear();
                ref.entries.clear();
            }
            QCOMPARE(index.size(), ref.entries.size());
            // Every few steps the whole index, else what the step touched.
            if (step % 97 == 0 || keys < 100) {
                QCOMPARE(index.uniqueKeys(), ref.uniqueKeys());
                for (int i = 0; i < items; i += items < 100 ? 1 : 37) {
                    QCOMPARE(index.keysOf(item(i)), ref.keysOf(item(i)));
                    QCOMPARE(index.holds(item(i)), !ref.keysOf(item(i)).isEmpty());
                }
            }
            QCOMPARE(index.values(key), ref.values(key));
            QCOMPARE(index.keysOf(n), ref.keysOf(n));
            QCOMPARE(index.lowestKeyOf(n), ref.keysOf(n).value(0));
            QCOMPARE(index.count(key, n), int(ref.entries.count(qMakePair(key, n))));
            QCOMPARE(index.contains(key, n), ref.entries.contains(qMakePair(key, n)));
            const QList<QByteArray> keysOfN = ref.keysOf(n);
            const bool alone = std::none_of(ref.entries.cbegin(), ref.entries.cend(), [&](const auto &e) {
                return e.second != n && keysOfN.contains(e.first);
            });
            QCOMPARE(index.standsAlone(n), alone);
            // Before n's newest entry (all of them when n is not filed
            // under the key): what a look-up right after n's filing gave,
            // each item once.
            QList<Node *> before;
            const QList<Node *> all = ref.values(key); // newest first
            for (qsizetype i = all.indexOf(n) + 1; i < all.size(); ++i) {
                if (all.at(i) != n && !before.contains(all.at(i)))
                    before.append(all.at(i));
            }
            QCOMPARE(index.filedBefore(key, 3, n), before.mid(0, 3));
        }
    }
};

QTEST_APPLESS_MAIN(TestBinKeyIndex)
#include "test_binkeyindex.moc"
