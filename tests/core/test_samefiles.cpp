// The one-file rule on real trees: a path and a symbolic link to it, two
// hard links, a folder and a folder of links to its files are the same
// files; real copies, a folder with a file of its own and anything that
// cannot be looked at are not.
#include "core/SameFiles.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class TestSameFiles : public QObject
{
    Q_OBJECT

private slots:
    void itemsAreTheSameFiles_data();
    void itemsAreTheSameFiles();
    void entryAskedAgain_data();
    void entryAskedAgain();
    void partnersKnownApart_data();
    void partnersKnownApart();
};

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool hardLink(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool symLink(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::link(from, to);
}

// The identity of the file at path as the disk gives it now; none (0, 0)
// when there is none.
FileId onDisk(const QString &path)
{
    FileId id;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        id = {quint64(st.st_dev), quint64(st.st_ino)};
    return id;
}

FileId asked(const QString &dir, const QString &name)
{
    FileId id;
    EntryIds(dir, {name}).idOf(0, id);
    return id;
}

// OneRun: both asks under one Use; Held: under a snapshot held for the
// thread; HeldEnded: the held snapshot ends between the asks.
enum Runs { NoRun, OneRun, TwoRuns, Held, HeldEnded };

} // namespace

// An entry asked for, changed, and asked for again: outside a run and in a
// new run the disk answers; within one run the first answer stands until
// the program itself changes entries.
void TestSameFiles::entryAskedAgain_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("name"); // the entry asked for, below d
    QTest::addColumn<bool>("seesNow"); // else the first answer
    QTest::newRow("no run, renamed outside") << int(NoRun) << "renamed outside" << "p" << true;
    QTest::newRow("two runs, renamed outside") << int(TwoRuns) << "renamed outside" << "p" << true;
    QTest::newRow("two runs, made outside") << int(TwoRuns) << "made outside" << "q" << true;
    QTest::newRow("one run, renamed outside") << int(OneRun) << "renamed outside" << "p" << false;
    QTest::newRow("held for the thread, renamed outside") << int(Held) << "renamed outside" << "p" << false;
    QTest::newRow("held for the thread, the program renames") << int(Held) << "program renames" << "p" << true;
    QTest::newRow("held and ended, renamed outside") << int(HeldEnded) << "renamed outside" << "p" << true;
    QTest::newRow("one run, renamed outside, the item read again")
        << int(OneRun) << "renamed outside, read again" << "p" << true;
    QTest::newRow("one run, the program renames") << int(OneRun) << "program renames" << "p" << true;
    QTest::newRow("one run, the program moves") << int(OneRun) << "program moves" << "p" << true;
    QTest::newRow("one run, the program moves a link in") << int(OneRun) << "program moves a link" << "p" << true;
    QTest::newRow("one run, the program removes and copies") << int(OneRun) << "program copies" << "p" << true;
    QTest::newRow("one run, the program copies to a free name") << int(OneRun) << "program copies" << "q" << true;
    QTest::newRow("one run, the program removes") << int(OneRun) << "program removes" << "p" << true;
}

void TestSameFiles::entryAskedAgain()
{
    QFETCH(int, runs);
    QFETCH(QString, change);
    QFETCH(QString, name);
    QFETCH(bool, seesNow);
    QTemporaryDir tmp;
    const QString root = tmp.path(), d = root + "/d";
    QVERIFY(write(d + "/p", "first"));
    // Kept alive, so that a file made after its removal gets another inode.
    QVERIFY(hardLink(d + "/p", root + "/keep/p"));
    QVERIFY(write(root + "/spare/p", "second"));
    QVERIFY(symLink(root + "/spare/p", root + "/spare/link"));
    QVERIFY(QDir().mkpath(root + "/aside"));

    auto first = std::make_shared<FileIdSnapshot>();
    std::unique_ptr<FileIdSnapshot::Use> use;
    if (runs == OneRun || runs == TwoRuns)
        use = std::make_unique<FileIdSnapshot::Use>(*first);
    else if (runs != NoRun)
        FileIdSnapshot::holdForThread(first);
    const FileId before = asked(d, name);
    QCOMPARE(before, onDisk(d + "/" + name));

    const QString at = d + "/" + name;
    if (change.startsWith("renamed outside")) {
        QVERIFY(::rename(QFile::encodeName(root + "/spare/p").constData(), QFile::encodeName(at).constData()) == 0);
        if (change.endsWith("read again"))
            first->forget(d);
    } else if (change == "made outside") {
        QVERIFY(write(at, "new"));
    } else if (change == "program renames") {
        QVERIFY(Platform::renameNoReplace(at, root + "/aside/p"));
        QVERIFY(Platform::renameNoReplace(root + "/spare/p", at));
    } else if (change == "program moves") {
        QVERIFY(Platform::movePath(at, root + "/aside/p"));
        QVERIFY(Platform::movePath(root + "/spare/p", at));
    } else if (change == "program moves a link") {
        QVERIFY(Platform::movePath(at, root + "/aside/p"));
        QVERIFY(Platform::movePath(root + "/spare/link", at));
    } else if (change == "program copies") {
        QVERIFY(Platform::removeTree(at));
        QVERIFY(Platform::copyFile(root + "/spare/p", at, false));
    } else if (change == "program removes") {
        QVERIFY(Platform::removeTree(at));
    }
    const FileId now = onDisk(at);
    QVERIFY2(!(now == before), "the change left the same file at the path");

    FileIdSnapshot second;
    if (runs == TwoRuns) {
        use.reset();
        use = std::make_unique<FileIdSnapshot::Use>(second);
    }
    if (runs == HeldEnded)
        first.reset();
    QCOMPARE(asked(d, name), seesNow ? now : before);
}

// Two items that each met more than one partner in a run, and whose files
// the run knows apart, need no entry looked at; an item of a link to the
// other's file never is known apart from it.
void TestSameFiles::partnersKnownApart_data()
{
    QTest::addColumn<bool>("inRun");
    QTest::addColumn<QString>("partner"); // b's folder: z real copies, y a link to x/p2
    QTest::addColumn<bool>("programMovesLinkIn"); // into z, between the two asks
    QTest::addColumn<bool>("mayShare");
    QTest::newRow("real copies, no run") << false << "z" << false << true;
    QTest::newRow("real copies, in a run") << true << "z" << false << false;
    QTest::newRow("a link, in a run") << true << "y" << false << true;
    QTest::newRow("real copies, a link moved in by the program") << true << "z" << true << true;
}

void TestSameFiles::partnersKnownApart()
{
    QFETCH(bool, inRun);
    QFETCH(QString, partner);
    QFETCH(bool, programMovesLinkIn);
    QFETCH(bool, mayShare);
    QTemporaryDir tmp;
    const QString root = tmp.path();
    const QStringList names{"p1", "p2"};
    for (const QString &n : names) {
        QVERIFY(write(root + "/x/" + n, n.toLatin1()));
        QVERIFY(write(root + "/z/" + n, n.toLatin1()));
    }
    for (const QString &n : names)
        QVERIFY(write(root + "/w/" + n, "w" + n.toLatin1()));
    QVERIFY(write(root + "/y/p1", "p1"));
    QVERIFY(symLink(root + "/x/p2", root + "/y/p2"));
    QVERIFY(symLink(root + "/x/p2", root + "/spare/p2"));
    QVERIFY(QDir().mkpath(root + "/aside"));

    FileIdSnapshot run;
    std::unique_ptr<FileIdSnapshot::Use> use;
    if (inRun)
        use = std::make_unique<FileIdSnapshot::Use>(run);
    const QString b = root + "/" + partner;
    EntryIds x(root + "/x", names), other(b, names), third(root + "/w", names);
    // Nothing looked at yet: without a look nothing is known apart. While
    // each has met only the other, the caller looks at their shared entries.
    QVERIFY(x.maySharePartner(other, false));
    QVERIFY(x.maySharePartner(other));
    QVERIFY(x.maySharePartner(other));
    // Each meets another partner: the run then knows all their entries.
    x.maySharePartner(third);
    other.maySharePartner(third);
    const bool looked = x.maySharePartner(other);
    if (programMovesLinkIn) {
        QVERIFY(!looked);
        QVERIFY(Platform::renameNoReplace(b + "/p2", root + "/aside/p2"));
        QVERIFY(Platform::renameNoReplace(root + "/spare/p2", b + "/p2"));
    } else {
        QCOMPARE(looked, mayShare);
    }
    EntryIds xAgain(root + "/x", names), otherAgain(b, names);
    QCOMPARE(xAgain.maySharePartner(otherAgain, false), mayShare);
    QCOMPARE(otherAgain.maySharePartner(xAgain), mayShare);
}

void TestSameFiles::itemsAreTheSameFiles_data()
{
    // Each side: "path" for a file item, "path:n1,n2" for a folder item.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("file and itself") << "x/p1" << "x/p1" << true;
    QTest::newRow("file and a link to it") << "x/p1" << "y/p1" << true;
    QTest::newRow("file and a hard link") << "x/p1" << "h/p1" << true;
    QTest::newRow("link and hard link") << "y/p1" << "h/p1" << true;
    QTest::newRow("file and a real copy") << "x/p1" << "z/p1" << false;
    QTest::newRow("two files") << "x/p1" << "x/p2" << false;
    QTest::newRow("file gone") << "x/gone" << "x/gone" << false;
    QTest::newRow("link gone") << "dangling/p1" << "x/p1" << false;
    QTest::newRow("folder and its links") << "x:p1,p2,p3" << "y:p1,p2,p3" << true;
    QTest::newRow("folder and its hard links") << "x:p1,p2,p3" << "h:p1,p2,p3" << true;
    QTest::newRow("links listed in another order") << "x:p1,p2,p3" << "y:p3,p1,p2" << true;
    QTest::newRow("links to a part of it") << "x:p1,p2,p3" << "y:p1,p2" << true;
    QTest::newRow("links and a file of its own") << "x:p1,p2,p3" << "m:p1,p2,own" << false;
    QTest::newRow("folder and real copies") << "x:p1,p2,p3" << "z:p1,p2,p3" << false;
    QTest::newRow("folder with a file gone") << "x:p1,p2,p3" << "y:p1,gone" << false;
    QTest::newRow("archive and a link to it") << "a.zip:m1,m2" << "b.zip:m1,m2" << true;
    QTest::newRow("archive and a copy") << "a.zip:m1,m2" << "c.zip:m1,m2" << false;
}

void TestSameFiles::itemsAreTheSameFiles()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QTemporaryDir tmp;
    const QString root = tmp.path();
    for (const char *n : {"p1", "p2", "p3"}) {
        const QString name = QString::fromLatin1(n);
        QVERIFY(write(root + "/x/" + name, name.toLatin1()));
        QVERIFY(symLink(root + "/x/" + name, root + "/y/" + name));
        QVERIFY(hardLink(root + "/x/" + name, root + "/h/" + name));
        QVERIFY(write(root + "/z/" + name, name.toLatin1()));
    }
    QVERIFY(symLink(root + "/x/p1", root + "/m/p1"));
    QVERIFY(symLink(root + "/x/p2", root + "/m/p2"));
    QVERIFY(write(root + "/m/own", "own"));
    QVERIFY(symLink(root + "/nowhere", root + "/dangling/p1"));
    QVERIFY(write(root + "/a.zip", "zip"));
    QVERIFY(symLink(root + "/a.zip", root + "/b.zip"));
    QVERIFY(write(root + "/c.zip", "zip"));

    const auto item = [&](const QString &side) {
        const QString path = root + "/" + side.section(':', 0, 0);
        const QString names = side.section(':', 1);
        return ItemFiles::of(path, names.isEmpty() ? QStringList() : names.split(','));
    };
    QCOMPARE(item(a).sameFilesAs(item(b)), same);
    QCOMPARE(item(b).sameFilesAs(item(a)), same);
    if (!a.contains(':'))
        QCOMPARE(sameFile(root + "/" + a, root + "/" + b), same);
}

QTEST_APPLESS_MAIN(TestSameFiles)
#include "test_samefiles.moc"
