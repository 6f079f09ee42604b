#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {
void write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

dev_t deviceOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// A folder on another file system than the temp folder, when the machine has one.
std::unique_ptr<QTemporaryDir> otherDeviceDir()
{
    if (deviceOf("/dev/shm") == dev_t(-1) || deviceOf("/dev/shm") == deviceOf(QDir::tempPath()))
        return nullptr;
    std::unique_ptr<QTemporaryDir> dir(new QTemporaryDir("/dev/shm/kivo-test-XXXXXX"));
    return dir->isValid() ? std::move(dir) : nullptr;
}
} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Platform::injectRenameError(0); }

    void renameNeverReplaces()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        write(d + "/a", "a");
        write(d + "/b", "b");
        QVERIFY(QDir().mkdir(d + "/emptyDir"));
        QVERIFY(QDir().mkdir(d + "/dir"));
        int error = 0;
        QVERIFY(!Platform::renameNoReplace(d + "/a", d + "/b", &error));
        QCOMPARE(error, EEXIST);
        QVERIFY(!Platform::renameNoReplace(d + "/dir", d + "/emptyDir", &error));
        QVERIFY(!Platform::movePath(d + "/a", d + "/b"));
        QCOMPARE(read(d + "/b"), QByteArray("b"));
        QVERIFY(Platform::movePath(d + "/a", d + "/c"));
        QCOMPARE(read(d + "/c"), QByteArray("a"));
        QVERIFY(!Platform::movePath(d + "/missing", d + "/x"));
        QVERIFY(!Platform::movePath(d + "/c", ""));
    }

    // The copy-verify-remove path, across a real second file system when
    // there is one, else through an injected EXDEV.
    void crossDevice_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::newRow("injected EXDEV") << true;
        QTest::newRow("tmpfs") << false;
    }
    void crossDevice()
    {
        QFETCH(bool, injected);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = injected ? std::make_unique<QTemporaryDir>() : otherDeviceDir();
        if (!there)
            QSKIP("no second file system here; the injected row covers the path");
        if (injected)
            Platform::injectRenameError(EXDEV);

        const QString src = here.path() + "/tree";
        write(src + "/a.jpg", QByteArray(3 << 20, 'a')); // more than one copy block
        write(src + "/.sig", "sig");
        write(src + "/s/b.jpg", "b");
        QVERIFY(QFile::link("a.jpg", src + "/s/rel-link"));
        QVERIFY(QFile::setPermissions(src + "/s/b.jpg", QFile::ReadOwner | QFile::WriteOwner));
        const QDateTime when(QDate(2009, 9, 9), QTime(9, 9, 9));
        QVERIFY(Platform::setFileTimes(src + "/s/b.jpg", when, when));

        const QString dst = there->path() + "/tree";
        QVERIFY(Platform::movePath(src, dst));
        QVERIFY(!QFileInfo::exists(src));
        QCOMPARE(read(dst + "/a.jpg"), QByteArray(3 << 20, 'a'));
        QCOMPARE(read(dst + "/.sig"), QByteArray("sig"));
        QCOMPARE(QFileInfo(dst + "/s/rel-link").symLinkTarget(), QFileInfo(dst + "/s/a.jpg").absoluteFilePath());
        QCOMPARE(QFileInfo(dst + "/s/b.jpg").lastModified(), when);
        const QFile::Permissions modeBits(0x7077); // owner, group, other
        QCOMPARE(QFileInfo(dst + "/s/b.jpg").permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner);

        // A single file, and a move onto a taken name that must not happen.
        write(here.path() + "/x.jpg", "x");
        QVERIFY(!Platform::movePath(dst + "/.sig", here.path() + "/x.jpg"));
        QCOMPARE(read(here.path() + "/x.jpg"), QByteArray("x"));
        QVERIFY(Platform::movePath(dst + "/.sig", here.path() + "/sig"));
        QCOMPARE(read(here.path() + "/sig"), QByteArray("sig"));
        QVERIFY(!QFileInfo::exists(dst + "/.sig"));
    }

    void failedCopyLeavesNothing()
    {
        QTemporaryDir tmp;
        const QString src = tmp.path() + "/tree";
        write(src + "/a.jpg", "a");
        QVERIFY(::mkfifo(QFile::encodeName(src + "/pipe").constData(), 0600) == 0);
        Platform::injectRenameError(EXDEV);
        QVERIFY(!Platform::movePath(src, tmp.path() + "/moved"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/moved"));
        QCOMPARE(read(src + "/a.jpg"), QByteArray("a"));
        // An existing target of a copy is left alone.
        write(tmp.path() + "/exists/keep", "keep");
        QVERIFY(!Platform::copyTree(src, tmp.path() + "/exists"));
        QCOMPARE(read(tmp.path() + "/exists/keep"), QByteArray("keep"));
        QVERIFY(!Platform::copyFile(src + "/a.jpg", tmp.path() + "/exists/keep", true));
        QCOMPARE(read(tmp.path() + "/exists/keep"), QByteArray("keep"));
    }

    void removeTreeKeepsLinkTargets()
    {
        QTemporaryDir tmp;
        write(tmp.path() + "/keep/k", "k");
        write(tmp.path() + "/tree/.x", "x");
        QVERIFY(QFile::link(tmp.path() + "/keep", tmp.path() + "/tree/link"));
        QVERIFY(Platform::removeTree(tmp.path() + "/tree"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/tree"));
        QCOMPARE(read(tmp.path() + "/keep/k"), QByteArray("k"));
        QVERIFY(Platform::removeTree(tmp.path() + "/never"));
    }

    void drives()
    {
        QTemporaryDir tmp;
        const QString missing = tmp.path() + "/a/b/c";
        QCOMPARE(Platform::nearestExistingAncestor(missing), QDir::cleanPath(tmp.path()));
        QCOMPARE(Platform::driveRoot(missing), Platform::driveRoot(tmp.path()));
        QCOMPARE(Platform::driveRoot("/"), QString("/"));
        QVERIFY(Platform::sameDrive(tmp.path(), missing));
        QVERIFY(!Platform::sameDrive(tmp.path(), ""));
        QCOMPARE(Platform::mountedDrives().value(0), QString("/"));
        if (std::unique_ptr<QTemporaryDir> other = otherDeviceDir()) {
            QVERIFY(!Platform::sameDrive(tmp.path(), other->path()));
            QCOMPARE(Platform::driveRoot(other->path() + "/x/y"), QString("/dev/shm"));
            QVERIFY(Platform::mountedDrives().contains("/dev/shm")); // a tmpfs holds files too
        }
    }

    void fileTimes()
    {
        QTemporaryDir tmp;
        const QString f = tmp.path() + "/t";
        const QDateTime write(QDate(2001, 2, 3), QTime(4, 5, 6, 700));
        QVERIFY(Platform::setFileTimes(f, QDateTime(), write));
        QVERIFY(QFileInfo(f).isFile());
        QCOMPARE(QFileInfo(f).lastModified(), write);
        QVERIFY(Platform::setFileTimes(f, QDateTime(), QDateTime()));
        QCOMPARE(QFileInfo(f).lastModified(), write);
        QVERIFY(!Platform::setFileTimes(tmp.path() + "/no/such/dir/t", write, write));
    }
};

QTEST_GUILESS_MAIN(TestFileSystem)
#include "test_filesystem.moc"
