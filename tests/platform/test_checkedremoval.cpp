// The checked removal takes what its record holds, each entry only as it
// was recorded, and names what stays and why. (Writers in other processes:
// tests/mainwindow/test_dustwriters.)
#include "platform/CheckedRemoval.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/TestFiles.h"
#include "support/TreeListing.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// a.jpg, b.jpg, l -> a.jpg, sub/c.jpg, sub/deep/d.jpg below root.
QString makeTree(const QString &root)
{
    const QString top = root + "/A";
    for (const char *name : {"/a.jpg", "/b.jpg", "/sub/c.jpg", "/sub/deep/d.jpg"})
        TestFiles::writeFile(top + name, QByteArray(name));
    QFile::link("a.jpg", top + "/l");
    return top;
}

} // namespace

class TestCheckedRemoval : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Platform::setCheckedRemovalHook({});
        Platform::setLeasesUsable(true);
    }

    // What changes after the record (at the look of the top entry) stays,
    // named with its reason; everything else goes. Stopping at the first
    // entry that stays leaves the rest untouched.
    void takesOnlyWhatWasRecorded_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stopAtFirst");
        QTest::addColumn<QString>("kept");  // "why:entry", entry below the top; empty: all went
        QTest::addColumn<QStringList>("stays"); // below the top, as TreeListing gives them
        for (bool stop : {false, true}) {
            const char *how = stop ? ", stops at the first" : "";
            QTest::addRow("unchanged%s", how) << "" << stop << "" << QStringList();
            QTest::addRow("file added deep inside%s", how) << "add" << stop << "New:/sub/deep/new.jpg"
                << (stop ? QStringList() : QStringList{"/sub/", "/sub/deep/", "/sub/deep/new.jpg"});
            QTest::addRow("file rewritten%s", how) << "rewrite" << stop << "Changed:/sub/c.jpg"
                << (stop ? QStringList() : QStringList{"/sub/", "/sub/c.jpg"});
            QTest::addRow("name taken by another file%s", how) << "replace" << stop << "Changed:/sub/c.jpg"
                << (stop ? QStringList() : QStringList{"/sub/", "/sub/c.jpg"});
            // Refusals of the system, through the file-fault layer.
            QTest::addRow("an entry that cannot be looked at (EIO)%s", how) << "stat" << stop << "Failed:/sub/c.jpg"
                << (stop ? QStringList() : QStringList{"/sub/", "/sub/c.jpg"});
            QTest::addRow("an entry whose removal is refused (EPERM)%s", how) << "remove" << stop
                << "Failed:/sub/c.jpg" << (stop ? QStringList() : QStringList{"/sub/", "/sub/c.jpg"});
        }
    }
    void takesOnlyWhatWasRecorded()
    {
        QFETCH(QString, change);
        QFETCH(bool, stopAtFirst);
        QFETCH(QString, kept);
        QFETCH(QStringList, stays);
        QTemporaryDir tmp;
        const QString top = makeTree(tmp.path());
        Platform::CheckedRemoval r;
        r.path = top;
        QVERIFY(Platform::stampTree(top, &r.checked));
        r.stopAtFirst = stopAtFirst;
        const QStringList before = TreeListing::entriesUnder(top);
        FaultRules refused;
        if (change == "stat")
            refused.add(Platform::FileOp::Stat, top + "/sub/c.jpg", FaultRules::Match::Exact, EIO);
        else if (change == "remove")
            refused.add(Platform::FileOp::Remove, top + "/sub/c.jpg", FaultRules::Match::Exact, EPERM);
        Platform::setCheckedRemovalHook([&](const QString &, const QString &key) {
            if (!key.isEmpty())
                return;
            if (change == "add")
                QVERIFY(TestFiles::writeFile(top + "/sub/deep/new.jpg", "new"));
            else if (change == "rewrite")
                QVERIFY(TestFiles::writeFile(top + "/sub/c.jpg", "other"));
            else if (change == "replace")
                QVERIFY(TestFiles::writeFile(tmp.path() + "/other", "other")
                        && ::rename(QFile::encodeName(tmp.path() + "/other").constData(),
                                    QFile::encodeName(top + "/sub/c.jpg").constData()) == 0);
        });
        const Platform::RemovalResult done = Platform::removeChecked(r);
        const QStringList after = TreeListing::entriesUnder(top);
        if (kept.isEmpty()) {
            QVERIFY(done.complete());
            QVERIFY(!Platform::existsNoFollow(top));
            QCOMPARE(done.removed, before.size() + 1);
            return;
        }
        QCOMPARE(done.kept.size(), 1);
        const char *whys[] = {"New", "Changed", "InUse", "Failed"};
        QCOMPARE(QString(whys[int(done.kept.first().why)]) + ":" + done.kept.first().path.mid(top.size()), kept);
        QVERIFY(refused.allMet());
        if (!change.isEmpty() && refused.hits() > 0)
            QCOMPARE(done.kept.first().error, change == "stat" ? EIO : EPERM);
        if (stopAtFirst) {
            // Stopped there: whatever had not been reached yet is there still.
            QVERIFY(Platform::existsNoFollow(top + kept.mid(kept.indexOf(':') + 1)));
            QVERIFY(after.size() > 0);
            return;
        }
        // Every entry that was not in the way went; the changed one is as the change left it.
        QStringList names;
        for (const QString &e : after)
            names.append(e.section('=', 0, 0));
        QCOMPARE(names, stays);
    }

    // A file the program may not read (no lease, no bytes to compare) is
    // still taken when nobody writes to it; a run without root only.
    void unreadableFileGoes()
    {
        QTemporaryDir tmp;
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 0777) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            const QString top = tmp.path() + "/A";
            if (!TestFiles::writeFile(top + "/locked.jpg", "x")
                || ::chmod(QFile::encodeName(top + "/locked.jpg").constData(), 0) != 0)
                ::_exit(3);
            Platform::CheckedRemoval r;
            r.path = top;
            if (!Platform::stampTree(top, &r.checked))
                ::_exit(3);
            const Platform::RemovalResult done = Platform::removeChecked(r);
            ::_exit(done.complete() && !Platform::existsNoFollow(top) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3)
            QSKIP("no user to drop to here");
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestCheckedRemoval)
#include "test_checkedremoval.moc"
