// The items between a search's workers and its pair stage: each is taken
// back once, what is not fresh is passed over, and what nobody took is freed
// with the registry, also when many threads hand items over at once.
#include "pipeline/FreshItems.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

std::atomic<int> g_alive{0};

struct Counted : Node
{
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
};

std::vector<std::unique_ptr<Counted>> made(int n)
{
    std::vector<std::unique_ptr<Counted>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_unique<Counted>());
    return out;
}

} // namespace

class TestFreshItems : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_alive = 0; }
    void eachIsTakenOnce();
    void whatNobodyTookIsFreed();
    void handOversFromManyThreads();
};

void TestFreshItems::eachIsTakenOnce()
{
    FreshItems fresh;
    auto batch = made(4);
    const QList<Node *> items = fresh.adoptAll(batch);
    QCOMPARE(items.size(), 4);
    QVERIFY(batch.empty());

    Counted other; // never adopted: not fresh
    std::unique_ptr<Node> first = fresh.take(items.at(0));
    QCOMPARE(first.get(), items.at(0));
    QVERIFY(!fresh.take(items.at(0)));
    QVERIFY(!fresh.take(&other));
    QVERIFY(!fresh.take(nullptr));

    // In the order asked, the taken and the strange ones passed over.
    const auto rest = fresh.takeAll({items.at(3), nullptr, items.at(0), &other, items.at(1), items.at(3)});
    QCOMPARE(int(rest.size()), 2);
    QCOMPARE(rest.at(0).get(), items.at(3));
    QCOMPARE(rest.at(1).get(), items.at(1));
    QCOMPARE(g_alive.load(), 5);
}

void TestFreshItems::whatNobodyTookIsFreed()
{
    {
        FreshItems fresh;
        auto batch = made(3);
        const QList<Node *> items = fresh.adoptAll(batch);
        std::unique_ptr<Node> kept = fresh.take(items.at(1));
        fresh.adopt(std::move(kept)); // given back
        fresh.adopt(std::make_unique<Counted>());
        // What was handed back after a failed filing: some taken already.
        std::vector<std::unique_ptr<Node>> back;
        back.push_back(nullptr);
        back.push_back(std::make_unique<Counted>());
        QCOMPARE(fresh.adoptAll(back).size(), 1);
        QCOMPARE(g_alive.load(), 5);
        fresh.freeAll();
        QCOMPARE(g_alive.load(), 0);
        auto again = made(2);
        fresh.adoptAll(again);
    }
    QCOMPARE(g_alive.load(), 0);
}

void TestFreshItems::handOversFromManyThreads()
{
    FreshItems fresh;
    constexpr int kThreads = 8, kBatches = 200, kBatch = 7;
    std::vector<std::thread> workers;
    std::vector<QList<Node *>> handed(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int b = 0; b < kBatches; ++b) {
                auto batch = made(kBatch);
                handed[size_t(t)] += fresh.adoptAll(batch);
            }
        });
    }
    for (auto &w : workers)
        w.join();
    QCOMPARE(g_alive.load(), kThreads * kBatches * kBatch);
    int taken = 0;
    for (const QList<Node *> &items : handed)
        taken += int(fresh.takeAll(items.mid(0, items.size() / 2)).size());
    QCOMPARE(taken, kThreads * (kBatches * kBatch / 2));
    QCOMPARE(g_alive.load(), kThreads * kBatches * kBatch - taken);
    fresh.freeAll();
    QCOMPARE(g_alive.load(), 0);
}

QTEST_GUILESS_MAIN(TestFreshItems)
#include "test_freshitems.moc"
