#include "platform/FileSystem.h"
#include "support/FaultRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// Everything below root by its path relative to the folder that holds root:
// file contents, link targets ("-> target"), and folders with their mode and
// write time, so that a tree moved away and back compares equal.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> out;
    const QDir base = QFileInfo(root).dir();
    auto add = [&](const QString &path) {
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return;
        const QString rel = base.relativeFilePath(path);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            out.insert(rel, "-> " + QByteArray(target, int(qMax<ssize_t>(n, 0))));
        } else if (S_ISDIR(st.st_mode)) {
            out.insert(rel, "<dir " + QByteArray::number(st.st_mode & 07777, 8) + " "
                                + QByteArray::number(qint64(st.st_mtim.tv_sec)) + ">");
        } else {
            out.insert(rel, read(path));
        }
    };
    if (!QFileInfo::exists(root) && !QFileInfo(root).isSymLink())
        return out;
    add(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
    return out;
}

// Clears the immutable flag of the files it was given when it goes, so the
// temporary folders can be removed whatever the test did.
struct Immutable
{
    QStringList paths;
    bool set(const QString &path)
    {
        paths.append(path);
        return chattr("+i", path);
    }
    ~Immutable()
    {
        for (const QString &p : std::as_const(paths))
            chattr("-i", p);
    }
    static bool chattr(const char *flag, const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("chattr"), {QLatin1String(flag), path});
        return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
};

// A folder on another file system than the temp folder, when the machine has one.
std::unique_ptr<QTemporaryDir> otherDeviceDir()
{
    if (deviceOf("/dev/shm") == dev_t(-1) || deviceOf("/dev/shm") == deviceOf(QDir::tempPath()))
        return nullptr;
    std::unique_ptr<QTemporaryDir> dir(new QTemporaryDir("/dev/shm/kivo-test-XXXXXX"));
    return dir->isValid() ? std::move(dir) : nullptr;
}

// Overwrites the first byte of a file in place, keeping its size.
void spoil(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadWrite), qPrintable(path));
    f.write("Z");
}

// The destination side of a move across file systems: the second file
// system, or (injected, where EXDEV is made up) a second temporary folder.
std::unique_ptr<QTemporaryDir> acrossDir(bool injected)
{
    return injected ? std::make_unique<QTemporaryDir>() : otherDeviceDir();
}

// Every move across file systems runs twice, as one table: through an
// injected EXDEV (on any machine) and onto a real second file system (where
// there is one), the run in the first column, "injected".
constexpr bool kRuns[] = {true, false};

void addRunColumn() { QTest::addColumn<bool>("injected"); }

QTestData &runRow(bool injected, const QByteArray &name)
{
    return QTest::addRow("%s%s%s", injected ? "injected EXDEV" : "tmpfs", name.isEmpty() ? "" : ", ",
                         name.constData())
           << injected;
}

// Rows of a move across file systems whose source removal fails after each
// of counts removals.
void removalRows(std::initializer_list<int> counts)
{
    addRunColumn();
    QTest::addColumn<int>("removalsBefore");
    for (const bool injected : kRuns) {
        for (const int n : counts)
            runRow(injected, "after " + QByteArray::number(n) + " removals") << n;
    }
}

void setTime(const QString &path, const QDateTime &when)
{
    QVERIFY(Platform::setFileTimes(path, when, when));
}

// A folder of images with a dot-file, a sub-folder two levels deep, a link
// and a folder of its own mode; the folders carry old times that any removal
// inside them would change. Returns root.
QString makeTree(const QString &root)
{
    write(root + "/1.jpg", "one");
    write(root + "/2.jpg", QByteArray(3 << 20, '2')); // more than one copy block
    write(root + "/.sig", "sig");
    write(root + "/sub/3.jpg", "three");
    write(root + "/sub/4.jpg", "four");
    write(root + "/sub/deep/5.jpg", "five");
    QFile::link("../1.jpg", root + "/sub/link");
    QFile::setPermissions(root + "/sub/deep", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadGroup | QFile::ExeGroup);
    setTime(root + "/sub/deep", QDateTime(QDate(2011, 1, 1), QTime(1, 1, 1)));
    setTime(root + "/sub", QDateTime(QDate(2012, 2, 2), QTime(2, 2, 2)));
    setTime(root, QDateTime(QDate(2013, 3, 3), QTime(3, 3, 3)));
    return root;
}
// The source of a move in dir: the tree above as "set", or the file "a.png"
// holding data.
QString makeSource(const QString &dir, bool tree, const QByteArray &data)
{
    if (tree)
        return makeTree(dir + "/set");
    write(dir + "/a.png", data);
    return dir + "/a.png";
}
} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
        Platform::setCopyHook({});
    }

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
        addRunColumn();
        for (const bool injected : kRuns)
            runRow(injected, {});
    }
    void crossDevice()
    {
        QFETCH(bool, injected);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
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

    // A folder move across file systems whose removal of the source fails at
    // any point: the folder is whole in its old place (folder modes and times
    // too), no copy is left anywhere, and the move says it failed.
    void treeMoveRemovalFails_data()
    {
        // The tree of the test holds 7 files and links and 3 folders: 10
        // removals, the last one the rmdir of the moved folder itself.
        removalRows({0, 1, 3, 5, 6, 8, 9});
    }
    void treeMoveRemovalFails()
    {
        QFETCH(bool, injected);
        QFETCH(int, removalsBefore);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
        if (!there)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString src = makeTree(here.path() + "/set");
        const QMap<QString, QByteArray> before = snapshot(src);
        QCOMPARE(before.size(), 10);

        if (injected)
            Platform::injectRenameError(EXDEV);
        Platform::injectRemoveError(EPERM, removalsBefore);
        const QString dst = there->path() + "/set";
        QVERIFY(!Platform::movePath(src, dst));
        QCOMPARE(snapshot(src), before);
        QVERIFY(!Platform::existsNoFollow(dst));
        QVERIFY(QDir(there->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

        // Nothing was left half-done: the same move now goes through whole.
        Platform::injectRemoveError(0);
        QVERIFY(Platform::movePath(src, dst));
        QVERIFY(!Platform::existsNoFollow(src));
        QCOMPARE(snapshot(dst), before);
    }

    // A file or link moved across file systems whose source cannot be
    // removed: the copy goes again, so the entry exists once, where it was,
    // however often the move is tried.
    void entryMoveRemovalFails_data()
    {
        addRunColumn();
        QTest::addColumn<bool>("link");
        for (const bool injected : kRuns) {
            runRow(injected, "file") << false;
            runRow(injected, "link") << true;
        }
    }
    void entryMoveRemovalFails()
    {
        QFETCH(bool, injected);
        QFETCH(bool, link);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
        if (!there)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString src = here.path() + "/a.png";
        if (link)
            QVERIFY(QFile::link("elsewhere/a.png", src));
        else
            write(src, QByteArray(3 << 20, 'p'));
        const QMap<QString, QByteArray> before = snapshot(src);

        if (injected)
            Platform::injectRenameError(EXDEV);
        for (int attempt = 0; attempt < 3; ++attempt) {
            Platform::injectRemoveError(EPERM);
            QVERIFY(!Platform::movePath(src, there->path() + "/a.png"));
            QCOMPARE(snapshot(src), before);
            QVERIFY(QDir(there->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        }
        Platform::injectRemoveError(0);
        QVERIFY(Platform::movePath(src, there->path() + "/a.png"));
        QCOMPARE(snapshot(there->path() + "/a.png"), before);
        QVERIFY(!Platform::existsNoFollow(src));
    }

    // A copy that is written whole but reads back otherwise (a bad block, a
    // writer meddling with it) is no copy: the source stays as it was and
    // nothing is left at the destination, for a single file and for any
    // file of a folder.
    void copyThatReadsBackOtherwiseKeepsSource_data()
    {
        addRunColumn();
        QTest::addColumn<bool>("tree");
        for (const bool injected : kRuns) {
            runRow(injected, "single file") << false;
            runRow(injected, "file deep in a folder") << true;
        }
    }
    void copyThatReadsBackOtherwiseKeepsSource()
    {
        QFETCH(bool, injected);
        QFETCH(bool, tree);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
        if (!there)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString src = makeSource(here.path(), tree, QByteArray(3 << 20, 'p'));
        const QMap<QString, QByteArray> before = snapshot(src);
        const QString spoiled = tree ? "/sub/deep/5.jpg" : "a.png";
        Platform::setCopyHook([&](const QString &to, qint64) {
            if (to.endsWith(spoiled))
                spoil(to);
        });

        if (injected)
            Platform::injectRenameError(EXDEV);
        QVERIFY(!Platform::movePath(src, there->path() + "/" + QFileInfo(src).fileName()));
        QCOMPARE(snapshot(src), before);
        QVERIFY(QDir(there->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    // A file of a moved folder that grows after it was copied (its writer
    // goes on) is not the file the copy holds: the removal stops, and the
    // folder stays where it was, the grown file whole.
    void sourceGrownAfterItsCopyStays_data() { crossDevice_data(); }
    void sourceGrownAfterItsCopyStays()
    {
        QFETCH(bool, injected);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
        if (!there)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString src = here.path() + "/set";
        const QStringList names{"a.jpg", "b.jpg"};
        for (const QString &name : names)
            write(src + "/" + name, name.toUtf8());
        // While the second file is copied, the first one, copied and read
        // back already, grows.
        QString grown;
        Platform::setCopyHook([&](const QString &to, qint64) {
            const QString copyDir = QFileInfo(to).path();
            for (const QString &name : names) {
                if (grown.isEmpty() && !to.endsWith("/" + name) && QFileInfo::exists(copyDir + "/" + name)) {
                    grown = name;
                    QFile f(src + "/" + name);
                    QVERIFY(f.open(QIODevice::Append));
                    f.write(" and more");
                }
            }
        });

        if (injected)
            Platform::injectRenameError(EXDEV);
        QVERIFY(!Platform::movePath(src, there->path() + "/set"));
        QVERIFY(!grown.isEmpty());
        for (const QString &name : names)
            QCOMPARE(read(src + "/" + name), name == grown ? name.toUtf8() + " and more" : name.toUtf8());
        QVERIFY(QDir(there->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    // The source's removal fails part-way and what went cannot be put back
    // (its copy back does not read back as it should): then the copy at the
    // destination is the only whole one and stays, whole, beside what is
    // left of the source.
    void failedRestoreKeepsTheCopy_data()
    {
        removalRows({1, 2}); // one file gone, or both and the folder stays
    }
    void failedRestoreKeepsTheCopy()
    {
        QFETCH(bool, injected);
        QFETCH(int, removalsBefore);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
        if (!there)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString src = here.path() + "/set";
        write(src + "/a.jpg", "a");
        write(src + "/b.jpg", QByteArray(3 << 20, 'b'));
        const QMap<QString, QByteArray> before = snapshot(src);
        // Every copy back to the source's side (the source restored where it
        // was set aside) is spoiled.
        Platform::setCopyHook([&](const QString &to, qint64) {
            if (to.startsWith(here.path() + "/"))
                spoil(to);
        });

        if (injected)
            Platform::injectRenameError(EXDEV);
        Platform::injectRemoveError(EPERM, removalsBefore);
        const QString dst = there->path() + "/set";
        QVERIFY(!Platform::movePath(src, dst));
        QCOMPARE(snapshot(dst), before);
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"set"});
        QDir left(src);
        QCOMPARE(int(left.entryList(QDir::Files | QDir::Hidden).size()), 2 - removalsBefore);
        for (const QString &name : left.entryList(QDir::Files | QDir::Hidden))
            QCOMPARE(read(src + "/" + name), before.value("set/" + name));
    }

    // The same with a refusal of the system: an immutable file cannot be
    // unlinked, and nothing can be removed from an immutable folder; made
    // with chattr +i where root may, or by the file-fault layer refusing
    // every removal of the entry and of what it holds.
    void immutableStopsMove_data()
    {
        addRunColumn();
        QTest::addColumn<QString>("immutable"); // below the moved entry
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("refusedByRules");
        for (const bool injected : kRuns) {
            for (const bool rules : {true, false}) {
                const QByteArray how = rules ? "refused by rules, " : "chattr +i, ";
                runRow(injected, how + "file in a sub-folder") << "sub/deep/5.jpg" << true << rules;
                runRow(injected, how + "sub-folder") << "sub" << true << rules;
                runRow(injected, how + "file at the top") << "2.jpg" << true << rules;
                runRow(injected, how + "single file") << "" << false << rules;
            }
        }
    }
    void immutableStopsMove()
    {
        QFETCH(bool, injected);
        QFETCH(QString, immutable);
        QFETCH(bool, tree);
        QFETCH(bool, refusedByRules);
        QTemporaryDir here;
        std::unique_ptr<QTemporaryDir> there = acrossDir(injected);
        if (!there)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString src = makeSource(here.path(), tree, "png");
        const QMap<QString, QByteArray> before = snapshot(src);
        Immutable guard;
        FaultRules refused;
        if (refusedByRules && !tree) {
            refused.add(Platform::FileOp::Remove, src, FaultRules::Match::Exact, EPERM);
        } else if (refusedByRules) {
            // The entry and what it holds, on the source's side (set aside
            // beside it by then), never the copy's.
            const QString side = here.path() + "/", name = "/" + immutable;
            refused.add(Platform::FileOp::Remove, [side, name](const QString &p) {
                return p.startsWith(side) && (p.endsWith(name) || p.contains(name + "/"));
            }, EPERM);
        } else if (!guard.set(immutable.isEmpty() ? src : src + "/" + immutable)) {
            QSKIP("chattr +i is not available here; the rows refused by rules cover the path");
        }

        if (injected)
            Platform::injectRenameError(EXDEV);
        const QString dst = there->path() + "/" + QFileInfo(src).fileName();
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY(!Platform::movePath(src, dst));
            QCOMPARE(snapshot(src), before);
            QVERIFY(QDir(there->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        }
        QVERIFY(!refusedByRules || refused.hits() > 0);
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
