// Bytes held by several threads under one budget: a request waits while it
// does not fit beside what is held, requests are served in order, and one
// larger than the whole budget is served alone instead of never.
#include "app/MemoryBudget.h"

#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// A thread that acquires bytes of budget and keeps them until released.
class Holder
{
public:
    Holder(MemoryBudget &budget, qint64 bytes)
        : thread(QThread::create([&budget, bytes, this] {
              budget.acquire(bytes);
              got.storeRelease(1);
          }))
    {
        thread->start();
    }
    ~Holder() { thread->wait(); }
    bool holds() const { return got.loadAcquire() == 1; }

private:
    QAtomicInt got;
    std::unique_ptr<QThread> thread;
};

} // namespace

class TestMemoryBudget : public QObject
{
    Q_OBJECT

private slots:
    void request_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("held");
        QTest::addColumn<qint64>("asked");
        QTest::addColumn<bool>("waits");
        QTest::newRow("fits beside") << qint64(512) << qint64(300) << qint64(212) << false;
        QTest::newRow("one byte over") << qint64(512) << qint64(300) << qint64(213) << true;
        QTest::newRow("larger than the budget, something held") << qint64(100) << qint64(10) << qint64(300) << true;
        QTest::newRow("larger than the budget, nothing held") << qint64(100) << qint64(0) << qint64(300) << false;
    }
    void request()
    {
        QFETCH(qint64, limit);
        QFETCH(qint64, held);
        QFETCH(qint64, asked);
        QFETCH(bool, waits);
        MemoryBudget budget(limit);
        if (held > 0)
            budget.acquire(held);
        Holder other(budget, asked);
        if (waits) {
            QTRY_COMPARE_WITH_TIMEOUT(budget.waiting(), 1, 20000);
            QVERIFY(!other.holds());
            QCOMPARE(budget.held(), held);
            budget.release(held);
        }
        QTRY_VERIFY_WITH_TIMEOUT(other.holds(), 20000);
        QCOMPARE(budget.held(), waits ? asked : held + asked);
        QCOMPARE(budget.waiting(), 0);
    }

    // A small request that would fit waits behind a large one that came
    // first, so the large one is not passed over for ever.
    void servedInOrder()
    {
        MemoryBudget budget(512);
        budget.acquire(400);
        Holder large(budget, 300);
        QTRY_COMPARE_WITH_TIMEOUT(budget.waiting(), 1, 20000);
        Holder small(budget, 50);
        QTRY_COMPARE_WITH_TIMEOUT(budget.waiting(), 2, 20000);
        QVERIFY(!small.holds());
        budget.release(400);
        QTRY_VERIFY_WITH_TIMEOUT(large.holds() && small.holds(), 20000);
        QCOMPARE(budget.held(), qint64(350));
    }

    void holdGivesBack()
    {
        MemoryBudget budget(100);
        QList<qint64> seen;
        budget.setHeldHook([&](qint64 held) { seen.append(held); });
        {
            const MemoryBudget::Hold a(&budget, 30);
            const MemoryBudget::Hold b(&budget, 50);
            QCOMPARE(budget.held(), qint64(80));
        }
        QCOMPARE(budget.held(), qint64(0));
        QCOMPARE(seen, (QList<qint64>{30, 80}));
        const MemoryBudget::Hold none(nullptr, 30); // no budget: nothing held
    }
};

QTEST_GUILESS_MAIN(TestMemoryBudget)
#include "test_memorybudget.moc"
