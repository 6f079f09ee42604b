/*
 * Checks moving, copying, deleting, listing and renaming against real trees on disk. Each test
 * builds its tree in a temporary folder, mostly with write(), calls the function, and compares
 * file contents through read() or the shape of the tree through treeOf(). The tests hold the
 * functions to common rules: an entry already there is not replaced, deleting and copying treat a
 * link as itself and not as its target, and an output list stays as it was when a listing fails.
 * The one piece of shared state is the injected rename error, which cleanup() takes back.
 */
#include "app/AuxDir.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {
// Creates missing parent folders first. A failed open marks the test as failed but returns only
// from this helper, so the calling test goes on; the file is closed, and so flushed, on return.
void write(const QString &path, const QByteArray &data = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// either fails clearly.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Paths below root, relative, sorted: the shape of a tree with dot-files.
QStringList treeOf(const QString &root)
{
    QStringList out;
    // System adds FIFOs and dangling links to what is listed. Links are named but not entered, as
    // FollowSymlinks is not set, so a link copied as a folder with files would change the shape.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(root).relativeFilePath(it.next()));
    out.sort();
    return out;
}

// A second file system for moves that cannot rename: a tmpfs folder when
// /dev/shm is another device than the temp folder.
bool otherDeviceAvailable()
{
    struct stat a, b;
    return ::stat("/dev/shm", &a) == 0 && ::stat(QFile::encodeName(QDir::tempPath()), &b) == 0
           && a.st_dev != b.st_dev && QFileInfo("/dev/shm").isWritable();
}
} // namespace

class TestAuxDir : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, failed ones too, so that an error injected by one does not make the
    // renames of the next one fail.
    void cleanup() { Platform::injectRenameError(0); }

    void movesNeverOverwrite()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        write(d + "/a/x.jpg", "source");
        write(d + "/b/x.jpg", "target");
        // Refusal has to leave both files as they were: the source not removed, the target not
        // overwritten.
        QVERIFY(!moveFile(d + "/a/x.jpg", d + "/b/x.jpg"));
        QCOMPARE(read(d + "/a/x.jpg"), QByteArray("source"));
        QCOMPARE(read(d + "/b/x.jpg"), QByteArray("target"));
        QVERIFY(!moveFile("", d + "/b/y.jpg"));
        QVERIFY(!moveFile(d + "/a/x.jpg", ""));
        QVERIFY(!moveDir("", d + "/c"));
        QVERIFY(moveFile(d + "/a/x.jpg", d + "/b/y.jpg"));
        QCOMPARE(read(d + "/b/y.jpg"), QByteArray("source"));
        // A folder onto an existing empty folder: refused too.
        QVERIFY(QDir().mkdir(d + "/empty"));
        // A plain rename() on POSIX replaces an empty folder without an error, so this case needs
        // a rename that refuses existing targets.
        QVERIFY(!moveDir(d + "/a", d + "/empty"));
        QVERIFY(QFileInfo(d + "/a").isDir());
    }

    // A stand-in for a name not UTF-8 (a lone surrogate in place of each
    // byte) names no file: moving or renaming it fails, and the real file
    // whose name the file-name encoding would give it stays where it is.
    void standInIsNeverMoved()
    {
        QTemporaryDir tmp;
        const QString real = tmp.filePath(QString(QChar::ReplacementCharacter) + ".jpg");
        write(real, "real");
        const QString standIn = tmp.filePath(QString(QChar(0xDCFF)) + ".jpg");
        QCOMPARE(QFile::encodeName(standIn), QFile::encodeName(real));
        QVERIFY(!Platform::existsNoFollow(standIn));
        QVERIFY(!moveFile(standIn, tmp.filePath("moved.jpg")));
        QString dust = tmp.filePath("dust/x.jpg");
        QVERIFY(QDir().mkpath(tmp.filePath("dust")));
        QVERIFY(!moveToUnique(standIn, dust));
        QVERIFY(!Platform::renameNoReplace(standIn, tmp.filePath("renamed.jpg")));
        QVERIFY(!Platform::renameNoReplace(real, standIn));
        QCOMPARE(read(real), QByteArray("real"));
        // Nothing was created on the way: dust is still empty, and neither moved.jpg nor
        // renamed.jpg exists.
        QCOMPARE(treeOf(tmp.path()), (QStringList{"dust", QFileInfo(real).fileName()}));
    }

    void moveToUniqueNames()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        write(d + "/dust/a.jpg");
        write(d + "/dust/a(1).jpg");
        write(d + "/src/a.jpg", "mine");
        QString target = d + "/dust/a.jpg";
        QVERIFY(moveToUnique(d + "/src/a.jpg", target));
        // a.jpg and a(1).jpg are taken, so the first free number is 2; it goes before the suffix.
        QCOMPARE(target, d + "/dust/a(2).jpg");
        QCOMPARE(read(target), QByteArray("mine"));

        write(d + "/src/f/inner.jpg");
        // An empty folder of that name counts as taken; the moved one is neither merged into it
        // nor put in its place.
        QVERIFY(QDir().mkdir(d + "/dust/f"));
        target = d + "/dust/f";
        QVERIFY(moveToUnique(d + "/src/f", target));
        QCOMPARE(target, d + "/dust/f(1)");
        QVERIFY(QFile::exists(d + "/dust/f(1)/inner.jpg"));

        // The chosen name is written back also when the move then fails.
        target = d + "/dust/f";
        // f and f(1) are taken by now, hence f(2), although the source does not exist.
        QVERIFY(!moveDirUnique(d + "/src/gone", target));
        QCOMPARE(target, d + "/dust/f(2)");
    }

    void moveAcrossFileSystems()
    {
        QTemporaryDir here;
        write(here.path() + "/set/a.jpg", "aaa");
        write(here.path() + "/set/.hidden", "dot");
        write(here.path() + "/set/sub/b.jpg", "bbb");
        const QStringList shape = treeOf(here.path() + "/set");

        std::unique_ptr<QTemporaryDir> there;
        // Both branches lead to a rename that fails with EXDEV, so moveDir() has to copy and then
        // remove the source; the second one simulates this on a single device.
        if (otherDeviceAvailable()) {
            there.reset(new QTemporaryDir("/dev/shm/kivo-test-XXXXXX"));
        } else {
            there.reset(new QTemporaryDir);
            Platform::injectRenameError(EXDEV); // the rename fails as across devices
        }
        QVERIFY(there->isValid());

        const QString moved = there->path() + "/set";
        QVERIFY(moveDir(here.path() + "/set", moved));
        QVERIFY(!QFileInfo::exists(here.path() + "/set"));
        QCOMPARE(treeOf(moved), shape);
        QCOMPARE(read(moved + "/sub/b.jpg"), QByteArray("bbb"));
        QCOMPARE(read(moved + "/.hidden"), QByteArray("dot"));

        // And a single file back, onto a taken name: refused, nothing lost.
        write(here.path() + "/a.jpg", "other");
        // The copying way needs the same refusal as the rename: the existing a.jpg is not
        // overwritten, and the source stays.
        QVERIFY(!moveFile(moved + "/a.jpg", here.path() + "/a.jpg"));
        QCOMPARE(read(moved + "/a.jpg"), QByteArray("aaa"));
        QCOMPARE(read(here.path() + "/a.jpg"), QByteArray("other"));
        QVERIFY(moveFile(moved + "/a.jpg", here.path() + "/a2.jpg"));
        QCOMPARE(read(here.path() + "/a2.jpg"), QByteArray("aaa"));
        QVERIFY(!QFileInfo::exists(moved + "/a.jpg"));
    }

    void copyTreeRules()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        write(d + "/src/a.jpg", "a");
        write(d + "/src/.sig", "sig");
        write(d + "/src/s/t/b.jpg", "b");
        write(d + "/outside/keep.jpg", "keep");
        // A link to a folder outside the source: the copy must hold the link and not the files
        // behind it.
        QVERIFY(QFile::link(d + "/outside", d + "/src/link"));
        write(d + "/dst/old.jpg", "old");

        // An existing target is never replaced or emptied.
        QVERIFY(!copyDirRecursive(d + "/src", d + "/dst"));
        QCOMPARE(read(d + "/dst/old.jpg"), QByteArray("old"));
        QVERIFY(!copyDirRecursive(d + "/src", d + "/missing/parent/x"));
        // A target inside the source is refused, since the copy would meet its own output while
        // walking.
        QVERIFY(!copyDirRecursive(d + "/src", d + "/src/s/inside"));

        QVERIFY(copyDirRecursive(d + "/src", d + "/copy"));
        QCOMPARE(treeOf(d + "/copy"), treeOf(d + "/src"));
        QCOMPARE(read(d + "/copy/.sig"), QByteArray("sig"));
        QVERIFY(QFileInfo(d + "/copy/link").isSymLink());
    }

    void removeTrees()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        // A folder that is not there counts as removed.
        QVERIFY(removeDirRecursive(d + "/missing"));
        write(d + "/outside/keep.jpg", "keep");
        write(d + "/cache/.sig");
        write(d + "/cache/1/a.bin");
        QVERIFY(QFile::link(d + "/outside", d + "/cache/link"));
        QVERIFY(removeDirRecursive(d + "/cache"));
        QVERIFY(!QFileInfo::exists(d + "/cache"));
        QCOMPARE(read(d + "/outside/keep.jpg"), QByteArray("keep"));
        // A link named as the folder: the link goes, never its target's files.
        QVERIFY(QFile::link(d + "/outside", d + "/alias"));
        QVERIFY(removeDirRecursive(d + "/alias"));
        QVERIFY(!QFileInfo(d + "/alias").isSymLink());
        QCOMPARE(read(d + "/outside/keep.jpg"), QByteArray("keep"));
    }

    void removeContents()
    {
        QTemporaryDir tmp;
        const QString r = tmp.path() + "/r";
        write(tmp.path() + "/outside/keep.jpg", "keep");
        write(r + "/a.jpg");
        write(r + "/.hidden");
        write(r + "/s/b.jpg");
        write(r + "/s/t/.dot");
        QVERIFY(QFile::link(tmp.path() + "/outside", r + "/s/link"));
        QStringList errors;
        // With false the folder itself stays and only its contents go, hidden files included; with
        // true below it goes too.
        QVERIFY(removeDirContents(r, &errors, false));
        QVERIFY(errors.isEmpty());
        QVERIFY(QFileInfo(r).isDir());
        QVERIFY(treeOf(r).isEmpty());
        QCOMPARE(read(tmp.path() + "/outside/keep.jpg"), QByteArray("keep"));
        write(r + "/s/c.jpg");
        QVERIFY(removeDirContents(r, &errors, true));
        QVERIFY(!QFileInfo::exists(r));
        QVERIFY(errors.isEmpty());
    }

    void removeEmpty()
    {
        QTemporaryDir tmp;
        const QString r = tmp.path() + "/r";
        write(r + "/a/b/deep.jpg");
        // e1 holds only e2, so it becomes empty once e2 is gone: the walk must remove the deepest
        // folders first.
        QVERIFY(QDir().mkpath(r + "/e1/e2"));
        QVERIFY(QDir().mkpath(r + "/h"));
        write(r + "/h/.dot"); // a dot-file keeps its folder: it is not empty
        QStringList errors;
        QVERIFY(removeEmptyDirs(r, &errors, true));
        QVERIFY(errors.isEmpty());
        QVERIFY(QFile::exists(r + "/a/b/deep.jpg"));
        QVERIFY(!QFileInfo::exists(r + "/e1"));
        QVERIFY(QFile::exists(r + "/h/.dot"));
        QVERIFY(QFileInfo(r).isDir());
    }

    void subDirs()
    {
        QTemporaryDir tmp;
        const QString r = tmp.path();
        QVERIFY(QDir().mkpath(r + "/B"));
        QVERIFY(QDir().mkpath(r + "/a/c"));
        QVERIFY(QDir().mkpath(r + "/.git/x"));
        // A link to a folder is neither listed nor entered, as the expected lists show; entering
        // it would add z-link/c.
        QVERIFY(QFile::link(r + "/a", r + "/z-link"));
        // A mark to see that a failed call leaves the list alone, and that a successful one
        // replaces it rather than adding to it.
        QStringList out{"untouched"};
        QVERIFY(!subDirList(r + "/missing", &out, true));
        QCOMPARE(out, QStringList{"untouched"});
        QVERIFY(subDirList(r, &out, true));
        // Code unit order puts B (0x42) before a (0x61); .git and what is below it are left out.
        QCOMPARE(out, (QStringList{r + "/B", r + "/a", r + "/a/c"}));
        QVERIFY(subDirList(r, &out, false));
        QCOMPARE(out, (QStringList{r + "/B", r + "/a"}));
    }

    void files()
    {
        QTemporaryDir tmp;
        const QString r = tmp.path();
        write(r + "/b.jpg");
        write(r + "/C.jpg");
        write(r + "/A.jpg");
        write(r + "/.hidden.jpg");
        write(r + "/s1/x.txt");
        write(r + "/s1/deep/y.png");
        write(r + "/s2/z.jpg");
        QVERIFY(QFile::link(r + "/s1", r + "/s3-link"));
        QStringList out;
        // The last argument chooses the order: false ignores case and gives A, b, C; true goes by
        // character code and gives A, C, b.
        QVERIFY(fileList(r, &out, false, false));
        QCOMPARE(out, (QStringList{r + "/A.jpg", r + "/b.jpg", r + "/C.jpg"}));
        QVERIFY(fileList(r, &out, false, true));
        QCOMPARE(out, (QStringList{r + "/A.jpg", r + "/C.jpg", r + "/b.jpg"}));
        QVERIFY(fileList(r, &out, true, true));
        // A folder's own files come before those of its sub-folders; s3-link is not entered, so
        // the files of s1 appear once.
        QCOMPARE(out, (QStringList{r + "/A.jpg", r + "/C.jpg", r + "/b.jpg", r + "/s1/x.txt",
                                   r + "/s1/deep/y.png", r + "/s2/z.jpg"}));
        QCOMPARE(fileListFiltered(r, true), (QStringList{r + "/A.jpg", r + "/C.jpg", r + "/b.jpg",
                                                         r + "/s1/deep/y.png", r + "/s2/z.jpg"}));
        out = QStringList{"untouched"};
        QVERIFY(!fileList(r + "/missing", &out, true, true));
        QCOMPARE(out, QStringList{"untouched"});
        // A file given as the folder succeeds with an empty list, whereas a missing path fails and
        // leaves the list as it was.
        QVERIFY(fileList(r + "/A.jpg", &out, true, true));
        QVERIFY(out.isEmpty());
        QVERIFY(fileListFiltered(r + "/missing", false).isEmpty());
    }

    // Reading a FIFO blocks and a device may never end: links to them (and
    // dangling links) are no files of a folder, links to regular files are.
    void filesAreRegularAfterLinks()
    {
        QTemporaryDir tmp;
        const QString r = tmp.path();
        write(r + "/a.jpg");
        write(r + "/s/b.jpg");
        QVERIFY(::mkfifo(QFile::encodeName(r + "/pipe").constData(), 0600) == 0);
        // The links bear image names so that the name filter alone would let them through.
        QVERIFY(QFile::link(r + "/pipe", r + "/pipe-link.jpg"));
        QVERIFY(QFile::link("/dev/zero", r + "/s/zero-link.jpg"));
        QVERIFY(QFile::link(r + "/gone.jpg", r + "/dangling.jpg"));
        QVERIFY(QFile::link(r + "/a.jpg", r + "/s/a-link.jpg"));
        QStringList out;
        QVERIFY(fileList(r, &out, true, true));
        // pipe, pipe-link.jpg, zero-link.jpg and dangling.jpg are left out; a-link.jpg is listed
        // under the link's own path.
        QCOMPARE(out, (QStringList{r + "/a.jpg", r + "/s/a-link.jpg", r + "/s/b.jpg"}));
        QCOMPARE(fileListFiltered(r, true), out);
    }

    // Both recursive walks go depth-first: a folder's whole subtree comes
    // before its next sibling, and siblings keep their order at every depth.
    void walksKeepSiblingOrderAtEveryDepth_data()
    {
        QTest::addColumn<bool>("sortByName");
        QTest::addColumn<QStringList>("files");
        // B and a, and one level down Y and x, are the names whose order depends on case: by code
        // Y (0x59) comes before x (0x78), ignoring case after it.
        QTest::newRow("name order")
            << true << QStringList{"top.jpg", "B/b.jpg", "a/1.jpg", "a/Y/y.jpg", "a/Y/q/q.jpg",
                                   "a/x/x.jpg", "a/x/z/z.jpg", "c/c.jpg"};
        QTest::newRow("ignoring case")
            << false << QStringList{"top.jpg", "a/1.jpg", "a/x/x.jpg", "a/x/z/z.jpg", "a/Y/y.jpg",
                                    "a/Y/q/q.jpg", "B/b.jpg", "c/c.jpg"};
    }
    void walksKeepSiblingOrderAtEveryDepth()
    {
        QFETCH(bool, sortByName);
        QFETCH(QStringList, files);
        QTemporaryDir tmp;
        const QString r = tmp.path();
        QStringList expected;
        for (const QString &f : std::as_const(files)) {
            write(r + "/" + f);
            expected.append(r + "/" + f);
        }
        QStringList out;
        QVERIFY(fileList(r, &out, true, sortByName));
        QCOMPARE(out, expected);
        // subDirList() takes no order and returns names by character code, so it can be compared
        // only in this row.
        if (sortByName) {
            QVERIFY(subDirList(r, &out, true));
            QCOMPARE(out, (QStringList{r + "/B", r + "/a", r + "/a/Y", r + "/a/Y/q", r + "/a/x",
                                       r + "/a/x/z", r + "/c"}));
        }
    }

    void fileTimes()
    {
        QTemporaryDir tmp;
        const QString f = tmp.path() + "/new.jpg";
        const QDateTime when(QDate(2011, 3, 4), QTime(5, 6, 7));
        // The file does not exist yet and is created empty; the invalid second time is left unset.
        setFileTimes(f, when, QDateTime(), when);
        QVERIFY(QFileInfo::exists(f));
        QCOMPARE(QFileInfo(f).size(), qint64(0));
        QCOMPARE(QFileInfo(f).lastModified(), when);
        const QDateTime access(QDate(2012, 1, 1), QTime(0, 0));
        setFileTimes(f, QDateTime(), access, QDateTime());
        QCOMPARE(QFileInfo(f).lastModified(), when); // invalid times keep their values
        QCOMPARE(QFileInfo(f).lastRead(), access);
    }

    // Names exchanged between a folder's entries, with a stray file in the
    // folder that bears a temporary name the rename would pick ("b.jpg_"):
    // the rename goes through and leaves the stray file alone.
    void renameEntriesPassesStrayTemporaryNames_data()
    {
        QTest::addColumn<QStringList>("stray");
        QTest::newRow("none") << QStringList();
        QTest::newRow("first temporary name") << QStringList{"b.jpg_"};
        QTest::newRow("two deep") << QStringList{"b.jpg_", "b.jpg__", "a.jpg_"};
    }
    void renameEntriesPassesStrayTemporaryNames()
    {
        QFETCH(QStringList, stray);
        QTemporaryDir tmp;
        const QString d = tmp.path();
        write(d + "/a.jpg", "A");
        write(d + "/b.jpg", "B");
        for (const QString &name : stray)
            write(d + "/" + name, name.toUtf8());
        QStringList at;
        // Neither file can take its new name while the other holds it, so one has to step aside
        // under a temporary name first. The list at returns the name each entry ends up with, in
        // the order of the old names.
        QVERIFY(renameEntriesInDir(d, {"a.jpg", "b.jpg"}, {"b.jpg", "a.jpg"}, at));
        QCOMPARE(at, (QStringList{"b.jpg", "a.jpg"}));
        QCOMPARE(read(d + "/b.jpg"), QByteArray("A"));
        QCOMPARE(read(d + "/a.jpg"), QByteArray("B"));
        for (const QString &name : stray)
            QCOMPARE(read(d + "/" + name), name.toUtf8());
        QCOMPARE(treeOf(d).size(), 2 + stray.size());
    }

    // New names at the file system's name limit (255 bytes on the usual
    // ones): the temporary names are cut to fit instead of growing past it.
    void renameEntriesAtTheNameLimit_data()
    {
        QTest::addColumn<QStringList>("olds");
        QTest::addColumn<QStringList>("news");
        QTest::addColumn<QStringList>("stray");
        const QString ascii = QString(251, QLatin1Char('n')) + ".jpg";       // 255 bytes
        // The limit is in bytes: 83 * 3 + 6 = 255, although the name has only 89 characters.
        const QString wide = QString(83, QChar(0x65E5)) + "ab.jpg";           // 3 x 83 + 6 bytes
        const QString twin = QString(251, QLatin1Char('m')) + ".jpg";
        QTest::newRow("rename to 255 bytes") << QStringList{"a.jpg"} << QStringList{ascii} << QStringList();
        QTest::newRow("255 bytes of wide characters") << QStringList{"a.jpg"} << QStringList{wide}
                                                      << QStringList();
        QTest::newRow("exchange of two long names") << QStringList{"a.jpg", "b.jpg"} << QStringList{ascii, twin}
                                                    << QStringList();
        // The first cut name, 254 characters and an underscore, is already there, so the next one
        // must be tried.
        QTest::newRow("cut temporary name taken")
            << QStringList{"a.jpg"} << QStringList{ascii} << QStringList{ascii.left(254) + "_"};
        // 247 + 8 = 255 bytes each; the names differ only in a digit near the end, so cut too far
        // they would fall together.
        QTest::newRow("renumber to long names")
            << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << QStringList{QString(247, QLatin1Char('r')) + "_001.jpg", QString(247, QLatin1Char('r')) + "_002.jpg",
                           QString(247, QLatin1Char('r')) + "_003.jpg"}
            << QStringList();
    }
    void renameEntriesAtTheNameLimit()
    {
        QFETCH(QStringList, olds);
        QFETCH(QStringList, news);
        QFETCH(QStringList, stray);
        QTemporaryDir tmp;
        const QString d = tmp.path();
        for (const QString &name : news)
            QVERIFY(QFile::encodeName(name).size() <= 255);
        // Each file holds its old name, which shows later which entry got which new name.
        for (const QString &name : olds)
            write(d + "/" + name, name.toUtf8());
        for (const QString &name : stray)
            write(d + "/" + name, "stray");
        QStringList at;
        QVERIFY(renameEntriesInDir(d, olds, news, at));
        QCOMPARE(at, news);
        for (qsizetype i = 0; i < olds.size(); ++i)
            QCOMPARE(read(d + "/" + news.at(i)), olds.at(i).toUtf8());
        for (const QString &name : stray)
            QCOMPARE(read(d + "/" + name), QByteArray("stray"));
        QCOMPARE(treeOf(d).size(), olds.size() + stray.size());
    }

    void temporaryNamesFitTheFolder()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        const QString full = QString(255, QLatin1Char('x'));
        QCOMPARE(temporaryName(d + "/a.jpg"), d + "/a.jpg_");
        // 255 characters leave no room for the underscore, so the last one gives way: 254 + 1.
        QCOMPARE(temporaryName(d + "/" + full), d + "/" + QString(254, QLatin1Char('x')) + "_");
        write(d + "/" + QString(254, QLatin1Char('x')) + "_");
        // With that name taken, two characters give way to two underscores, 253 + 2, and the
        // length stays 255.
        QCOMPARE(temporaryName(d + "/" + full), d + "/" + QString(253, QLatin1Char('x')) + "__");
        // A taken name the caller knows of is passed over like an entry.
        QCOMPARE(temporaryName(d + "/a.jpg", [&](const QString &p) { return p == d + "/a.jpg_"; }),
                 d + "/a.jpg__");
    }
};

QTEST_GUILESS_MAIN(TestAuxDir)
#include "test_auxdir.moc"
