// Several runs share one dust folder: each knows its own entries (as they
// were put there), reads the journals of the other running Kivos, and the
// next start removes what runs that ended left (journals, torn copies).
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxLeftover.h"
#include "app/AuxZip.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "app/StartUp.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/KilledChild.h"
#include "support/LateChange.h"
#include "support/TestFiles.h"
#include "support/TreeListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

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

    // The next start of the program, with the dust folder nextDust.
    void nextStartWithDust(const QString &nextDust)
    {
        QVERIFY(prepareDustDir(nextDust));
        IniMng::instance()->setString(DUST_PATH, nextDust);
        StartUp::useDustFolders();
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
        Platform::setMovePartWatcher({});
        Platform::setSetAsideWatcher({});
        setZipWriteHook({});
        tmp.reset();
    }

    // An entry whose contents were checked is this run's only while every
    // entry inside is as stamped then: a file rewritten deep inside (its
    // times set back even), added or removed, keeps it off the list; an
    // unchanged one stays on it.
    // A plain delete (nothing checked but what arrived) is held to the
    // same: its whole tree is stamped as it arrives.
    void checkedEntryChangedInsideIsKept_data()
    {
        QTest::addColumn<QString>("entry"); // below the folder; empty: left as it is
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("checked"); // stamped by the caller, as a conversion does
        for (const bool checked : {true, false}) {
            const char *by = checked ? "checked" : "plain delete";
            QTest::addRow("%s, unchanged", by) << QString() << QString() << checked;
            QTest::addRow("%s, deep file rewritten", by) << "/sub/c.png" << "rewrite" << checked;
            QTest::addRow("%s, deep file rewritten, times kept", by) << "/sub/c.png" << "rewrite, times kept" << checked;
            QTest::addRow("%s, file added deep inside", by) << "/sub/new.png" << "add" << checked;
            QTest::addRow("%s, file added at the top", by) << "/new.png" << "add" << checked;
            QTest::addRow("%s, file removed", by) << "/a.png" << "remove" << checked;
        }
    }
    void checkedEntryChangedInsideIsKept()
    {
        QFETCH(QString, entry);
        QFETCH(QString, how);
        QFETCH(bool, checked);
        const QString folder = tmp->path() + "/data/g";
        write(folder + "/a.png", "a");
        write(folder + "/sub/c.png", "c");
        const QString put = deleteIntoDust(folder);
        QVERIFY(!put.isEmpty());
        Platform::TreeStamps stamps;
        QVERIFY(Platform::stampTree(put, &stamps));
        if (checked)
            DustLedger::noteChecked(put, stamps);
        QCOMPARE(DustLedger::ownEntries(), QStringList{put});
        if (!how.isEmpty())
            QVERIFY(LateChange::change(put + entry, how));
        QCOMPARE(DustLedger::ownEntries().contains(put), how.isEmpty());
        if (!how.isEmpty()) // off the list for good, whatever comes back
            QVERIFY(!DustLedger::ownEntries().contains(put));
    }
    void cleanupTestCase() { IniMng::destroy(); }

    // An entry an undo is taking out of the dust (a copy to another file
    // system, long) is none the end would erase while the move runs; one
    // whose move failed is again.
    void entryOnItsWayBackIsNotOwn_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("undo goes through") << false;
        QTest::newRow("undo fails") << true;
    }
    void entryOnItsWayBackIsNotOwn()
    {
        QFETCH(bool, fails);
        write(tmp->path() + "/p/a.jpg", QByteArray(3 << 20, 'a'));
        const QString put = deleteIntoDust(tmp->path() + "/p/a.jpg");
        QCOMPARE(DustLedger::ownEntries(), QStringList{put});
        QStringList duringMove;
        bool seen = false;
        Platform::setCopyHook([&](const QString &, qint64) {
            if (!seen)
                duringMove = DustLedger::ownEntries();
            seen = true;
        });
        if (fails)
            Platform::injectRemoveError(EACCES);
        Platform::injectRenameError(EXDEV);
        QString back = tmp->path() + "/p/a.jpg";
        QCOMPARE(moveToUnique(put, back), !fails);
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
        Platform::setCopyHook({});
        QVERIFY(seen);
        QCOMPARE(duringMove, QStringList());
        QCOMPARE(DustLedger::ownEntries(), fails ? QStringList{put} : QStringList());
    }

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

    // A journal line whose write fails part-way (a full disk) is cut off
    // again: the next line does not run on from it, so it is not lost too.
    void tornJournalLineSwallowsNothing()
    {
        const QString d = tmp->path();
        write(d + "/p/a.jpg");
        write(d + "/p/b.jpg");
        const auto journal = [](const QString &p) { return DustLedger::isJournalName(p.section('/', -1)); };
        Platform::FileFault cut;
        cut.op = Platform::FileOp::Write;
        cut.pathTest = journal;
        cut.shortBy = 1 << 20; // one byte of the line goes
        const Platform::ScopedFileFault shortWrite(cut);
        FaultRules full; // and the rest of it finds the disk full
        full.add(Platform::FileOp::Write, journal, ENOSPC, 2, 1);
        QVERIFY(!deleteIntoDust(d + "/p/a.jpg").isEmpty());
        QCOMPARE(shortWrite.hits(), 2);
        QVERIFY(!deleteIntoDust(d + "/p/b.jpg").isEmpty());
        QCOMPARE(journalsIn(dust).size(), 1);
        QCOMPARE(TestFiles::readLines(dust + "/" + journalsIn(dust).first()), QStringList{"+b.jpg"});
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
    // noted in its journal of the user's run record, wherever it goes.
    void copiesBegunAreNoted()
    {
        StartUp::useDustFolders();
        write(tmp->path() + "/a/x.png");
        QVERIFY(QDir().mkpath(tmp->path() + "/b"));
        Platform::injectRenameError(EXDEV);
        QVERIFY(moveFile(tmp->path() + "/a/x.png", tmp->path() + "/b/x.png"));
        const QString record = DustLedger::runRecordDir();
        QCOMPARE(journalsIn(record).size(), 1);
        QVERIFY(TestFiles::readLines(dust + "/" + journalsIn(dust).value(0)).isEmpty());
        const QStringList lines = TestFiles::readLines(record + "/" + journalsIn(record).value(0));
        QCOMPARE(lines.size(), 1);
        const QString part = QFile::decodeName(QByteArray::fromPercentEncoding(lines.first().mid(1).toUtf8()));
        QVERIFY2(lines.first().startsWith('*'), qPrintable(lines.first()));
        QCOMPARE(QFileInfo(part).path(), tmp->path() + "/b");
        QVERIFY(Platform::isMovePartName(QFileInfo(part).fileName()));
        Platform::setMovePartWatcher({});
        Platform::setSetAsideWatcher({});
    }

    // A run killed while it removes the source of a folder delete into a
    // dust folder on another file system (kill -9 during the removal): the
    // folder is gone from its place, whole in the dust, and what is left of
    // it under its hidden set-aside name is settled by the next start,
    // whichever dust folder that start uses: removed while the dust holds
    // all of it, else put back under its name (or name(1) when that is
    // taken). Nothing of the run is left for a later start.
    void killedFolderDeleteSettledAtNextStart_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::addColumn<QString>("meanwhile");
        for (const bool injected : {true, false}) {
            const char *how = injected ? "injected EXDEV" : "tmpfs";
            QTest::addRow("%s, dust copy kept", how) << injected << "";
            QTest::addRow("%s, dust copy erased", how) << injected << "erased";
            QTest::addRow("%s, dust copy erased, name taken", how) << injected << "taken";
        }
    }
    void killedFolderDeleteSettledAtNextStart()
    {
        QFETCH(bool, injected);
        QFETCH(QString, meanwhile);
        std::unique_ptr<QTemporaryDir> other;
        QString killedDust = dust;
        if (!injected) {
            other = std::make_unique<QTemporaryDir>("/dev/shm/kivo-test-XXXXXX");
            if (!other->isValid() || Platform::sameDrive(other->path(), tmp->path()))
                QSKIP("no second file system at /dev/shm; the injected rows cover the path");
            killedDust = other->path() + "/dust";
            QVERIFY(prepareDustDir(killedDust));
            IniMng::instance()->setString(DUST_PATH, killedDust);
        }
        const QString src = tmp->path() + "/photos/set";
        for (int i = 0; i < 6; ++i)
            write(src + QString("/p%1.png").arg(i), QByteArray(1000 + i, char('a' + i)));
        write(src + "/sub/q.png", "q");
        write(tmp->path() + "/photos/kept.png", "kept");
        const QStringList whole = TreeListing::entriesUnder(src);
        DustLedger::release(); // the child takes its own journals
        QVERIFY(KilledChild::killedIn([&] {
            StartUp::useDustFolders();
            if (injected)
                Platform::injectRenameError(EXDEV);
            int removals = 0;
            Platform::setRemoveHook([&removals](const QString &) {
                if (removals++ == 3)
                    ::raise(SIGKILL);
            });
            deleteIntoDust(src); // the source holds more than three entries
        }));

        const QString photos = tmp->path() + "/photos";
        QVERIFY(!Platform::existsNoFollow(src));
        QCOMPARE(TreeListing::entriesUnder(killedDust + "/set"), whole);
        const QStringList asides = TestFiles::namesWhere(photos, Platform::isSetAsideName);
        QCOMPARE(asides.size(), 1);
        const QStringList left = TreeListing::entriesUnder(photos + "/" + asides.first());
        QVERIFY(!left.isEmpty() && left.size() < whole.size());

        if (!meanwhile.isEmpty())
            QVERIFY(Platform::removeTree(killedDust + "/set"));
        if (meanwhile == "taken")
            write(src + "/someone.png", "else");
        nextStartWithDust(tmp->path() + "/dust2");

        QCOMPARE(TestFiles::namesWhere(photos, Platform::isMovePartName), QStringList());
        QCOMPARE(TestFiles::readFile(photos + "/kept.png"), QByteArray("kept"));
        if (meanwhile.isEmpty()) {
            QVERIFY(!Platform::existsNoFollow(src));
            QCOMPARE(TreeListing::entriesUnder(killedDust + "/set"), whole);
        } else {
            const QString back = meanwhile == "taken" ? src + "(1)" : src;
            QCOMPARE(TreeListing::entriesUnder(back), left);
        }
        // The killed run's record is settled and gone: only this run's journal is there.
        const QString record = DustLedger::runRecordDir();
        const QStringList journals = journalsIn(record);
        QVERIFY2(journals.size() <= 1, qPrintable(journals.join(' ')));
        QVERIFY(journals.isEmpty() || journals.first().endsWith(QString::number(::getpid())));
    }

    // The journal line of a set-aside folder (">aside from copy", each path
    // percent-encoded) of a run that ended: a folder that can be neither
    // removed (its copy is gone) nor put back (its folder takes no renames)
    // stays, and so does the journal, so that a later start settles it. The
    // folder is made immutable, or its renames and removals fail through the
    // file-fault layer.
    void unsettledSetAsideKeepsItsJournal_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::newRow("injected EPERM") << true;
        QTest::newRow("chattr +i") << false;
    }
    void unsettledSetAsideKeepsItsJournal()
    {
        QFETCH(bool, injected);
        const QString photos = tmp->path() + "/ph otos";
        const QString aside = photos + "/.kivo-part.out.999997.0.set";
        write(aside + "/p.png", "p");
        const QString record = DustLedger::runRecordDir();
        QVERIFY(QDir().mkpath(record));
        const QByteArray line = '>' + QFile::encodeName(aside).toPercentEncoding() + ' '
                                + QFile::encodeName(photos + "/set").toPercentEncoding() + ' '
                                + QFile::encodeName(dust + "/set").toPercentEncoding() + '\n';
        write(record + "/.kivo-run.999997", line);
        auto chattr = [&photos](const char *flag) {
            QProcess p;
            p.start(QStringLiteral("chattr"), {QLatin1String(flag), photos});
            return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        std::vector<std::unique_ptr<Platform::ScopedFileFault>> refused;
        if (injected) {
            for (const Platform::FileOp op : {Platform::FileOp::Rename, Platform::FileOp::Remove}) {
                Platform::FileFault f;
                f.op = op;
                f.path = photos;
                f.match = Platform::FileFault::Match::Under;
                f.count = 0;
                f.error = EPERM;
                refused.push_back(std::make_unique<Platform::ScopedFileFault>(f));
            }
        } else if (!chattr("+i")) {
            QSKIP("chattr +i is not possible here; the injected row covers the path");
        }
        StartUp::useDustFolders();
        const QStringList journals = journalsIn(record);
        if (injected)
            QVERIFY(refused.front()->hits() > 0);
        refused.clear();
        QVERIFY(injected || chattr("-i"));
        QVERIFY(journals.contains(".kivo-run.999997"));
        QCOMPARE(TestFiles::readFile(aside + "/p.png"), QByteArray("p"));
        DustLedger::release();
        StartUp::useDustFolders(); // the next start
        QCOMPARE(TestFiles::readFile(photos + "/set/p.png"), QByteArray("p"));
        QVERIFY(!Platform::existsNoFollow(aside));
        QVERIFY(!journalsIn(record).contains(".kivo-run.999997"));
    }

    // A conversion killed while it writes its archive leaves the archive's
    // temporary name beside the user's folder; the next start removes it,
    // whichever dust folder that start uses.
    void killedConversionLeftoverGoesWithAnyDust_data()
    {
        QTest::addColumn<bool>("anotherDust");
        QTest::newRow("same dust folder") << false;
        QTest::newRow("another dust folder") << true;
    }
    void killedConversionLeftoverGoesWithAnyDust()
    {
        QFETCH(bool, anotherDust);
        const QString folder = tmp->path() + "/photos/A";
        write(folder + "/big.png", QByteArray(3 << 20, 'b'));
        write(folder + "/small.png", "s");
        const QStringList before = TreeListing::entriesUnder(tmp->path() + "/photos");
        DustLedger::release();
        QVERIFY(KilledChild::killedIn([&] {
            StartUp::useDustFolders();
            setZipWriteHook([](const QString &, qint64 written) {
                if (written >= (qint64(1) << 20))
                    ::raise(SIGKILL);
            });
            QString archive;
            testCreate(folder, &archive); // the file is longer than the stop
        }));
        const QString photos = tmp->path() + "/photos";
        QCOMPARE(TestFiles::namesWhere(photos, Platform::isMovePartName).size(), 1);

        nextStartWithDust(anotherDust ? tmp->path() + "/elsewhere/dust" : dust);
        QCOMPARE(TestFiles::namesWhere(photos, Platform::isMovePartName), QStringList());
        QCOMPARE(TreeListing::entriesUnder(photos), before);
    }
};

QTEST_GUILESS_MAIN(TestDustLedger)
#include "test_dustledger.moc"
