// One stage feeding several workers through one channel: every item reaches
// exactly one worker and every worker sees the end, however the threads race
// for the queue between taking a unit and taking the item.
#include "pipeline/Channel.h"

#include <QtTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class TestChannel : public QObject
{
    Q_OBJECT

private slots:
    void everyWorkerSeesTheEnd_data();
    void everyWorkerSeesTheEnd();
};

void TestChannel::everyWorkerSeesTheEnd_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("capacity");
    QTest::newRow("2 workers, few items") << 2 << 3 << 2;
    QTest::newRow("8 workers, more items than room") << 8 << 40 << 4;
    QTest::newRow("8 workers, fewer items than workers") << 8 << 5 << 50;
}

void TestChannel::everyWorkerSeesTheEnd()
{
    QFETCH(int, workers);
    QFETCH(int, items);
    QFETCH(int, capacity);
    // The race is short: many small rounds give it many chances.
    for (int round = 0; round < 300; ++round) {
        Channel<int> channel(capacity, 1, workers);
        StopFlag stop;
        std::atomic<int> taken{0}, sum{0}, ended{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back(QThread::create([&] {
                int closes = 0;
                Channel<int>::Slot slot;
                for (;;) {
                    const auto got = channel.take(slot, stop, 20, closes);
                    if (got != Channel<int>::Take::Item)
                        break;
                    ++taken;
                    sum += slot.value;
                    channel.releaseFree();
                }
                ++ended;
            }));
            threads.back()->start();
        }
        for (int i = 1; i <= items; ++i) {
            QVERIFY(channel.acquireFree(stop, 20));
            channel.pushAcquired(i, false);
        }
        channel.closeProducer();
        bool allEnded = true;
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
        QCOMPARE(sum.load(), items * (items + 1) / 2);
    }
}

QTEST_GUILESS_MAIN(TestChannel)
#include "test_channel.moc"
