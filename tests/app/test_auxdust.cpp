/*
 * Checks how deleted items travel into a dust folder and back, and how that folder is chosen,
 * refused, marked and cleared. The settings B_UNION_DUST, DUST_PATH and DRIVE_DUST_PATH in the
 * IniMng singleton decide what dustPathFor returns; that wanted path then goes to moveToUnique or
 * moveDirUnique, which write the name really used back into it. The tests share one temporary
 * folder and those settings, so init sets them again before each test and data row, and cleanup
 * switches off the injected rename and remove errors. The tests for failing moves compare
 * snapshots of file names and contents.
 */
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <atomic>
#include <memory>
#include <thread>
#include <sys/stat.h>

namespace {
void write(const QString &path, const QByteArray &data = "x")
{
    // QFile::open makes no missing folders, so the parents have to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failing QVERIFY2 returns from this helper only: the test counts as failed, but its
    // function runs on.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

IniMng *ini() { return IniMng::instance(); }

// Every file below root (relative path and contents), dot-files included.
QMap<QString, QByteArray> filesBelow(const QString &root)
{
    // QMap sorts by key, so two snapshots compare equal whatever order the folder was read in. An
    // empty folder leaves no entry.
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // An unreadable file keeps its entry, so it still differs from a missing one.
        out.insert(QDir(root).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>");
    }
    return out;
}

// A folder on another file system than the temp folder, when the machine has one.
std::unique_ptr<QTemporaryDir> otherDeviceDir()
{
    struct stat shm, temp;
    // With equal st_dev both folders lie on one file system, where a plain rename works and the
    // copying path would not be reached.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(QDir::tempPath()).constData(), &temp) != 0
        || shm.st_dev == temp.st_dev)
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>("/dev/shm/kivo-test-XXXXXX");
    // A conditional expression does not move from a local by itself, and a unique_ptr cannot be
    // copied, hence the std::move.
    return dir->isValid() ? std::move(dir) : nullptr;
}

// A folder path relative to the root of the file system that holds it.
QString belowDriveRoot(const QString &path)
{
    // The form DRIVE_DUST_PATH takes: counted from the mount root, without a leading slash.
    return QDir(Platform::driveRoot(path)).relativeFilePath(path);
}
} // namespace

class TestAuxDust : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Not emptied between tests: deleteAndRestore leaves a.jpg and set1 in it, so later tests must
    // allow for items already there.
    QString dust;

private slots:
    void init()
    {
        dust = tmp.path() + "/dust";
        // From the second call on the folder exists already, and prepareDustDir has to accept it
        // again.
        QVERIFY(prepareDustDir(dust));
        ini()->setBool(B_UNION_DUST, true);
        ini()->setString(DUST_PATH, dust);
        ini()->setString(DRIVE_DUST_PATH, "temp_dust");
    }
    void cleanup()
    {
        Platform::injectRenameError(0);
        Platform::injectRemoveError(0);
    }
    void cleanupTestCase() { IniMng::destroy(); }

    void commonDust()
    {
        QCOMPARE(dustPathFor("/photos/a.jpg"), dust + "/a.jpg");
        QCOMPARE(dustPathFor("/photos/set1"), dust + "/set1");
        QCOMPARE(dustDirPathFor("/photos/set1"), dustPathFor("/photos/set1"));
        QCOMPARE(dustPathFor("/photos/set1/"), dust + "/set1");
        // The root has no last component to name the item by, so there is no dust path.
        QVERIFY(dustPathFor("/").isEmpty());
    }

    void deleteAndRestore()
    {
        const QString d = tmp.path();
        write(d + "/p1/a.jpg", "one");
        write(d + "/p2/a.jpg", "two");
        write(d + "/p1/set1/x.jpg");
        write(d + "/p2/set1/y.jpg");
        // dustPathFor gives only the wanted name, taken or not; finding a free one is left to the
        // move. Both calls here ask for dust/a.jpg, and the second move ends at a(1).jpg.
        QString first = dustPathFor(d + "/p1/a.jpg");
        QVERIFY(moveToUnique(d + "/p1/a.jpg", first));
        QString second = dustPathFor(d + "/p2/a.jpg");
        QVERIFY(moveToUnique(d + "/p2/a.jpg", second));
        QCOMPARE(first, dust + "/a.jpg");
        QCOMPARE(second, dust + "/a(1).jpg");
        QString folder1 = dustDirPathFor(d + "/p1/set1"), folder2 = dustDirPathFor(d + "/p2/set1");
        QVERIFY(moveDirUnique(d + "/p1/set1", folder1));
        QVERIFY(moveDirUnique(d + "/p2/set1", folder2));
        QCOMPARE(folder2, dust + "/set1(1)");
        // Undo: back where they came from.
        QString back = d + "/p2/a.jpg";
        // The name was freed by the delete, so the undo must get it back without a number.
        QVERIFY(moveToUnique(second, back));
        QCOMPARE(back, d + "/p2/a.jpg");
        QFile f(back);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("two"));
        back = d + "/p2/set1";
        QVERIFY(moveDirUnique(folder2, back));
        QVERIFY(QFile::exists(d + "/p2/set1/y.jpg"));
    }

    // A delete into a dust folder on another file system, or its undo,
    // whose removal of the source fails: the item stays whole where it was,
    // nothing of it is left in the other place, and retries add no copies
    // (a.png, a(1).png, a(2).png in the dust).
    void moveAcrossDrivesThatCannotRemove_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("undo");
        for (const bool injected : {true, false}) {
            const char *how = injected ? "injected EXDEV" : "tmpfs";
            QTest::addRow("%s, file into the dust", how) << injected << false << false;
            QTest::addRow("%s, folder into the dust", how) << injected << true << false;
            QTest::addRow("%s, file back from the dust", how) << injected << false << true;
            QTest::addRow("%s, folder back from the dust", how) << injected << true << true;
        }
    }
    void moveAcrossDrivesThatCannotRemove()
    {
        QFETCH(bool, injected);
        QFETCH(bool, folder);
        QFETCH(bool, undo);
        // The injected rows stay on one file system and fake the boundary through the rename
        // error; the others need a real second one.
        std::unique_ptr<QTemporaryDir> photos = injected ? std::make_unique<QTemporaryDir>() : otherDeviceDir();
        if (!photos)
            QSKIP("no second file system here; the injected rows cover the path");
        const QString item = photos->path() + (folder ? "/set1" : "/a.png");
        if (folder) {
            write(item + "/1.png", "one");
            write(item + "/2.png", "two");
            write(item + "/sub/3.png", "three");
            write(item + "/sub/4.png", "four");
        } else {
            write(item, "png");
        }
        // For the undo the item starts in the dust and goes back.
        QString inDust = dustPathFor(item);
        if (undo)
            QVERIFY(moveToUnique(item, inDust));
        // inDust holds the name the move above settled on, which may carry a number when the dust
        // already had an item of that name.
        const QString from = undo ? inDust : item;
        const QString otherSide = undo ? photos->path() : dust;
        // Taken after the set-up move and before the errors are injected, so the snapshots show
        // the state each failed attempt has to leave behind.
        const QMap<QString, QByteArray> here = filesBelow(QFileInfo(from).path());
        const QMap<QString, QByteArray> there = filesBelow(otherSide);

        if (injected)
            Platform::injectRenameError(EXDEV);
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The removal fails part-way: after two files for a folder.
            Platform::injectRemoveError(EPERM, folder ? 2 : 0);
            // Asked for anew on each attempt, because the move may change it. A copy left at a.png
            // by one attempt would show up as an extra file on the other side.
            QString to = undo ? item : dustPathFor(item);
            QVERIFY(!moveToUnique(from, to));
            QCOMPARE(filesBelow(QFileInfo(from).path()), here);
            QCOMPARE(filesBelow(otherSide), there);
        }
    }

    // Two deleters (two instances of the program) moving items of the same
    // name into one dust folder at once: each free name one of them picks
    // may be taken by the other before its move, which then takes the next
    // one. Every move succeeds and every item arrives once, whole.
    void racingDeletersIntoOneDust_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::addColumn<bool>("otherDevice");
        QTest::addColumn<int>("perDeleter");
        QTest::newRow("files") << false << false << 300;
        QTest::newRow("folders") << true << false << 150;
        QTest::newRow("files from another file system") << false << true << 60;
    }
    void racingDeletersIntoOneDust()
    {
        QFETCH(bool, folders);
        QFETCH(bool, otherDevice);
        QFETCH(int, perDeleter);
        std::unique_ptr<QTemporaryDir> other;
        QTemporaryDir here;
        QString root = here.path();
        // Declared at function level so that it outlives the block that sets it up and is still
        // there while the threads move.
        FaultRules standIn;
        if (otherDevice) {
            other = otherDeviceDir();
            if (!other) { // a folder standing in for one (the file-fault layer)
                other = std::make_unique<QTemporaryDir>();
                standIn.otherFileSystem(other->path());
            }
            root = other->path();
        }
        const QString target = here.path() + "/dust";
        QVERIFY(prepareDustDir(target));
        const QString name = folders ? "set" : "a.jpg";
        QList<QStringList> sources(2);
        QMap<QByteArray, int> expected;
        for (int d = 0; d < 2; ++d) {
            for (int i = 0; i < perDeleter; ++i) {
                // Every item sits in a numbered folder of its own, so all can share one name and
                // compete for it in the dust, such as d1/7/a.jpg.
                const QString item = QString("%1/d%2/%3/%4").arg(root).arg(d).arg(i).arg(name);
                // The content identifies the item, as its final name depends on the race. Item 7
                // of deleter 1 holds 100007; the numbers stay distinct while perDeleter is at most
                // 100000.
                const QByteArray content = QByteArray::number(d * 100000 + i);
                write(folders ? item + "/x.jpg" : item, content);
                sources[d] << item;
                expected[content] = 1;
            }
        }
        std::atomic<int> ready{0};
        std::atomic<int> failed{0};
        auto deleter = [&](int d) {
            // Each thread spins until both have arrived, so that neither is done before the other
            // starts.
            ++ready;
            while (ready.load() < 2) {
            }
            for (const QString &item : std::as_const(sources[d])) {
                QString to = target + "/" + name;
                // Failures are counted and checked after the joins; a QVERIFY here would leave the
                // lambda and the remaining items unmoved.
                if (!moveToUnique(item, to))
                    ++failed;
            }
        };
        std::thread first(deleter, 0), second(deleter, 1);
        // Both threads use locals by reference and must have ended before the results are read.
        first.join();
        second.join();
        QCOMPARE(failed.load(), 0);
        QMap<QByteArray, int> arrived;
        const QMap<QString, QByteArray> files = filesBelow(target);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            // The keys are relative paths, so only the marker at the top of the dust is left out;
            // a folder item appears as set(1)/x.jpg.
            if (it.key() != programDirMarkerName())
                ++arrived[it.value()];
        }
        // A lost item would be missing from the map, one that arrived twice would count 2, and a
        // damaged one would appear under another content.
        QCOMPARE(arrived, expected);
    }

    void perDriveDust()
    {
        ini()->setBool(B_UNION_DUST, false);
        const QString driveDust = tmp.path() + "/drive/dust";
        ini()->setString(DRIVE_DUST_PATH, belowDriveRoot(driveDust));
        QVERIFY(!QFileInfo::exists(driveDust));
        // Asking for the path is what creates and marks the per-drive folder; the check above
        // shows it was not there before.
        QCOMPARE(dustPathFor(tmp.path() + "/photos/a.jpg"), driveDust + "/a.jpg");
        QVERIFY(isMarkedProgramDir(driveDust)); // made by the program: may be cleared
        QVERIFY(dustDirList().contains(driveDust));
        QVERIFY(dustDirList().contains(dust));

        // A per-drive folder that cannot be made: the common folder instead.
        write(tmp.path() + "/afile");
        // afile is a regular file, so no folder can be made below it.
        ini()->setString(DRIVE_DUST_PATH, belowDriveRoot(tmp.path() + "/afile/dust"));
        QCOMPARE(dustPathFor(tmp.path() + "/photos/a.jpg"), dust + "/a.jpg");
        // A DRIVE_DUST_PATH that is no plain relative path: the common folder.
        for (const QString &bad : {QString(), QString("."), QString("../x"), QString("/abs/dust")}) {
            ini()->setString(DRIVE_DUST_PATH, bad);
            QCOMPARE(dustPathFor(tmp.path() + "/photos/a.jpg"), dust + "/a.jpg");
        }
    }

    void refusedDust_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        QTest::newRow("root") << "/";
        QTest::newRow("root again") << "/./";
        QTest::newRow("home") << QDir::homePath();
        QTest::newRow("temp") << QDir::tempPath();
        QTest::newRow("above temp") << QDir::tempPath() + "/..";
    }
    void refusedDust()
    {
        QFETCH(QString, path);
        QVERIFY(isRefusedProgramDir(path));
        QVERIFY(!prepareDustDir(path));
        // With B_UNION_DUST on, this is the only candidate, so a refused path leaves dustPathFor
        // empty.
        ini()->setString(DUST_PATH, path);
        QVERIFY(dustPathFor(tmp.path() + "/p/a.jpg").isEmpty());
        // The move then fails instead of going somewhere wrong.
        write(tmp.path() + "/p/a.jpg");
        QString target = dustPathFor(tmp.path() + "/p/a.jpg");
        // An empty target must make the move fail with the source untouched.
        QVERIFY(!moveToUnique(tmp.path() + "/p/a.jpg", target));
        QVERIFY(QFile::exists(tmp.path() + "/p/a.jpg"));
        QVERIFY(!isMarkedProgramDir(path));
    }

    void mountRootRefused()
    {
        const QString root = Platform::driveRoot(tmp.path());
        QVERIFY(isRefusedProgramDir(root));
        ini()->setBool(B_UNION_DUST, false);
        // "." rules out the per-drive folder and the mount root rules out the common one, so no
        // fallback remains.
        ini()->setString(DRIVE_DUST_PATH, ".");
        ini()->setString(DUST_PATH, root);
        QVERIFY(dustPathFor(tmp.path() + "/p/a.jpg").isEmpty());
    }

    void homeAndItsParentsRefused()
    {
        const QByteArray oldHome = qgetenv("HOME");
        const QString home = tmp.path() + "/users/me";
        QVERIFY(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        // The results are kept and checked only after HOME is restored: a failing QVERIFY returns
        // at once and would leave the changed HOME to the later tests.
        const bool homeRefused = isRefusedProgramDir(home);
        const bool parentRefused = isRefusedProgramDir(tmp.path() + "/users");
        const bool belowAllowed = !isRefusedProgramDir(home + "/dust");
        qputenv("HOME", oldHome);
        QVERIFY(homeRefused);
        QVERIFY(parentRefused);
        QVERIFY(belowAllowed);
    }

    void driveDustPath()
    {
        QCOMPARE(driveDustPathFrom(dust), belowDriveRoot(dust));
        QVERIFY(!driveDustPathFrom(dust).startsWith('/'));
        QCOMPARE(driveDustPathFrom("/"), QString());
        // A drive root relative to itself names no folder, so the result is empty as it is for
        // "/".
        QCOMPARE(driveDustPathFrom(Platform::driveRoot(dust)), QString());
    }

    void clearOnlyMarkedFolders()
    {
        const QString bin = tmp.path() + "/dust-to-clear";
        QVERIFY(prepareDustDir(bin));
        write(bin + "/a.jpg");
        write(bin + "/.dotfile");
        write(bin + "/set/.sig");
        write(bin + "/set/b.jpg");
        write(tmp.path() + "/keep/k.jpg", "keep");
        // A link to a folder outside: clearing has to remove the link itself and not follow it
        // into keep.
        QVERIFY(QFile::link(tmp.path() + "/keep", bin + "/link"));
        // Counts a.jpg, .dotfile, set and link. The marker is left out, and the files inside set
        // are not counted on their own.
        QCOMPARE(programDirEntries(bin).size(), 4);
        QStringList errors;
        QVERIFY(clearProgramDir(bin, &errors));
        QVERIFY(errors.isEmpty());
        QVERIFY(programDirEntries(bin).isEmpty());
        QVERIFY(isMarkedProgramDir(bin)); // the folder and its marker stay
        QVERIFY(QFile::exists(tmp.path() + "/keep/k.jpg"));

        // A folder the program did not make is never emptied.
        const QString user = tmp.path() + "/userdust";
        write(user + "/photo.jpg");
        // The folder already held a photo, so it is accepted without a marker, and the missing
        // marker is what stops clearProgramDir below.
        QVERIFY(prepareDustDir(user)); // usable for moves...
        QVERIFY(!isMarkedProgramDir(user));
        QVERIFY(!clearProgramDir(user, &errors)); // ...but not cleared
        // The first clearing added nothing to the list, so the single entry comes from this
        // refusal.
        QCOMPARE(errors.size(), 1);
        QVERIFY(QFile::exists(user + "/photo.jpg"));
        // An existing empty folder is adopted.
        const QString empty = tmp.path() + "/emptydust";
        QVERIFY(QDir().mkdir(empty));
        QVERIFY(prepareDustDir(empty));
        QVERIFY(isMarkedProgramDir(empty));
    }
};

QTEST_GUILESS_MAIN(TestAuxDust)
#include "test_auxdust.moc"
