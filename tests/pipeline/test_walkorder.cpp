// The walk order the pair stage gets its items back in, whatever order the
// workers finish in: each case is a script of what the workers and the pair
// stage do, and the items each release gives.
//
// Script words, one step each:
//   2a     a worker hands item a on for work item 2
//   2=abc  a worker hands a, b and c on for work item 2 at once
//   e2     work item 2 has ended
//   [ab.]  the pair stage takes a, b and a wake-up (.), in that order
//   *      the input has ended: everything held
// The result is what each release or * gave, "|" after each.
#include "core/Node.h"
#include "pipeline/WalkOrder.h"

#include <QtTest>

#include <map>

class TestWalkOrder : public QObject
{
    Q_OBJECT

private slots:
    void releasesInWalkOrder_data();
    void releasesInWalkOrder();
    void resetForgetsTheRun();
};

namespace {

struct Script
{
    std::map<QChar, Node> items;

    Node *item(QChar c) { return &items[c]; }
    QChar nameOf(const Node *n) const
    {
        for (const auto &[c, node] : items) {
            if (&node == n)
                return c;
        }
        return QLatin1Char('?');
    }
    QString names(const QList<Node *> &list) const
    {
        QString out;
        for (const Node *n : list)
            out += nameOf(n);
        return out + QLatin1Char('|');
    }

    QString run(WalkOrder &order, const QString &script)
    {
        QString out;
        for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("*")) {
                out += names(order.releaseAll());
            } else if (word.startsWith(QLatin1Char('['))) {
                QList<Node *> taken;
                for (QChar c : word.mid(1, word.size() - 2))
                    taken.append(c == QLatin1Char('.') ? nullptr : item(c));
                out += names(order.release(taken));
            } else if (word.startsWith(QLatin1Char('e'))) {
                order.ended(word.mid(1).toInt());
            } else if (const qsizetype eq = word.indexOf(QLatin1Char('=')); eq > 0) {
                QList<Node *> batch;
                for (QChar c : word.mid(eq + 1))
                    batch.append(item(c));
                order.handing(word.left(eq).toInt(), batch);
            } else {
                order.handing(word.chopped(1).toInt(), item(word.back()));
            }
        }
        return out;
    }
};

} // namespace

void TestWalkOrder::releasesInWalkOrder_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("released");

    QTest::newRow("the first work item's items are due as taken")
        << "0=ab [a] [b] e0 [.]" << "a|b||";
    QTest::newRow("a later work item waits for the earlier ones to end")
        << "1=cd 0a [cd] [a] e1 [.] e0 [.]" << "|a||cd|";
    QTest::newRow("a work item that ended is due only once all its items were taken")
        << "0=ab 1c e0 [c] [a.] [b]" << "|a|bc|";
    QTest::newRow("a work item that handed nothing on ends at once")
        << "1c e1 [c] e0 [.]" << "|c|";
    QTest::newRow("work items end in any order and are due in theirs")
        << "2c 1b 0a e2 e1 [cb] e0 [a.]" << "|abc|";
    QTest::newRow("items of several work items in one batch")
        << "0a 1b 2c e1 e2 [cba] e0 [.]" << "a|bc|";
    QTest::newRow("an item without a work item is due at once")
        << "1b [xb] e1" << "x|";
    QTest::newRow("an item handed on twice counts for each work item in turn")
        << "0k 1k e0 e1 [k] [k]" << "k|k|";
    QTest::newRow("an item handed on twice waits its later turn")
        << "1k 0a 0k e1 e0 [a] [k] [k]" << "a||kk|";
    QTest::newRow("the input's end gives what is held in walk order")
        << "2c 1b e2 e1 [cb] *" << "|bc|";
}

void TestWalkOrder::releasesInWalkOrder()
{
    QFETCH(QString, script);
    QFETCH(QString, released);
    WalkOrder order;
    Script s;
    QCOMPARE(s.run(order, script), released);
}

void TestWalkOrder::resetForgetsTheRun()
{
    WalkOrder order;
    Script s;
    QCOMPARE(s.run(order, "1b 0k [b]"), QString("|"));
    order.reset();
    // A new run numbers its work items from 0 again; nothing of the old one
    // is held or waited for.
    QCOMPARE(s.run(order, "0a e0 [k] [a] *"), QString("k|a||"));
}

QTEST_GUILESS_MAIN(TestWalkOrder)
#include "test_walkorder.moc"
