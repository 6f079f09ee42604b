// The shared folder walk: which work items a tree gives, with a folder's
// files as one work item or one work item per file.
#include "pipeline/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
        QCOMPARE(got, expected);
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
