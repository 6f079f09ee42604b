// The file views' worker: the job runs off the owner's thread, its result is
// applied on the owner's thread, only the newest job's result is applied,
// and a stop or the owner's end drops it (the end also waits for the job).
#include "fileview/FileViewWork.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

class TestFileViewWork : public QObject
{
    Q_OBJECT
private slots:
    void runsOffTheOwnersThread()
    {
        FileViewWork work;
        QThread *ranOn = nullptr;
        QThread *appliedOn = nullptr;
        QSignalSpy applied(&work, &FileViewWork::applied);
        work.start([&](FileViewWork::Control &) -> FileViewWork::Apply {
            ranOn = QThread::currentThread();
            return [&] { appliedOn = QThread::currentThread(); };
        });
        QVERIFY(work.isPending());
        work.waitAndApply();
        QVERIFY(ranOn != nullptr);
        QVERIFY(ranOn != QThread::currentThread());
        QCOMPARE(appliedOn, QThread::currentThread());
        QCOMPARE(applied.count(), 1);
        QVERIFY(!work.isPending());
    }

    void whatComesWhileAJobRuns_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("applies"); // the jobs whose result was applied
        QTest::newRow("nothing") << "nothing" << "1";
        QTest::newRow("a newer job") << "restart" << "2";
        QTest::newRow("a stop") << "stop" << "";
        QTest::newRow("the owner's end") << "destroy" << "";
    }
    void whatComesWhileAJobRuns()
    {
        QFETCH(QString, then);
        QFETCH(QString, applies);
        auto work = std::make_unique<FileViewWork>();
        QSemaphore started, gate;
        std::atomic_bool sawStop{false}, ended{false};
        QStringList applied;
        // Job 1 holds the thread until the test lets it go; then, when it
        // was told to stop, it spins until it sees that (a job that never
        // sees the stop would run for a very long time).
        work->start([&](FileViewWork::Control &control) -> FileViewWork::Apply {
            started.release();
            gate.acquire();
            if (then != QLatin1String("nothing")) {
                for (quint64 spins = 0; !control.stopRequested() && spins < (quint64(1) << 32); ++spins) {
                }
            }
            sawStop = control.stopRequested();
            ended = true;
            return [&] { applied << QStringLiteral("1"); };
        });
        started.acquire();
        if (then == QLatin1String("restart"))
            work->start([&](FileViewWork::Control &) -> FileViewWork::Apply {
                return [&] { applied << QStringLiteral("2"); };
            });
        else if (then == QLatin1String("stop"))
            work->stop();
        gate.release();
        if (then == QLatin1String("destroy")) {
            work.reset(); // stops and waits
            QVERIFY(ended);
        } else {
            while (work->isPending())
                work->waitAndApply();
            work->waitAndApply(); // a dropped result would show now
        }
        QCOMPARE(applied.join(QLatin1Char(',')), applies);
        QCOMPARE(bool(sawStop), then != QLatin1String("nothing"));
    }

    void progressReachesTheOwner()
    {
        FileViewWork work;
        QSignalSpy progress(&work, &FileViewWork::progress);
        work.start([](FileViewWork::Control &control) -> FileViewWork::Apply {
            for (int done = 0; done <= 1000; ++done)
                control.setProgress(done, 1000);
            return {};
        });
        work.waitAndApply();
        // one report per percent, the last one whole
        QCOMPARE(progress.count(), 101);
        QCOMPARE(progress.last().at(0).toLongLong(), 1000);
    }
};

QTEST_GUILESS_MAIN(TestFileViewWork)
#include "test_fileviewwork.moc"
