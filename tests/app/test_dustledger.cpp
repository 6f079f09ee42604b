// Several runs share one dust folder: each knows its own entries (as they
// were put there), reads the journals of the other running Kivos, and the
// next start removes what runs that ended left (journals, torn copies).
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxLeftover.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "app/StartUp.h"
#include "platform/FileSystem.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void write(const QString &path, const QByteArray &data = "x")
{
    QVERIFY2(TestFiles::writeFile(path, data), qPrintable(path));
}

QStringList journalsIn(const QString &dir)
{
    return TestFiles::namesWhere(dir, DustLedger::isJournalName);
}

} // namespace

class TestDustLedger : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;
    QString dust;

    // Deletes path into the dust as the views do; the dust path taken.
    QString deleteIntoDust(const QString &path)
    {
        QString to = dustPathFor(path);
        return moveToUnique(path, to) ? to : QString();
    }

private slots:
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        dust = tmp->path() + "/dust";
        QVERIFY(prepareDustDir(dust));
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
    }
    void cleanup()
    {
        DustLedger::release();
        Platform::injectRenameError(0);
        tmp.reset();
    }
    void cleanupTestCase() { IniMng::destroy(); }

    // Own: what this run moved in, as long as it is there as it was put
    // there. Taken back, or its name taken again by another run, it is not.
    void ownEntriesAreWhatThisRunPutThere_data()
    {
        QTest::addColumn<bool>("acrossFileSystems");
        QTest::newRow("same file system") << false;
        QTest::newRow("across file systems") << true;
    }
    void ownEntriesAreWhatThisRunPutThere()
    {
        QFETCH(bool, acrossFileSystems);
        const QString d = tmp->path();
        write(d + "/p/a.jpg");
        write(d + "/p/set/x.jpg");
        write(d + "/p/b.jpg");
        write(dust + "/before.jpg");
        write(d + "/other/a.jpg", "another run's");
        if (acrossFileSystems)
            Platform::injectRenameError(EXDEV);
        const QString a = deleteIntoDust(d + "/p/a.jpg");
        QVERIFY(!deleteIntoDust(d + "/p/set").isEmpty());
        const QString b = deleteIntoDust(d + "/p/b.jpg");
        QCOMPARE(DustLedger::ownEntries(), (QStringList{dust + "/a.jpg", dust + "/set", dust + "/b.jpg"}));
        // Undone: no longer this run's.
        QString back = d + "/p/b.jpg";
        QVERIFY(moveToUnique(b, back));
        // Erased by someone and the name taken by another run's delete.
        QVERIFY(Platform::removeTree(a));
        QVERIFY(QFile::rename(d + "/other/a.jpg", a));
        QCOMPARE(DustLedger::ownEntries(), QStringList{dust + "/set"});
        // The journal tells the other runs the same.
        QCOMPARE(journalsIn(dust).size(), 1);
        QSet<QString> listed;
        const QStringList lines = TestFiles::readLines(dust + "/" + journalsIn(dust).first());
        for (const QString &line : lines) {
            if (line.startsWith('+'))
                listed.insert(line.mid(1));
            else
                listed.remove(line.mid(1));
        }
        QCOMPARE(listed, (QSet<QString>{"a.jpg", "set"}));
    }

    // The identity an entry had as it was put there: a later entry under
    // the name with the same inode number (a file system hands a freed
    // number to the next file; a second link brings it back for sure) but
    // another change time is another entry, not this run's, and so is the
    // entry changed in place. Either would be erased at this run's end.
    void sameInodeAtAnotherChangeTimeIsNotOwn_data()
    {
        QTest::addColumn<bool>("relinked");
        QTest::newRow("another entry under the name, same inode") << true;
        QTest::newRow("the entry's mode changed in place") << false;
    }
    void sameInodeAtAnotherChangeTimeIsNotOwn()
    {
        QFETCH(bool, relinked);
        write(tmp->path() + "/p/a.jpg", "this run's");
        const QString a = deleteIntoDust(tmp->path() + "/p/a.jpg");
        QCOMPARE(DustLedger::ownEntries(), QStringList{a});
        const QByteArray name = QFile::encodeName(a);
        const QByteArray kept = QFile::encodeName(tmp->path() + "/kept");
        struct stat put, now;
        QVERIFY(::lstat(name.constData(), &put) == 0);
        if (relinked)
            QVERIFY(::link(name.constData(), kept.constData()) == 0);
        // The change time moves on with the clock's next tick.
        for (int tries = 0; tries < 10000; ++tries) {
            if (relinked) {
                QVERIFY(::unlink(name.constData()) == 0);
                QVERIFY(::link(kept.constData(), name.constData()) == 0);
            } else {
                QVERIFY(::chmod(name.constData(), (put.st_mode & 07777) ^ S_IWGRP) == 0);
            }
            QVERIFY(::lstat(name.constData(), &now) == 0);
            if (now.st_ctim.tv_sec != put.st_ctim.tv_sec || now.st_ctim.tv_nsec != put.st_ctim.tv_nsec)
                break;
            ::usleep(1000);
        }
        QCOMPARE(now.st_dev, put.st_dev);
        QCOMPARE(now.st_ino, put.st_ino);
        QVERIFY(now.st_ctim.tv_sec != put.st_ctim.tv_sec || now.st_ctim.tv_nsec != put.st_ctim.tv_nsec);
        QCOMPARE(DustLedger::ownEntries(), QStringList());
    }

    // Another running Kivo's journal: what it lists as in the dust counts as
    // its own (odd names included); a line it is still writing does not; a
    // journal nobody holds is of a run that ended, and the sweep removes it.
    void journalOfAnotherRun()
    {
        write(dust + "/.kivo-run.999999", "+a.png\n+we%0Aird\n+gone\n-gone\n+%2Bplus\n+partial");
        {
            WriteLock held(dust + "/.kivo-run.999999");
            QVERIFY(held.isHeld());
            const DustLedger::OtherRuns others = DustLedger::otherRunsIn(dust);
            QVERIFY(others.inUse);
            QVERIFY(!others.everything);
            QCOMPARE(others.entries, (QSet<QString>{dust + "/a.png", dust + "/we\nird", dust + "/+plus"}));
            QCOMPARE(DustLedger::removeStaleJournals(dust), 0);
        }
        QVERIFY(!DustLedger::otherRunsIn(dust).inUse);
        QCOMPARE(DustLedger::removeStaleJournals(dust), 1);
        QCOMPARE(journalsIn(dust), QStringList());
        // One grown past the size a journal may have is not read: it may
        // name any entry of the folder.
        write(dust + "/.kivo-run.999998", "+a.png\n");
        QVERIFY(QFile(dust + "/.kivo-run.999998").resize(qint64(64) << 20 | 1)); // sparse
        {
            WriteLock held(dust + "/.kivo-run.999998");
            QVERIFY(held.isHeld());
            const DustLedger::OtherRuns others = DustLedger::otherRunsIn(dust);
            QVERIFY(others.inUse);
            QVERIFY(others.everything);
        }
        QCOMPARE(DustLedger::removeStaleJournals(dust), 1);
        // This run's own journal is none of another run's.
        write(tmp->path() + "/c.png");
        QVERIFY(!deleteIntoDust(tmp->path() + "/c.png").isEmpty());
        QVERIFY(!DustLedger::otherRunsIn(dust).inUse);
        QCOMPARE(journalsIn(dust).size(), 1);
        QVERIFY(!programDirEntries(dust).contains(dust + "/" + journalsIn(dust).first()));
        // A run's end removes its journal.
        DustLedger::release();
        QCOMPARE(journalsIn(dust), QStringList());
    }

    // The start removes the journals and torn copies of runs that ended and
    // takes its own journal; those another run holds stay.
    void startRemovesWhatEndedRunsLeft()
    {
        // A copy the ended run began into a folder of the user's, and one
        // there that another run writes now.
        const QString away = tmp->path() + "/photos";
        write(away + "/.kivo-part.1.3.big.png", "torn");
        write(away + "/.kivo-part.2.1.big.png", "being written");
        write(away + "/kept.png");
        const WriteLock copyingAway(away + "/.kivo-part.2.1.big.png");
        write(dust + "/.kivo-run.1", "+x.jpg\n*" + QFile::encodeName(away + "/.kivo-part.1.3.big.png").toPercentEncoding() + "\n");
        write(dust + "/.kivo-run.2", "+y.jpg\n");
        write(dust + "/.kivo-part.1.0.d1/x2.png", "torn");
        write(dust + "/.kivo-part.2.0.z.png", "being written");
        write(dust + "/x.jpg");
        const WriteLock running(dust + "/.kivo-run.2");
        const WriteLock copying(dust + "/.kivo-part.2.0.z.png");
        QVERIFY(running.isHeld() && copying.isHeld());
        StartUp::useDustFolders();
        QStringList left = QDir(dust).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeOne(programDirMarkerName());
        QVERIFY(left.removeOne(journalsIn(dust).filter(QString::number(::getpid())).value(0)));
        QCOMPARE(left, (QStringList{".kivo-part.2.0.z.png", ".kivo-run.2", "x.jpg"}));
        QCOMPARE(programDirEntries(dust), QStringList{dust + "/x.jpg"});
        QCOMPARE(QDir(away).entryList(QDir::Files | QDir::Hidden), (QStringList{".kivo-part.2.1.big.png", "kept.png"}));
    }

    // From the start on, every copy across file systems this run begins is
    // noted in its journal of the common dust folder, wherever it goes.
    void copiesBegunAreNoted()
    {
        StartUp::useDustFolders();
        write(tmp->path() + "/a/x.png");
        QVERIFY(QDir().mkpath(tmp->path() + "/b"));
        Platform::injectRenameError(EXDEV);
        QVERIFY(moveFile(tmp->path() + "/a/x.png", tmp->path() + "/b/x.png"));
        const QStringList lines = TestFiles::readLines(dust + "/" + journalsIn(dust).value(0));
        QCOMPARE(lines.size(), 1);
        const QString part = QFile::decodeName(QByteArray::fromPercentEncoding(lines.first().mid(1).toUtf8()));
        QVERIFY2(lines.first().startsWith('*'), qPrintable(lines.first()));
        QCOMPARE(QFileInfo(part).path(), tmp->path() + "/b");
        QVERIFY(Platform::isMovePartName(QFileInfo(part).fileName()));
        Platform::setMovePartWatcher({});
    }
};

QTEST_GUILESS_MAIN(TestDustLedger)
#include "test_dustledger.moc"
