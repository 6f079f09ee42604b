/*
 * Checks the path helpers: splitting and rebuilding names, suffixes, cleaning of absolute paths,
 * and the search for free names. The first groups work on path strings, mostly without any file
 * behind them; the later ones create files in a temporary folder of their own, since a free name
 * depends on what exists there. The renaming tests pass the target by reference and read back the
 * name that was chosen. Injected rename and remove errors are global state, which cleanup resets
 * after each test.
 */
#include "app/AuxPath.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {
// Creates an empty file; the folder must exist already, as no parents are made.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}
} // namespace

class TestAuxPath : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after a failed test as well, so an injected error cannot reach the next one.
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
    }

    void components_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("completeBase");
        QTest::newRow("file") << "C:/a/b.jpg" << "b.jpg" << "C:/a" << "b";
        // A path ending in a slash has an empty last component, and its parent is the path without
        // that slash.
        QTest::newRow("trailing slash") << "C:/a/" << "" << "C:/a" << "";
        QTest::newRow("no slash") << "b.jpg" << "b.jpg" << "" << "b";
        QTest::newRow("empty") << "" << "" << "" << "";
        // The parent is cut before the last slash, so it comes out as "C:" without one, and as an
        // empty string for "/x".
        QTest::newRow("drive root file") << "C:/b.jpg" << "b.jpg" << "C:" << "b";
        QTest::newRow("root") << "/x" << "x" << "" << "x";
        QTest::newRow("double suffix") << "dir/a.tar.gz" << "a.tar.gz" << "dir" << "a.tar";
        QTest::newRow("backslash is a character") << "a\\b/c" << "c" << "a\\b" << "c";
    }
    void components()
    {
        QFETCH(QString, path);
        QFETCH(QString, last);
        QFETCH(QString, parent);
        QFETCH(QString, completeBase);
        QCOMPARE(lastPathComponent(path), last);
        // All three functions have to agree for every row.
        QCOMPARE(lastPathComponent2(path), lastPathComponent(path));
        QCOMPARE(lastPathComponent3(path), lastPathComponent(path));
        QCOMPARE(parentPath(path), parent);
        QCOMPARE(pathCompleteBaseName(path), completeBase);
    }

    void rebuilding()
    {
        // Every other piece of the path, doubled slashes included, is kept.
        QCOMPARE(prependToFileName("a//b/c.jpg", "x_"), QString("a//b/x_c.jpg"));
        QCOMPARE(replaceFileName("a//b/c.jpg", "d.png"), QString("a//b/d.png"));
        QCOMPARE(replaceFileName("c.jpg", "d"), QString("d"));
        // The text goes in before the last dot only, so a.b.ext becomes a.b_x.ext. For .hidden
        // nothing stands before that dot, and the addition comes first.
        QCOMPARE(appendToBaseName("dir/a.b.ext", "_x"), QString("dir/a.b_x.ext"));
        QCOMPARE(appendToBaseName("dir/.hidden", "_x"), QString("dir/_x.hidden"));
        QCOMPARE(appendToBaseName("dir/name.", "_x"), QString("dir/name_x."));
        QCOMPARE(appendToBaseName("dir/name", "_x"), QString("dir/name_x"));
    }

    void appendToExistingFolder()
    {
        QTemporaryDir tmp;
        const QString f = tmp.path() + "/f.old";
        QCOMPARE(appendToBaseName(f, "_x"), tmp.path() + "/f_x.old");
        QVERIFY(QDir().mkdir(f));
        // The same string gives another result once it names an existing folder: the dot is then
        // part of the name, so f.old becomes f.old_x and not f_x.old.
        QCOMPARE(appendToBaseName(f, "_x"), f + "_x");
    }

    void suffixes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("image");
        QTest::newRow("upper zip") << "C:/a/B.ZIP" << "zip" << false;
        QTest::newRow("upper jpg") << "x.JPG" << "jpg" << true;
        QTest::newRow("tif is no image") << "x.tif" << "tif" << false;
        QTest::newRow("no suffix") << "x" << "" << false;
        QTest::newRow("jpeg") << "a/b.c/x.jpeg" << "jpeg" << true;
        QTest::newRow("ppm is no image") << "x.ppm" << "ppm" << false;
        // Only the last component counts, so the dot in a.png is ignored here.
        QTest::newRow("dot in a folder only") << "/a.png/x" << "" << false;
        QTest::newRow("name ends in a dot") << "/a/x." << "" << false;
        QTest::newRow("last of two suffixes") << "/a/x.tar.PNG" << "png" << true;
        QTest::newRow("folder path with a slash") << "/a/b.png/" << "" << false;
        // Unlike QFileInfo-style thinking about hidden files, the leading dot does start a suffix
        // here, so .png counts as an image.
        QTest::newRow("dot-file") << "/a/.png" << "png" << true;
    }
    void suffixes()
    {
        QFETCH(QString, path);
        QFETCH(QString, suffix);
        QCOMPARE(suffixLower(path), suffix);
        // Rows without a suffix check that an empty suffix matches such a path.
        QVERIFY(hasSuffix(path, suffix));
        QFETCH(bool, image);
        QCOMPARE(isImageFile(path), image);
    }
    void hasSuffixIsExact()
    {
        // The suffix is compared in lower case and without its dot, so for B.ZIP only "zip"
        // matches; the caller has to pass it in that form.
        QVERIFY(!hasSuffix("C:/a/B.ZIP", ".zip"));
        QVERIFY(!hasSuffix("C:/a/B.ZIP", "ZIP"));
    }

    // Paths that are clean already come back as they are (and are known
    // as clean without cleaning them); every other one as QDir cleans it.
    // "/.." is one QDir leaves alone, taken the slow way.
    void absoluteCleanAsQDir_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("clean");
        // Dots are harmless as long as a component is not exactly "." or "..", so names like ..b
        // and ... are clean.
        for (const char *p : {"/", "/a", "/a/b.jpg", "/a/.b", "/a/..b", "/a/b..", "/a/...", "/.a/b", "/a\\b",
                              "/a/ b /c", "/\u00e4/\u00df.png"})
            QTest::newRow(p) << QString::fromUtf8(p) << true;
        for (const char *p : {"/a/b/", "//", "//a", "/a//b", "/a/.", "/a/..", "/./a", "/../a", "/a/./b",
                              "/a/b/../c", "/a/b/.", "/.", "/..", "", "a/b"})
            QTest::newRow(p) << QString::fromUtf8(p) << false;
    }
    void absoluteCleanAsQDir()
    {
        QFETCH(QString, path);
        QFETCH(bool, clean);
        QCOMPARE(isCleanAbsolute(path), clean);
        // Relative and empty paths are left out, because absoluteCleanPath puts the current folder
        // in front of them and QDir::cleanPath does not.
        if (path.startsWith(QLatin1Char('/')))
            QCOMPARE(absoluteCleanPath(path), QDir::cleanPath(path));
    }

    void absoluteClean()
    {
        // "." is dropped, ".." cancels b, and the doubled slash becomes one, which leaves /a/c/d.
        QCOMPARE(absoluteCleanPath("/a/./b/../c//d"), QString("/a/c/d"));
        QCOMPARE(absoluteCleanPath(""), QDir::currentPath());
        QCOMPARE(absoluteCleanPath("x/../y"), QDir::currentPath() + "/y");
        QCOMPARE(absoluteCleanPath("//a/b/"), QString("/a/b"));
        // The first ".." cancels a; the second has nothing left to cancel and stays.
        QCOMPARE(absoluteCleanPath("/a/../.."), QString("/.."));
    }

    void freeNames()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        touch(d + "/a.jpg");
        touch(d + "/a(1).jpg");
        // a.jpg and a(1).jpg are both taken, so the count goes on to 2.
        QCOMPARE(uniqueFileNameInDir(d + "/a.jpg"), d + "/a(2).jpg");
        QCOMPARE(uniqueFileNameInDir(d + "/free.jpg"), d + "/free.jpg");
        // uniqueName puts the number after the whole name, uniqueFileNameInDir before the last
        // dot.
        QCOMPARE(uniqueName(d + "/a.jpg"), d + "/a.jpg(1)");
        QCOMPARE(uniqueName(d + "/b.jpg"), d + "/b.jpg");
        touch(d + "/README");
        // The dot is written even when the name has no suffix.
        QCOMPARE(uniqueFileNameInDir(d + "/README"), d + "/README(1).");
        touch(d + "/a.tar.gz");
        QCOMPARE(uniqueFileNameInDir(d + "/a.tar.gz"), d + "/a.tar(1).gz");
        // A folder counts as taken too.
        QVERIFY(QDir().mkdir(d + "/f"));
        QCOMPARE(uniqueName(d + "/f"), d + "/f(1)");
        // A dangling link is taken: a no-replace move could not use it.
        QVERIFY(QFile::link(d + "/missing", d + "/link.jpg"));
        QCOMPARE(uniqueFileNameInDir(d + "/link.jpg"), d + "/link(1).jpg");
    }

    void relativeNameStaysRelative()
    {
        QTemporaryDir tmp;
        const QString old = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        touch("r.jpg");
        const QString free = uniqueFileNameInDir("r.jpg");
        // The old folder is restored before the comparison, which returns on failure and would
        // leave the process in the temporary folder.
        QDir::setCurrent(old);
        QCOMPARE(free, QString("r(1).jpg"));
    }

    void uniqueNameFromCounter()
    {
        QTemporaryDir tmp;
        const QString x = tmp.path() + "/x";
        touch(x);
        touch(x + "(1)");
        touch(x + "(2)");
        int counter = 1;
        // x, x(1) and x(2) are taken, so x(3) is used and the counter ends one past it, at 4.
        QCOMPARE(uniqueNameFrom(x, &counter), x + "(3)");
        QCOMPARE(counter, 4);
        counter = 0;
        QCOMPARE(uniqueNameFrom(x, &counter), x + "(0)"); // x taken, then x(0) is free
        QCOMPARE(counter, 1);
        counter = 5;
        QCOMPARE(uniqueNameFrom(x, &counter), x + "(5)");
        // Here x(5) is free at the first try and the counter stays on the number used, while in
        // the two calls above it ended one past it.
        QCOMPARE(counter, 5);
    }

    void renameUnique()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        touch(d + "/x.jpg");
        touch(d + "/y.tar.gz");
        QString target = d + "/y.tar.gz";
        QVERIFY(renameFileUnique(d + "/x.jpg", target));
        // The number goes before the first dot, giving y(1).tar.gz, whereas uniqueFileNameInDir
        // would number the same name as y.tar(1).gz.
        QCOMPARE(target, d + "/y(1).tar.gz");
        QVERIFY(QFile::exists(d + "/y(1).tar.gz"));
        QVERIFY(!QFile::exists(d + "/x.jpg"));
        // A missing source fails, and the free name is still written back.
        target = d + "/y.tar.gz";
        QVERIFY(!renameFileUnique(d + "/gone.jpg", target));
        // y.tar.gz and y(1).tar.gz both exist by now, so the search ends at 2 before the rename
        // fails.
        QCOMPARE(target, d + "/y(2).tar.gz");
    }

    // A rename that has to copy (across file systems) and cannot remove the
    // source: the archive stays once, under its old name, try after try.
    void renameUniqueCannotRemoveSource()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        QFile zip(d + "/photos.zip");
        QVERIFY(zip.open(QIODevice::WriteOnly));
        // The space after \x04 ends the hex escape; an "a" directly behind it would be read as
        // another digit.
        zip.write("PK\x03\x04 archive bytes");
        // QFile buffers its writes, so closing makes sure the bytes are in the file before it is
        // copied.
        zip.close();
        Platform::injectRenameError(EXDEV);
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Set again on every attempt, while the rename error above is set once for all three.
            Platform::injectRemoveError(EPERM);
            QString target = d + "/renamed.zip";
            QVERIFY(!renameFileUnique(d + "/photos.zip", target));
            // A copy left behind by an earlier attempt would take this name and push the target on
            // to a numbered one.
            QCOMPARE(target, d + "/renamed.zip");
            QCOMPARE(QDir(d).entryList(QDir::Files), QStringList{"photos.zip"});
        }
    }

    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("ok") << "a.jpg" << true;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        // The null character is appended as a QChar because a string literal would end at it.
        QTest::newRow("nul") << QString("a") + QChar(0) << false;
        QTest::newRow("dotfile") << ".x" << true;
    }
    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainName(name), plain);
    }
};

QTEST_GUILESS_MAIN(TestAuxPath)
#include "test_auxpath.moc"
