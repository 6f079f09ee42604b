// The collection's item and pair list: with its removals deferred (many
// removals in a row) every answer, by position or by membership, and the
// list after the gaps are closed, are those of the same changes made one by
// one on a plain list.
#include "core/DataList.h"

#include <QList>
#include <QStringList>
#include <QtTest>

namespace {

// One change of a script: "+3" append 3, "-3" remove the first 3, "*3"
// remove every 3, "^3" prepend 3, "i1:3" insert 3 at 1, "r1:3" replace at 1
// by 3, "t1" take at 1, "@1" read at 1, "s" sort ascending.
template <class List>
void apply(List &list, const QString &op)
{
    const QChar kind = op.at(0);
    const QString arg = op.mid(1);
    const int pos = arg.section(':', 0, 0).toInt();
    const int value = arg.section(':', -1).toInt();
    if (kind == '+')
        list.append(value);
    else if (kind == '-')
        list.removeOne(value);
    else if (kind == '*')
        list.removeAll(value);
    else if (kind == '^')
        list.prepend(value);
    else if (kind == 'i')
        list.insert(pos, value);
    else if (kind == 'r')
        list.replace(pos, value);
    else if (kind == 't')
        list.takeAt(pos);
    else if (kind == 's') {
        if constexpr (std::is_same_v<List, QList<int>>)
            std::sort(list.begin(), list.end());
        else
            list.sort(std::less<int>());
    }
}

} // namespace

class TestDataList : public QObject
{
    Q_OBJECT

private slots:
    void deferredRemovalsAnswerAsImmediateOnes_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<QString>("script");
        const QList<int> abc{1, 2, 3, 4, 5};
        QTest::newRow("removals only") << abc << "-2 -4 -1";
        QTest::newRow("all removed") << abc << "-1 -2 -3 -4 -5";
        QTest::newRow("missing one") << abc << "-9 -3";
        QTest::newRow("first of doubles") << QList<int>{7, 1, 7, 2, 7} << "-7 -7";
        QTest::newRow("remove every") << QList<int>{7, 1, 7, 2, 7} << "*7 -1";
        QTest::newRow("removed, appended, removed") << abc << "-3 +3 -3 +3";
        QTest::newRow("removed then prepended") << abc << "-3 ^3";
        QTest::newRow("removed then inserted") << abc << "-2 i1:2 -4 i3:9";
        QTest::newRow("replace after removal") << abc << "-1 r0:8 -8";
        QTest::newRow("take after removal") << abc << "-2 t1 -5 t0";
        QTest::newRow("read between removals") << abc << "-1 @0 -3 @1 -5";
        QTest::newRow("sorted after removal") << QList<int>{5, 3, 9, 1} << "-3 s -9 +0";
        QTest::newRow("empty list") << QList<int>{} << "-1 +1 -1";
    }
    void deferredRemovalsAnswerAsImmediateOnes()
    {
        QFETCH(QList<int>, start);
        QFETCH(QString, script);
        for (bool deferred : {false, true}) {
            QList<int> plain = start;
            DataList<int> list;
            for (int v : start)
                list.append(v);
            if (deferred)
                list.deferRemovals();
            for (const QString &op : script.split(' ')) {
                apply(plain, op);
                apply(list, op);
                QCOMPARE(list.size(), plain.size());
                QCOMPARE(list.isEmpty(), plain.isEmpty());
                for (int v = 0; v < 10; ++v) {
                    QCOMPARE(list.contains(v), plain.contains(v));
                    QCOMPARE(list.count(v), plain.count(v));
                }
                if (op.startsWith('@'))
                    QCOMPARE(list.at(op.mid(1).toInt()), plain.at(op.mid(1).toInt()));
            }
            if (deferred)
                list.endDeferral();
            QCOMPARE(list.list(), plain);
            QCOMPARE(list.size(), plain.size());
            // Removals walk again after the deferral: the list stays exact.
            if (!plain.isEmpty()) {
                const int v = plain.first();
                list.removeOne(v);
                plain.removeOne(v);
                QCOMPARE(list.list(), plain);
            }
        }
    }

    // Walks and reads by position in the middle of a deferral see the list
    // without the removed entries.
    void iterationSeesTheSettledList()
    {
        DataList<int> list;
        for (int v = 0; v < 100; ++v)
            list.append(v);
        list.deferRemovals();
        for (int v = 0; v < 100; v += 3)
            list.removeOne(v);
        QList<int> seen;
        for (int v : list)
            seen << v;
        QCOMPARE(seen.size(), list.size());
        QVERIFY(std::none_of(seen.cbegin(), seen.cend(), [](int v) { return v % 3 == 0; }));
        QCOMPARE(list.indexOf(1), 0);
        QCOMPARE(list.last(), 98);
        list.endDeferral();
    }
};

QTEST_GUILESS_MAIN(TestDataList)
#include "test_datalist.moc"
