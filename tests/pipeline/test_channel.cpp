// One stage feeding several workers through one channel: every item reaches
// exactly one worker and every worker sees the end, however the threads race
// for the queue between taking a unit and taking the item, also when each
// takes a few more without waiting beside the one it waited for. Several workers
// feeding one stage by the batch: every item arrives once, in each worker's
// order, whatever the batch and the room.
#include "pipeline/Channel.h"
#include "pipeline/StageOutput.h"

#include <QtTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

// Drives a channel from both ends with real threads, in rounds that each build a new channel and
// stop flag. In the first test the test thread produces and the workers take; in the second the
// workers produce and the test thread takes. Room moves in a circle: a producer uses up a free
// slot for each unit, and the taker gives it back once the unit is handled. The totals are
// compared only after the round's threads have been joined.
class TestChannel : public QObject
{
    Q_OBJECT

private slots:
    void everyWorkerSeesTheEnd_data();
    void everyWorkerSeesTheEnd();
    void batchesDeliverEveryItemOnce_data();
    void batchesDeliverEveryItemOnce();
};

void TestChannel::everyWorkerSeesTheEnd_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("capacity");
    // Items a worker tries to take without waiting after each it waited for.
    QTest::addColumn<int>("extra");
    // Four shapes, each run without and with extra takes, make eight rows. In the rows with less
    // room than items the producer depends on slots the workers give back.
    for (int extra : {0, 3}) {
        QTest::addRow("2 workers, few items, %d more", extra) << 2 << 3 << 2 << extra;
        QTest::addRow("8 workers, more items than room, %d more", extra) << 8 << 40 << 4 << extra;
        QTest::addRow("8 workers, fewer items than workers, %d more", extra) << 8 << 5 << 50 << extra;
        QTest::addRow("8 workers, many items, %d more", extra) << 8 << 200 << 100 << extra;
    }
}

void TestChannel::everyWorkerSeesTheEnd()
{
    QFETCH(int, workers);
    QFETCH(int, items);
    QFETCH(int, capacity);
    QFETCH(int, extra);
    // The race is short: many small rounds give it many chances.
    for (int round = 0; round < 300; ++round) {
        Channel<int> channel(capacity, 1, workers);
        StopFlag stop;
        std::atomic<int> taken{0}, sum{0}, ended{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int w = 0; w < workers; ++w) {
            // The lambda refers to this round's locals, so no thread may outlive the round. The
            // close count and the slot are each worker's own.
            threads.emplace_back(QThread::create([&] {
                int closes = 0;
                Channel<int>::Slot slot;
                for (;;) {
                    const auto got = channel.take(slot, stop, 20, closes);
                    if (got != Channel<int>::Take::Item)
                        break;
                    ++taken;
                    sum += slot.value;
                    int more = 0;
                    // With extra 0 the first test fails and tryTake is not called. Waiting here
                    // could lock up: with room 2 and extra 3, a worker may hold both slots while
                    // the producer needs one to go on.
                    for (Channel<int>::Slot next; more < extra && channel.tryTake(next, closes); ++more) {
                        ++taken;
                        sum += next.value;
                    }
                    // The waited-for item counts as well: with two more taken, three slots go
                    // back. Giving back fewer would shrink the room for good.
                    channel.releaseFree(1 + more);
                }
                ++ended;
            }));
            threads.back()->start();
        }
        // Numbers start at 1 because a 0 would leave the sum unchanged.
        for (int i = 1; i <= items; ++i) {
            QVERIFY(channel.acquireFree(stop, 20));
            channel.pushAcquired(i, false);
        }
        // Matches the single producer the channel was built for, and comes after the last push so
        // that the end follows every item.
        channel.closeProducer();
        bool allEnded = true;
        // The wait stands first in the condition, so the remaining threads are still waited for
        // after one has timed out.
        for (auto &t : threads)
            allEnded = t->wait(10000) && allEnded;
        if (!allEnded) {
            stop.set(); // frees the workers still waiting
            for (auto &t : threads)
                t->wait();
        }
        QVERIFY2(allEnded, qPrintable(QStringLiteral("round %1: a worker never saw the end").arg(round)));
        QCOMPARE(ended.load(), workers);
        QCOMPARE(taken.load(), items);
        // Finds what the count alone misses: 1, 1, 3 instead of 1, 2, 3 is also three items, but
        // gives 5 and not 6.
        QCOMPARE(sum.load(), items * (items + 1) / 2);
    }
}

void TestChannel::batchesDeliverEveryItemOnce_data()
{
    QTest::addColumn<int>("producers");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("takeMax");
    QTest::newRow("nothing: one marker each") << 3 << 0 << 8 << 4 << 16;
    QTest::newRow("one item") << 1 << 1 << 8 << 4 << 16;
    QTest::newRow("batch larger than the room") << 1 << 200 << 50 << 3 << 16;
    QTest::newRow("room 1, taken one by one") << 4 << 60 << 7 << 1 << 1;
    QTest::newRow("many producers, large room") << 8 << 120 << 32 << 1000 << 256;
    QTest::newRow("take smaller than the batch") << 2 << 90 << 32 << 64 << 5;
}

void TestChannel::batchesDeliverEveryItemOnce()
{
    QFETCH(int, producers);
    QFETCH(int, items);
    QFETCH(int, batch);
    QFETCH(int, capacity);
    QFETCH(int, takeMax);
    for (int round = 0; round < 30; ++round) {
        Channel<int> channel(capacity, producers, 1);
        StopFlag stop;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int p = 0; p < producers; ++p) {
            threads.emplace_back(QThread::create([&, p] {
                Output<int> out(channel);
                QList<int> values;
                for (int i = 0; i < items; ++i) {
                    // Producer and position share one number: 300042 is item 42 of producer 3.
                    // This holds while a producer has fewer than 100000 items.
                    values.append(p * 100000 + i);
                    // The last item sends off a partly filled batch: 60 items by 7 give eight full
                    // batches and one of 4. With no items putAll is never called.
                    if (values.size() == batch || i == items - 1) {
                        out.putAll(values, stop, 20);
                        values.clear();
                    }
                }
                out.finish(stop);
            }));
            threads.back()->start();
        }
        QList<QList<int>> got(producers);
        int markers = 0;
        int closes = 0;
        bool overfull = false;
        QList<Channel<int>::Slot> taken;
        QElapsedTimer t;
        t.start();
        for (;;) {
            taken.clear();
            const auto r = channel.takeSome(taken, takeMax, stop, 20, closes);
            if (r != Channel<int>::Take::Item || t.elapsed() > 10000)
                break;
            // A take may not exceed the room either: takeMax 16 with room 4 allows 4, takeMax 5
            // with room 64 allows 5. The result is kept in a flag because a failing check here
            // would return while producers still run.
            overfull = overfull || taken.size() > qMin(takeMax, qMax(1, capacity));
            for (const auto &s : std::as_const(taken)) {
                if (s.bEndMarker)
                    ++markers;
                else
                    got[s.value / 100000].append(s.value % 100000);
            }
            // Everything taken is given back, end markers included.
            channel.releaseFree(int(taken.size()));
        }
        // If the loop ended early, producers may still be waiting for room; the stop lets them
        // return so that the joins below can finish.
        stop.set();
        for (auto &th : threads)
            th->wait();
        QVERIFY2(closes >= producers, qPrintable(QStringLiteral("round %1: the end was not seen").arg(round)));
        QVERIFY(!overfull);
        QList<int> expected;
        for (int i = 0; i < items; ++i)
            expected.append(i);
        // Only the order within one producer is fixed; how the producers interleave is left open.
        for (int p = 0; p < producers; ++p)
            QCOMPARE(got.at(p), expected);
        // A marker stands in for a producer that put nothing, so the row with 3 producers and 0
        // items expects 3.
        QCOMPARE(markers, items == 0 ? producers : 0);
    }
}

QTEST_GUILESS_MAIN(TestChannel)
#include "test_channel.moc"
