// Moves across file systems write their copy under a temporary name beside
// the destination: a copy stopped midway (the run killed, or the name taken
// meanwhile) never stands under the destination's name, and what a killed
// run left is removed by the next one, but never a copy a run still writes.
#include "platform/FileSystem.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kBig = qint64(3) << 20; // three copy blocks

void write(const QString &path, const QByteArray &data)
{
    QVERIFY2(TestFiles::writeFile(path, data), qPrintable(path));
}

QByteArray read(const QString &path)
{
    return QFileInfo::exists(path) ? TestFiles::readFile(path) : QByteArray("<missing>");
}

// The source of a move: one big file, or a folder holding one.
QString makeSource(const QString &dir, bool folder)
{
    if (!folder) {
        write(dir + "/x2.png", QByteArray(kBig, 'x'));
        return dir + "/x2.png";
    }
    write(dir + "/d1/a.png", "a");
    write(dir + "/d1/x2.png", QByteArray(kBig, 'x'));
    return dir + "/d1";
}

void checkSourceWhole(const QString &src, bool folder)
{
    QCOMPARE(read(folder ? src + "/x2.png" : src), QByteArray(kBig, 'x'));
    if (folder)
        QCOMPARE(read(src + "/a.png"), QByteArray("a"));
}

// A move of the source from one temporary folder to another.
struct MoveCase {
    QTemporaryDir from, to;
    QString src, dst;
    explicit MoveCase(bool folder)
        : src(makeSource(from.path(), folder)), dst(to.path() + (folder ? "/d1" : "/x2.png"))
    {
    }
};

QStringList partsIn(const QString &dir)
{
    return TestFiles::namesWhere(dir, Platform::isMovePartName);
}

} // namespace

class TestMovePart : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Platform::setCopyHook({});
        Platform::injectRenameError(0);
    }

    void kinds_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }

    // While the copy is written: nothing under the destination's name, and
    // the copy is held, so another run's sweep leaves it. Then it stands in
    // place and no temporary name is left.
    void copyInProgressIsHeld_data() { kinds_data(); }
    void copyInProgressIsHeld()
    {
        QFETCH(bool, folder);
        const MoveCase m(folder);
        const QString &src = m.src, &dst = m.dst;
        const QTemporaryDir &to = m.to;
        bool looked = false;
        Platform::setCopyHook([&](const QString &, qint64 copied) {
            if (looked || copied < (qint64(1) << 20))
                return;
            looked = true;
            QVERIFY(!QFileInfo::exists(dst));
            QCOMPARE(partsIn(to.path()).size(), 1);
            QCOMPARE(Platform::removeStaleMoveParts(to.path()), 0);
        });
        Platform::injectRenameError(EXDEV);
        QVERIFY(Platform::movePath(src, dst));
        QVERIFY(looked);
        QVERIFY(!QFileInfo::exists(src));
        checkSourceWhole(dst, folder);
        QCOMPARE(partsIn(to.path()), QStringList());
    }

    // Another program takes the name while the copy is written: the move
    // fails as a taken name, leaving that file, the source and no copy.
    void nameTakenWhileCopying_data() { kinds_data(); }
    void nameTakenWhileCopying()
    {
        QFETCH(bool, folder);
        const MoveCase m(folder);
        const QString &src = m.src, &dst = m.dst;
        const QTemporaryDir &to = m.to;
        Platform::setCopyHook([&](const QString &, qint64) {
            if (!QFileInfo::exists(dst))
                write(dst, "someone else's");
        });
        Platform::injectRenameError(EXDEV);
        bool taken = false;
        QVERIFY(!Platform::movePath(src, dst, &taken));
        QVERIFY(taken);
        QCOMPARE(read(dst), QByteArray("someone else's"));
        checkSourceWhole(src, folder);
        QCOMPARE(partsIn(to.path()), QStringList());
    }

    // Nothing can be renamed in an append-only folder: the move fails before
    // it writes a copy it could neither put in place nor remove again.
    void appendOnlyDestinationFailsUntouched_data() { kinds_data(); }
    void appendOnlyDestinationFailsUntouched()
    {
        QFETCH(bool, folder);
        const MoveCase m(folder);
        auto chattr = [&m](const char *flag) {
            QProcess p;
            p.start(QStringLiteral("chattr"), {QLatin1String(flag), m.to.path()});
            return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        if (!chattr("+a"))
            QSKIP("chattr +a is not possible here");
        Platform::injectRenameError(EXDEV);
        const bool moved = Platform::movePath(m.src, m.dst);
        const QStringList left = QDir(m.to.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        chattr("-a");
        QVERIFY(!moved);
        QCOMPARE(left, QStringList());
        checkSourceWhole(m.src, folder);
    }

    // A run killed in the middle of the copy (kill -9 during a folder
    // delete into a dust folder on another file system): the destination's
    // name stays free, the source is whole, and the torn copy goes at the
    // next sweep of that folder, or with the next move into it.
    void killedCopyLeavesNoDestination_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("sweepByMove"); // the next move sweeps, not a start
        QTest::newRow("file, next start") << false << false;
        QTest::newRow("folder, next start") << true << false;
        QTest::newRow("folder, next move") << true << true;
    }
    void killedCopyLeavesNoDestination()
    {
        QFETCH(bool, folder);
        QFETCH(bool, sweepByMove);
        const MoveCase m(folder);
        const QString &src = m.src, &dst = m.dst;
        const QTemporaryDir &from = m.from, &to = m.to;
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            Platform::injectRenameError(EXDEV);
            Platform::setCopyHook([](const QString &, qint64 copied) {
                if (copied >= (qint64(1) << 20))
                    ::raise(SIGKILL);
            });
            Platform::movePath(src, dst);
            ::_exit(0); // never reached: the copy is longer than the stop
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        QVERIFY(!QFileInfo::exists(dst));
        checkSourceWhole(src, folder);
        QCOMPARE(partsIn(to.path()).size(), 1);
        if (sweepByMove) {
            write(from.path() + "/other.png", "o");
            Platform::injectRenameError(EXDEV);
            QVERIFY(Platform::movePath(from.path() + "/other.png", to.path() + "/other.png"));
            Platform::injectRenameError(0);
        } else {
            QCOMPARE(Platform::removeStaleMoveParts(to.path()), 1);
        }
        QCOMPARE(partsIn(to.path()), QStringList());
        // The move can be made again, whole.
        Platform::injectRenameError(EXDEV);
        QVERIFY(Platform::movePath(src, dst));
        checkSourceWhole(dst, folder);
    }
};

QTEST_GUILESS_MAIN(TestMovePart)
#include "test_movepart.moc"
