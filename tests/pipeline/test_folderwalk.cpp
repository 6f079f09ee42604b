// The shared folder walk: which work items a tree gives, with a folder's
// files as one work item or one work item per file, in sorted or listing
// order, with or without archives; what the walk does not enter.
#include "pipeline/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestFolderWalk : public QObject
{
    Q_OBJECT

    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // The work items of a walk over root, "folder:file,file" each, relative
    // to root.
    static QStringList workItems(FolderWalk &walk, const QString &root)
    {
        walk.stopped = [] { return false; };
        QStringList got;
        walk.hand = [&](const DirInfo &d) {
            QStringList rel;
            for (const QString &f : d.listFile)
                rel << QDir(root).relativeFilePath(f);
            got << QDir(root).relativeFilePath(d.strPath) + ":" + rel.join(",");
            return true;
        };
        walk.walk(root);
        return got;
    }

private slots:
    void workItems_data()
    {
        QTest::addColumn<bool>("fileEach");
        QTest::addColumn<QStringList>("expected"); // "folder:file,file" per work item
        // root has no direct image: a/ (with a/s/) and b/ are work items.
        QTest::newRow("folder per item") << false
                                         << QStringList{"a:a/1.png,a/2.jpg,a/s/3.png", "b:b/4.png"};
        QTest::newRow("file per item") << true
                                       << QStringList{"a:a/1.png", "a:a/2.jpg", "a:a/s/3.png", "b:b/4.png"};
    }
    void workItems()
    {
        QFETCH(bool, fileEach);
        QFETCH(QStringList, expected);
        QTemporaryDir tmp;
        const QString root = tmp.path();
        for (const char *f : {"a/2.jpg", "a/1.png", "a/s/3.png", "a/notes.txt", "b/4.png", "readme.txt"})
            touch(root + "/" + f);

        FolderWalk walk;
        walk.options.order = FolderWalkOptions::ListingOrder;
        walk.options.bFileEach = fileEach;
        QCOMPARE(workItems(walk, root), expected);
    }

    // One tree for every option: a folder without direct images is walked
    // on (its archives handed over when asked), the first folder with one is
    // a work item with its subtree; dot-files, dot-folders and links to
    // folders are left out, a link to a file counts as a file; a FIFO, a
    // link to one, a link to a device and a dangling link are no files.
    void walkOptions_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("archives");
        QTest::addColumn<bool>("filesAreItems");
        QTest::addColumn<QStringList>("expected");
        const QString b = QStringLiteral("b:b/4.png,b/link.png");
        const QString cd = QStringLiteral("c/d:c/d/5.png");
        // A folder item lists its files in plain path order, whatever order
        // the walk hands files that are items of their own over in.
        const QString a = QStringLiteral("a:a/1.png,a/B/x.jpg,a/b.png");
        QTest::newRow("folder items, listing order") << int(FolderWalkOptions::ListingOrder) << false << false
                                                     << QStringList{a, b, cd};
        QTest::newRow("folder items, sorted paths") << int(FolderWalkOptions::SortedPaths) << false << false
                                                    << QStringList{a, b, cd};
        QTest::newRow("archives by name") << int(FolderWalkOptions::ListingOrder) << true << false
                                          << QStringList{"A.ZIP:", "b.zip:", a, b, "c/e.zip:", cd};
        const QStringList bFiles{"b:b/4.png", "b:b/link.png", "c/d:c/d/5.png"};
        QTest::newRow("file items, listing order")
            << int(FolderWalkOptions::ListingOrder) << false << true
            << QStringList{"a:a/1.png", "a:a/b.png", "a:a/B/x.jpg"} + bFiles;
        QTest::newRow("file items, sorted paths")
            << int(FolderWalkOptions::SortedPaths) << false << true
            << QStringList{"a:a/1.png", "a:a/B/x.jpg", "a:a/b.png"} + bFiles;
    }
    void walkOptions()
    {
        QFETCH(int, order);
        QFETCH(bool, archives);
        QFETCH(bool, filesAreItems);
        QFETCH(QStringList, expected);
        QTemporaryDir tmp;
        const QString root = tmp.path();
        for (const char *f : {"readme.txt", "b.zip", "A.ZIP", ".hidden/9.png", "a/b.png", "a/1.png", "a/B/x.jpg",
                              "a/notes.txt", "a/.dot.png", "b/4.png", "c/e.zip", "c/d/5.png"})
            touch(root + "/" + f);
        if (!QFile::link(root + "/a", root + "/linked") || !QFile::link(root + "/a/1.png", root + "/b/link.png"))
            QSKIP("no symbolic links here");
        const QByteArray b = QFile::encodeName(root + "/b/");
        QCOMPARE(::mkfifo(b + "fifo.png", 0600), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(root + "/pipe.png"), 0600), 0);
        QCOMPARE(::symlink(QFile::encodeName(root + "/pipe.png"), b + "tofifo.png"), 0);
        QCOMPARE(::symlink("/dev/zero", b + "zero.png"), 0);
        QCOMPARE(::symlink("/dev/null", b + "null.zip"), 0);
        QCOMPARE(::symlink(QFile::encodeName(root + "/none.png"), b + "dangling.png"), 0);
        QCOMPARE(::symlink("/dev/null", QFile::encodeName(root + "/c/null.zip")), 0);

        FolderWalk walk;
        walk.options.order = FolderWalkOptions::Order(order);
        walk.options.bArchives = archives;
        walk.options.bFilesAreItems = filesAreItems;
        walk.options.bFileEach = filesAreItems;
        QCOMPARE(workItems(walk, root), expected);
    }

    // A missing target and a target that is a file give no work item.
    void targetNoFolder()
    {
        QTemporaryDir tmp;
        touch(tmp.path() + "/1.png");
        FolderWalk walk;
        walk.stopped = [] { return false; };
        int handed = 0;
        walk.hand = [&](const DirInfo &) {
            ++handed;
            return true;
        };
        walk.walk(tmp.path() + "/1.png");
        walk.walk(tmp.path() + "/missing");
        QCOMPARE(handed, 0);
    }

    // A stop seen between the files of a folder ends the walk there.
    void stopBetweenFiles()
    {
        QTemporaryDir tmp;
        for (const char *f : {"1.png", "2.png", "3.png"})
            touch(tmp.path() + "/" + f);
        FolderWalk walk;
        walk.options.bFileEach = true;
        int handed = 0;
        walk.stopped = [&] { return handed >= 2; };
        walk.hand = [&](const DirInfo &) {
            ++handed;
            return true;
        };
        walk.walk(tmp.path());
        QCOMPARE(handed, 2);
    }
};

QTEST_GUILESS_MAIN(TestFolderWalk)
#include "test_folderwalk.moc"
