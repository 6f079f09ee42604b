// Log: prefixes, the B_LOG switch, start and end lines, appending, threads.
#include "support/TestFiles.h"
#include "app/IniMng.h"
#include "app/LogMng.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using TestFiles::readLines;

// Settings store and log are both global, so each test gets a new store with logging on, and
// creates and ends its own log.
class TestLogMng : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        IniMng::destroy();
        IniMng::instance()->setBool(B_LOG, true);
    }
    // The log goes first, as the switch it obeys lives in the store.
    void cleanup()
    {
        LogMng::destroy();
        IniMng::destroy();
    }

    // Seven messages are sent and four arrive. The level is padded to nine characters, so the
    // texts line up; plain() adds no prefix.
    void levelsAndSwitch()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.txt");
        LogMng::info("before create"); // no log yet: dropped
        LogMng::create(path);
        LogMng::create(dir.filePath("other.txt")); // a log exists: nothing happens
        LogMng::info(QString::fromUtf8("an info 写真"));
        LogMng::warning("a warning");
        LogMng::error("an error");
        LogMng::plain("plain");
        // The switch is looked up for each message, so it works on a log that is already open.
        IniMng::instance()->setBool(B_LOG, false);
        LogMng::info("while off");
        IniMng::instance()->setBool(B_LOG, true);
        LogMng::destroy();
        LogMng::info("after destroy");
        QCOMPARE(readLines(path), (QStringList{QString::fromUtf8("INFO     an info 写真"), "WARNING  a warning",
                                               "ERROR    an error", "plain"}));
        QVERIFY(!QFile::exists(dir.filePath("other.txt")));
    }

    void runsAppendWithStartAndEndLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.txt");
        for (int run = 0; run < 2; ++run) {
            LogMng::create(path);
            LogMng::writeStartLines();
            LogMng::writeEndLines();
            LogMng::destroy();
        }
        const QStringList lines = readLines(path);
        // A run writes 13 lines: an empty one, dashes, version, start, end and eight memory
        // figures. 26 in total shows that the second run appended to the first.
        QCOMPARE(lines.size(), 2 * 13);
        const QRegularExpression stamp("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$");
        const QStringList labels{"WorkingSetSize            ", "PeakWorkingSetSize        ",
                                 "QuotaPeakPagedPoolUsage   ", "QuotaPagedPoolUsage       ",
                                 "QuotaPeakNonPagedPoolUsage", "QuotaNonPagedPoolUsage    ",
                                 "PagefileUsage             ", "PeakPagefileUsage         "};
        for (int run = 0; run < 2; ++run) {
            const QStringList r = lines.mid(run * 13, 13);
            QCOMPARE(r.at(0), QString());
            QCOMPARE(r.at(1), "INFO     " + QString(40, '-'));
            QCOMPARE(r.at(2), QString("INFO     Kivo Ver. 4.0.0"));
            QVERIFY(r.at(3).startsWith("INFO     start at "));
            // The time begins after "INFO     start at ", which is 9 + 9 = 18 characters; for the
            // end line it is 9 + 7 = 16.
            QVERIFY(stamp.match(r.at(3).mid(18)).hasMatch());
            QVERIFY(r.at(4).startsWith("INFO     end at "));
            QVERIFY(stamp.match(r.at(4).mid(16)).hasMatch());
            for (int i = 0; i < 8; ++i) {
                const QString line = r.at(5 + i);
                QVERIFY2(line.startsWith("INFO       " + labels.at(i) + ":"), qPrintable(line));
                bool ok = false;
                // Skips the prefix (9), the indent (2), the padded label (26) and the colon (1),
                // so the number is read from position 38.
                line.mid(9 + 2 + 26 + 1).toULongLong(&ok);
                QVERIFY(ok);
            }
        }
        QVERIFY(lines.at(5).mid(38).toULongLong() > 0); // the working set of this process
    }

    // No folder can be made under /proc, so the file cannot be opened. The log object exists all
    // the same, and info() has to cope with that.
    void unopenableFileDropsLines()
    {
        LogMng::create("/proc/kivo-no-such-folder/log.txt");
        LogMng::info("dropped");
        QVERIFY(LogMng::exists());
    }

    void linesOfThreadsStayWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.txt");
        LogMng::create(path);
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            // The number is captured by value because the loop moves on while the thread runs.
            threads.append(QThread::create([t] {
                for (int i = 0; i < 200; ++i)
                    LogMng::info(QString("thread %1 line %2 %3").arg(t).arg(i).arg(QString(50, 'x')));
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // A QThread must have finished before it is deleted.
            thread->wait();
            delete thread;
        }
        LogMng::destroy();
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 800);
        // Anchored at both ends, so a line mixed from two threads fails. The order of lines
        // between threads is left open; only their number, 4 x 200, is fixed.
        const QRegularExpression whole("^INFO     thread \\d line \\d+ x{50}$");
        for (const QString &line : lines)
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestLogMng)
#include "test_logmng.moc"
