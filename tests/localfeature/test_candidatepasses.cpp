// The File mode's candidate passes: another pass follows while at least half
// of a batch (integer percent) gave a hit or the whole batch had vanished, up
// to the pass limit; an empty batch or a failed link ends them; a re-file
// after the first batch replaces the batch in hand.
#include "core/Node.h"
#include "localfeature/CandidatePasses.h"

#include <QtTest>

#include <algorithm>
#include <deque>

namespace {

// One batch the candidate source hands out: its size, how many of its first
// candidates count as hits, and how many of its last ones have vanished.
struct Batch
{
    int size = 0;
    int hits = 0;
    int vanished = 0;
};

struct Recorder
{
    std::deque<Node> items; // stable addresses
    QList<Batch> batches;
    QSet<Node *> hitters;
    int drawn = 0; // calls of the source, the empty answers too
    int links = 0;
    int failAtLink = -1; // 0-based link that fails, -1: none

    QList<Node *> draw()
    {
        QList<Node *> out;
        const int k = drawn++;
        if (k >= batches.size())
            return out;
        const Batch &b = batches.at(k);
        for (int i = 0; i < b.size; ++i) {
            items.emplace_back();
            Node *n = &items.back();
            n->nId = i < b.size - b.vanished ? 0 : -1; // -1 marks a vanished one
            if (i < b.hits)
                hitters.insert(n);
            out.append(n);
        }
        return out;
    }

    CandidatePasses passes(bool refiles)
    {
        CandidatePasses p;
        p.next = [this](Node *, QList<Node *> &out) { out = draw(); };
        p.dropVanished = [](QList<Node *> &batch) {
            batch.erase(std::remove_if(batch.begin(), batch.end(), [](Node *n) { return n->nId < 0; }), batch.end());
        };
        if (refiles)
            p.refile = [](Node *) { return true; };
        p.link = [this](Node *, Node *c, bool &hit) {
            if (links++ == failAtLink)
                return false;
            hit = hitters.contains(c);
            return true;
        };
        return p;
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<Batch>)

class TestCandidatePasses : public QObject
{
    Q_OBJECT

private slots:
    void passes_data()
    {
        QTest::addColumn<QList<Batch>>("batches");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("refiles");
        QTest::addColumn<int>("failAtLink");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("links");

        const QList<Batch> twoOfEight{{8, 4, 0}, {8, 0, 0}, {8, 8, 0}};
        QTest::newRow("4 of 8 go on") << twoOfEight << 5 << false << -1 << 2 << 16;
        QTest::newRow("3 of 8 stop") << QList<Batch>{{8, 3, 0}, {8, 8, 0}} << 5 << false << -1 << 1 << 8;
        QTest::newRow("every hit, up to the limit") << QList<Batch>{{2, 2, 0}, {2, 2, 0}, {2, 2, 0}} << 2 << false
                                                    << -1 << 2 << 4;
        QTest::newRow("no passes at limit 0") << twoOfEight << 0 << false << -1 << 0 << 0;
        QTest::newRow("negative limit") << twoOfEight << -1 << false << -1 << 0 << 0;
        QTest::newRow("no candidates") << QList<Batch>{} << 5 << false << -1 << 1 << 0;
        QTest::newRow("all vanished go on") << QList<Batch>{{3, 0, 3}, {2, 0, 0}} << 5 << false << -1 << 2 << 2;
        // Hits among the kept candidates decide: 1 of 2 kept is half.
        QTest::newRow("vanished not counted") << QList<Batch>{{4, 1, 2}, {1, 0, 0}} << 5 << false << -1 << 2 << 3;
        QTest::newRow("failed link ends") << twoOfEight << 5 << false << 3 << 1 << 4;
        // The re-file draws a fresh first batch; the one in hand is not linked.
        QTest::newRow("re-file replaces the first batch")
            << QList<Batch>{{8, 0, 0}, {2, 2, 0}, {2, 0, 0}} << 5 << true << -1 << 3 << 4;
        QTest::newRow("re-file finds nothing more") << QList<Batch>{{8, 8, 0}} << 5 << true << -1 << 2 << 0;
    }

    void passes()
    {
        QFETCH(QList<Batch>, batches);
        QFETCH(int, limit);
        QFETCH(bool, refiles);
        QFETCH(int, failAtLink);
        Recorder r;
        r.batches = batches;
        r.failAtLink = failAtLink;
        Node item;
        r.passes(refiles).run(&item, limit);
        QTEST(r.drawn, "drawn");
        QTEST(r.links, "links");
    }
};

QTEST_GUILESS_MAIN(TestCandidatePasses)
#include "test_candidatepasses.moc"
