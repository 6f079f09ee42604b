// The files the byte file search's workers hash for each other: every
// published file is hashed once whoever claims it, a helper wakes for a
// file published while it waits, helpers end once no work item can come, and
// a stop ends every wait.
#include "bin/FileHashShare.h"
#include "pipeline/StopFlag.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

QStringList names(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(QStringLiteral("/f/%1.png").arg(i));
    return out;
}

QByteArray digestOf(const QString &path)
{
    return path.toUtf8() + "#";
}

// A worker whose input has ended: hashes what it can claim until no job
// can come, claiming and counting run tasks at a time. Counts each claim of
// each task.
void helper(FileHashShare &share, const StopFlag &stop, std::vector<std::atomic<int>> &claims, int stepMs,
            int run = 1)
{
    share.inputEnded();
    while (const std::shared_ptr<HashJob> job = share.waitForJob(stop, stepMs)) {
        int first = 0;
        for (int n; (n = job->claim(run, first)) > 0;) {
            for (int t = first; t < first + n; ++t) {
                ++claims[size_t(t)];
                job->store(t, digestOf(job->path(t)), true);
            }
            job->countFinished(n);
        }
    }
}

// Joins the threads also when a check fails midway; the stop ends their
// waits at the next step.
struct Joined
{
    StopFlag &stop;
    std::vector<std::thread> threads;
    ~Joined()
    {
        stop.set();
        for (std::thread &th : threads) {
            if (th.joinable())
                th.join();
        }
    }
};

} // namespace

class TestFileHashShare : public QObject
{
    Q_OBJECT

private slots:
    void everyFileIsHashedOnce_data();
    void everyFileIsHashedOnce();
    void aWaitingHelperWakesForAPublishedFile();
    void helpersEndOnceNoWorkItemCanCome();
    void aStopEndsEveryWait();
    void claimsByTheRunTakeWhatIsPublished_data();
    void claimsByTheRunTakeWhatIsPublished();
    void theOwnerWakesForARunCountedAtOnce();
    void claimsLeaveWaitingWorkersTheirShare_data();
    void claimsLeaveWaitingWorkersTheirShare();
    void takingAheadLeavesTheOthersTheirShare_data();
    void takingAheadLeavesTheOthersTheirShare();
};

void TestFileHashShare::everyFileIsHashedOnce_data()
{
    QTest::addColumn<int>("helpers");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("run");
    QTest::newRow("owner alone") << 0 << 300 << 1;
    QTest::newRow("7 helpers") << 7 << 3000 << 1;
    QTest::newRow("7 helpers, fewer files than helpers") << 7 << 3 << 1;
    QTest::newRow("7 helpers, runs of 8") << 7 << 3000 << 8;
    QTest::newRow("3 helpers, runs of 8, fewer files than a run") << 3 << 5 << 8;
}

void TestFileHashShare::everyFileIsHashedOnce()
{
    // The owner publishes by windows of 32, a lead ahead, claims too and
    // reads the digests back in order, as the search's worker does. Every
    // third file is not to be read (a known one).
    QFETCH(int, helpers);
    QFETCH(int, files);
    QFETCH(int, run);
    for (int round = 0; round < 20; ++round) {
        FileHashShare share;
        share.reset(helpers + 1);
        StopFlag stop;
        const QStringList list = names(files);
        std::vector<std::atomic<int>> claims(static_cast<size_t>(files));
        Joined pool{stop, {}};
        for (int h = 0; h < helpers; ++h)
            pool.threads.emplace_back([&] { helper(share, stop, claims, 200, run); });

        auto job = std::make_shared<HashJob>(QStringLiteral("/f"), list);
        share.open(job);
        std::vector<int> taskOf;
        int handed = 0;
        QStringList seen;
        auto handOn = [&] {
            while (handed < int(taskOf.size())) {
                const int t = taskOf[size_t(handed)];
                if (t >= 0 && !job->isFinished(t))
                    return;
                if (t >= 0) {
                    QVERIFY(!job->failed(t));
                    QCOMPARE(job->digest(t), digestOf(list.at(handed)));
                    seen.append(list.at(handed));
                }
                ++handed;
            }
        };
        for (;;) {
            while (int(taskOf.size()) < files && job->unclaimed() < 64) {
                for (int i = int(taskOf.size()), end = qMin(files, i + 32); i < end; ++i)
                    taskOf.push_back(i % 3 == 2 ? -1 : job->publish(i, false));
                share.notifyPublished();
            }
            handOn();
            const int t = job->claim();
            if (t >= 0) {
                ++claims[size_t(t)];
                job->finish(t, digestOf(job->path(t)), true);
                continue;
            }
            if (int(taskOf.size()) < files)
                continue;
            QVERIFY(job->waitAllFinished(stop, 200));
            handOn();
            break;
        }
        share.close(job);
        share.inputEnded();
        for (std::thread &th : pool.threads)
            th.join();

        QCOMPARE(handed, files);
        QCOMPARE(int(seen.size()), job->published());
        for (int t = 0; t < job->published(); ++t)
            QCOMPARE(claims[size_t(t)].load(), 1);
        for (size_t t = size_t(job->published()); t < claims.size(); ++t)
            QCOMPARE(claims[t].load(), 0);
    }
}

void TestFileHashShare::aWaitingHelperWakesForAPublishedFile()
{
    // The helper's wait step is a minute: it must be woken, not time out.
    FileHashShare share;
    share.reset(2);
    StopFlag stop;
    std::vector<std::atomic<int>> claims(2);
    std::atomic<bool> ended{false};
    Joined pool{stop, {}};
    pool.threads.emplace_back([&] {
        helper(share, stop, claims, 60000);
        ended = true;
    });
    // Counted as waiting, with nothing to find: opening the job must wake it.
    QTRY_COMPARE(share.waiting(), 1);
    auto job = std::make_shared<HashJob>(QStringLiteral("/f"), names(2));
    job->publish(0, false);
    share.open(job);
    QTRY_COMPARE(claims[0].load(), 1);
    QVERIFY(job->waitAllFinished(stop, 200));

    // Published after the job was opened, once the helper is back in its
    // wait: the notice wakes the helper.
    QTRY_COMPARE(share.waiting(), 1);
    job->publish(1, false);
    share.notifyPublished();
    QTRY_VERIFY(job->isFinished(1));
    QVERIFY(!ended);
    share.close(job);
    share.inputEnded();
    QTRY_VERIFY(ended.load());
}

void TestFileHashShare::helpersEndOnceNoWorkItemCanCome()
{
    FileHashShare share;
    share.reset(3);
    StopFlag stop;
    std::vector<std::atomic<int>> claims(1);
    std::atomic<int> ended{0};
    Joined pool{stop, {}};
    for (int h = 0; h < 2; ++h) {
        pool.threads.emplace_back([&] {
            helper(share, stop, claims, 60000);
            ++ended;
        });
    }
    // Both wait, and neither ended: the third worker may still open a job.
    QTRY_COMPARE(share.waiting(), 2);
    QCOMPARE(ended.load(), 0);
    share.inputEnded();
    QTRY_COMPARE(ended.load(), 2);
}

void TestFileHashShare::aStopEndsEveryWait()
{
    FileHashShare share;
    share.reset(2);
    StopFlag stop;
    auto job = std::make_shared<HashJob>(QStringLiteral("/f"), names(1));
    job->publish(0, false);
    QCOMPARE(job->claim(), 0); // claimed, never finished
    QCOMPARE(job->claim(), -1);
    std::atomic<bool> helperEnded{false}, ownerEnded{false}, ownerResult{true}, helperGotJob{true};
    Joined pool{stop, {}};
    pool.threads.emplace_back([&] {
        share.inputEnded();
        helperGotJob = bool(share.waitForJob(stop, 20));
        helperEnded = true;
    });
    pool.threads.emplace_back([&] {
        ownerResult = job->waitAllFinished(stop, 20);
        ownerEnded = true;
    });
    // Both are in their waits, which go on step after step until the stop.
    QTRY_VERIFY(share.waiting() == 1 && job->ownerWaits());
    QVERIFY(!helperEnded && !ownerEnded);
    stop.set();
    QTRY_VERIFY(helperEnded && ownerEnded);
    QVERIFY(!ownerResult);
    QVERIFY(!helperGotJob);
}

void TestFileHashShare::claimsByTheRunTakeWhatIsPublished_data()
{
    // Claims of up to max tasks, each after publishing so many more files.
    QTest::addColumn<QList<int>>("published");
    QTest::addColumn<QList<int>>("max");
    QTest::addColumn<QList<int>>("firsts"); // -1: nothing claimed
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("fewer published than a run") << QList<int>{5, 0} << QList<int>{8, 8} << QList<int>{0, -1}
                                                << QList<int>{5, 0};
    QTest::newRow("runs over what is published")
        << QList<int>{10, 0, 3} << QList<int>{4, 8, 3} << QList<int>{0, 4, 10} << QList<int>{4, 6, 3};
    QTest::newRow("runs of one") << QList<int>{2, 0, 0} << QList<int>{1, 1, 1} << QList<int>{0, 1, -1}
                                 << QList<int>{1, 1, 0};
}

void TestFileHashShare::claimsByTheRunTakeWhatIsPublished()
{
    QFETCH(QList<int>, published);
    QFETCH(QList<int>, max);
    QFETCH(QList<int>, firsts);
    QFETCH(QList<int>, counts);
    HashJob job(QStringLiteral("/f"), names(20));
    int next = 0;
    for (qsizetype i = 0; i < published.size(); ++i) {
        for (int k = 0; k < published.at(i); ++k, ++next)
            job.publish(next, false);
        int first = -1;
        const int n = job.claim(max.at(i), first);
        QCOMPARE(n, counts.at(i));
        if (n > 0)
            QCOMPARE(first, firsts.at(i));
    }
    QCOMPARE(job.unclaimed(), 0);
}

void TestFileHashShare::theOwnerWakesForARunCountedAtOnce()
{
    // The owner's wait step is a minute: the helper's count of its whole
    // run must wake it, not the step's end.
    StopFlag stop;
    auto job = std::make_shared<HashJob>(QStringLiteral("/f"), names(6));
    for (int i = 0; i < 6; ++i)
        job->publish(i, false);
    QCOMPARE(job->claim(), 0);
    job->finish(0, digestOf(job->path(0)), true);
    int first = -1;
    QCOMPARE(job->claim(8, first), 5);
    std::atomic<bool> ownerEnded{false}, ownerResult{false};
    Joined pool{stop, {}};
    QElapsedTimer clock;
    clock.start();
    pool.threads.emplace_back([&] {
        ownerResult = job->waitAllFinished(stop, 60000);
        ownerEnded = true;
    });
    QTRY_VERIFY(job->ownerWaits());
    for (int t = first; t < first + 5; ++t)
        job->store(t, digestOf(job->path(t)), true);
    QVERIFY(!ownerEnded); // stored, not yet counted
    job->countFinished(5);
    QTRY_VERIFY_WITH_TIMEOUT(ownerEnded.load(), 30000);
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(ownerResult);
    for (int t = 1; t < 6; ++t)
        QCOMPARE(job->digest(t), digestOf(job->path(t)));
}

void TestFileHashShare::claimsLeaveWaitingWorkersTheirShare_data()
{
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("unclaimed");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("size");
    QTest::newRow("none waits: the whole run") << 0 << 3 << 128 << 128;
    QTest::newRow("a folder of 3 files, 4 wait: one at a time") << 4 << 3 << 128 << 1;
    QTest::newRow("100 files, 3 wait: a quarter") << 3 << 100 << 128 << 25;
    QTest::newRow("100 files, 1 waits: half") << 1 << 100 << 128 << 50;
    QTest::newRow("many files: at most the run") << 7 << 1000 << 64 << 64;
}

// While workers wait for work, a claim takes its share of a job's tasks:
// the last files of a search are hashed side by side.
void TestFileHashShare::claimsLeaveWaitingWorkersTheirShare()
{
    QFETCH(int, waiting);
    QFETCH(int, unclaimed);
    QFETCH(int, most);
    QFETCH(int, size);
    FileHashShare share;
    share.reset(waiting + 1); // one input stays open: the helpers wait
    StopFlag stop;
    std::vector<std::atomic<int>> claims(1);
    Joined pool{stop, {}};
    for (int h = 0; h < waiting; ++h)
        pool.threads.emplace_back([&] { helper(share, stop, claims, 20); });
    // Not opened in the share: no helper takes from it.
    HashJob job(QStringLiteral("/f"), names(unclaimed));
    for (int i = 0; i < unclaimed; ++i)
        job.publish(i, false);
    QTRY_COMPARE(share.claimSize(job, most), size);
}

void TestFileHashShare::takingAheadLeavesTheOthersTheirShare_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("heldLastRun"); // by the workers of a run that was stopped
    QTest::addColumn<int>("heldByOthers");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("queued");
    QTest::addColumn<bool>("mayTake");
    QTest::newRow("a sole worker takes what waits") << 1 << 0 << 0 << 5 << 1 << true;
    QTest::newRow("a sole worker, nothing waits") << 1 << 0 << 0 << 0 << 0 << false;
    QTest::newRow("4 workers, 4 wait: one each") << 4 << 0 << 0 << 0 << 4 << true;
    QTest::newRow("4 workers, 4 wait, one held: no second") << 4 << 0 << 0 << 1 << 4 << false;
    QTest::newRow("4 workers, 3 wait: none yet") << 4 << 0 << 0 << 0 << 3 << false;
    QTest::newRow("held by others count to the share") << 4 << 0 << 3 << 1 << 5 << true;
    QTest::newRow("4 workers, 3 held by others, 4 wait: one more") << 4 << 0 << 3 << 0 << 4 << true;
    QTest::newRow("a stopped run's holdings are gone") << 4 << 6 << 0 << 0 << 3 << false;
}

// A worker takes work items ahead only up to an equal share of those waiting
// and those all workers hold ahead, so the first to ask leave the others
// theirs.
void TestFileHashShare::takingAheadLeavesTheOthersTheirShare()
{
    QFETCH(int, workers);
    QFETCH(int, heldLastRun);
    QFETCH(int, heldByOthers);
    QFETCH(int, held);
    QFETCH(int, queued);
    QFETCH(bool, mayTake);
    FileHashShare share;
    share.reset(workers);
    share.holdAhead(heldLastRun);
    share.reset(workers);
    share.holdAhead(heldByOthers);
    share.holdAhead(held);
    QCOMPARE(share.mayTakeAhead(held, queued), mayTake);
}

QTEST_GUILESS_MAIN(TestFileHashShare)
#include "test_filehashshare.moc"
