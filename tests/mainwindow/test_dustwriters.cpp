// Programs that go on writing to what the user deletes: a forked writer
// holds a file of the deleted folder open, has it mapped, works in one of
// its folders or puts a new file into it while the dust is erased (at the
// end of the run, by Option > Clear Dustbox) or while the folder's source
// is taken away after its copy to another file system. Whatever the writer
// wrote must be somewhere on disk afterwards, with and without leases.
#include "WindowFixture.h"
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/DustLedger.h"
#include "app/ProgramDir.h"
#include "mainwindow/DustboxPlan.h"
#include "platform/CheckedRemoval.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/SmallTmpfs.h"
#include "support/TestFiles.h"
#include "support/TreeListing.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class WriterKind { None, MappedPage, HeldDescriptor, WorkingFolderBelow, NewFileDuringErase };

const QByteArray kOriginal(64, 'c');
const QByteArray kRewrite("written-by-other"); // 16 bytes over the start of the file
const QByteArray kNewFile("a new file of the other program");

QByteArray md5(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

// Another program, forked: it gets ready (opens, maps, changes its working
// folder) at once, writes when told, and keeps what it holds until it is
// told to end. Only system calls in the child.
class Writer
{
public:
    Writer(WriterKind kind, const QString &file, const QString &folder) : kind(kind)
    {
        if (kind == WriterKind::None)
            return;
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        const QByteArray f = QFile::encodeName(file), d = QFile::encodeName(folder);
        pid = ::fork();
        if (pid == 0)
            child(f.constData(), d.constData());
        ::close(toChild[0]);
        ::close(fromChild[1]);
        ready = pid > 0 && answer() == 'r';
    }
    ~Writer() { end(); }

    bool ready = false;

    // Writes now: into the file it holds, or a new file at newFile
    // (relative to its working folder when that is its kind). True once it
    // has written.
    bool write(const QString &newFile)
    {
        if (kind == WriterKind::None)
            return true;
        const QByteArray line = "w" + QFile::encodeName(newFile) + '\n';
        return ::write(toChild[1], line.constData(), size_t(line.size())) == line.size() && answer() == 'd';
    }
    // The bytes it wrote, by their md5: those that must be found on disk.
    QByteArray writtenMd5() const
    {
        switch (kind) {
        case WriterKind::None: return QByteArray();
        case WriterKind::MappedPage:
        case WriterKind::HeldDescriptor: return md5(kRewrite + kOriginal.mid(kRewrite.size()));
        case WriterKind::WorkingFolderBelow:
        case WriterKind::NewFileDuringErase: return md5(kNewFile);
        }
        return QByteArray();
    }
    void end()
    {
        if (pid <= 0)
            return;
        (void)!::write(toChild[1], "q\n", 2);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    char answer()
    {
        char c = 0;
        return ::read(fromChild[0], &c, 1) == 1 ? c : 0;
    }
    [[noreturn]] void child(const char *file, const char *folder)
    {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        const int in = toChild[0], out = fromChild[1];
        int fd = -1;
        char *page = nullptr;
        bool ok = true;
        if (kind == WriterKind::MappedPage) {
            fd = ::open(file, O_RDWR);
            void *m = fd >= 0 ? ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
            ok = m != MAP_FAILED;
            if (ok) {
                page = static_cast<char *>(m);
                page[0] = 'c'; // the page is dirty from now on: later writes change no stamp
            }
            ::close(fd);
        } else if (kind == WriterKind::HeldDescriptor) {
            fd = ::open(file, O_RDWR);
            ok = fd >= 0;
        } else if (kind == WriterKind::WorkingFolderBelow) {
            ok = ::chdir(folder) == 0;
        }
        (void)!::write(out, ok ? "r" : "f", 1);
        char line[4096];
        for (;;) {
            size_t n = 0;
            while (n + 1 < sizeof line && ::read(in, line + n, 1) == 1 && line[n] != '\n')
                ++n;
            line[n] = 0;
            if (line[0] != 'w')
                ::_exit(0);
            bool wrote = false;
            if (page) {
                std::memcpy(page, kRewrite.constData(), size_t(kRewrite.size()));
                wrote = true;
            } else if (fd >= 0) {
                wrote = ::pwrite(fd, kRewrite.constData(), size_t(kRewrite.size()), 0) == kRewrite.size();
            } else {
                const int nf = ::open(line + 1, O_WRONLY | O_CREAT | O_EXCL, 0644);
                wrote = nf >= 0 && ::write(nf, kNewFile.constData(), size_t(kNewFile.size())) == kNewFile.size();
                if (nf >= 0)
                    ::close(nf);
            }
            (void)!::write(out, wrote ? "d" : "f", 1);
        }
    }

    WriterKind kind;
    pid_t pid = -1;
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
};

enum class Removal { Close, ClearDustbox, AcrossFileSystems };

} // namespace

Q_DECLARE_METATYPE(WriterKind)
Q_DECLARE_METATYPE(Removal)

class TestDustWriters : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSingletons(); }
    void cleanup()
    {
        Platform::setCheckedRemovalHook({});
        Platform::setLeasesUsable(true);
        Platform::injectRenameError(0);
        DustLedger::release();
        resetSingletons();
    }

    void writerKeepsWhatItWrote_data()
    {
        QTest::addColumn<Removal>("removal");
        QTest::addColumn<WriterKind>("writer");
        QTest::addColumn<bool>("leases");
        QTest::addColumn<bool>("tmpfs"); // the dust on a tmpfs of its own (root only)
        const struct {
            const char *name;
            Removal removal;
            bool tmpfs;
        } removals[] = {
            {"close", Removal::Close, false},
            {"Clear Dustbox", Removal::ClearDustbox, false},
            {"delete across file systems", Removal::AcrossFileSystems, false},
            {"close, dust on tmpfs", Removal::Close, true},
            {"delete to a dust on tmpfs", Removal::AcrossFileSystems, true},
        };
        const std::pair<const char *, WriterKind> writers[] = {
            {"no writer", WriterKind::None},
            {"mapped page", WriterKind::MappedPage},
            {"held descriptor", WriterKind::HeldDescriptor},
            {"working folder below", WriterKind::WorkingFolderBelow},
            {"new file during the erase", WriterKind::NewFileDuringErase},
        };
        for (const auto &r : removals)
            for (const auto &w : writers)
                for (bool leases : {true, false})
                    QTest::addRow("%s, %s, %s", r.name, w.first, leases ? "leases" : "no leases")
                        << r.removal << w.second << leases << r.tmpfs;
    }
    void writerKeepsWhatItWrote()
    {
        QFETCH(Removal, removal);
        QFETCH(WriterKind, writer);
        QFETCH(bool, leases);
        QFETCH(bool, tmpfs);
        Platform::setLeasesUsable(leases);
        QTemporaryDir tmp;
        // A dust folder is never the root of a file system.
        const QString dust = tmp.filePath(tmpfs ? "mnt/dust" : "dust");
        std::unique_ptr<SmallTmpfs> mount;
        FaultRules standIn;
        if (tmpfs) {
            mount = std::make_unique<SmallTmpfs>(tmp.filePath("mnt"));
            // Without root no tmpfs: the folder stands in for a file system
            // of its own (the file-fault layer), which a delete copies into.
            if (!mount->mounted)
                standIn.otherFileSystem(tmp.filePath("mnt"));
        }
        QVERIFY(prepareProgramDir(dust));
        const QString a = tmp.filePath("src/A");
        for (const char *name : {"/a.jpg", "/b.jpg", "/sub/d.jpg"})
            QVERIFY(TestFiles::writeFile(a + name, QByteArray(name)));
        QVERIFY(TestFiles::writeFile(a + "/c.jpg", kOriginal));
        const QStringList before = TreeListing::entriesUnder(a);

        RecordingViews views;
        IniMng *ini = IniMng::instance();
        ini->load(tmp.filePath("k.ini"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        ini->setBool(B_UNION_DUST, true);
        ini->setString(DUST_PATH, dust);
        ini->setBool(CONFIRM_CLOSE_EVENT, false);
        ini->setBool(CLEAR_DUST_AT_END, true);
        QVERIFY(DustLedger::useDir(dust));
        MWKivoBase window;

        Writer other(writer, a + "/c.jpg", a + "/sub");
        QVERIFY(writer == WriterKind::None || other.ready);
        // A new file comes as the removal looks at its first entry (the
        // top); a file held open or mapped is written once the removal is
        // over: lost, had the file been unlinked.
        const bool newFile = writer == WriterKind::WorkingFolderBelow || writer == WriterKind::NewFileDuringErase;
        bool reached = false;
        Platform::setCheckedRemovalHook([&](const QString &path, const QString &key) {
            if (!key.isEmpty() || reached)
                return;
            reached = true;
            if (newFile)
                QVERIFY(other.write(writer == WriterKind::WorkingFolderBelow ? QStringLiteral("new.txt")
                                                                              : path + "/sub/late.txt"));
        });
        if (removal == Removal::AcrossFileSystems && !tmpfs)
            Platform::injectRenameError(EXDEV);
        QString inDust = dustPathFor(a);
        const bool moved = moveToUnique(a, inDust);
        Platform::injectRenameError(0);
        if (removal == Removal::Close)
            QVERIFY(window.close());
        else if (removal == Removal::ClearDustbox)
            window.slotOptClearDust(false);
        QVERIFY(reached);
        if (!newFile)
            QVERIFY(other.write(QString()));
        other.end();

        const QStringList after = TreeListing::entriesUnder(tmp.path());
        if (writer == WriterKind::None) {
            // Nothing held it: it went as the user asked.
            QVERIFY(moved);
            QCOMPARE(TreeListing::entriesUnder(a), QStringList());
            if (removal != Removal::AcrossFileSystems)
                QCOMPARE(programDirEntries(dust), QStringList());
            else
                QCOMPARE(TreeListing::entriesUnder(inDust), before);
            return;
        }
        const QByteArray written = "=" + other.writtenMd5();
        QVERIFY2(std::any_of(after.cbegin(), after.cend(), [&](const QString &e) { return e.endsWith(written); }),
                 qPrintable(after.join(' ')));
        if (removal == Removal::AcrossFileSystems) {
            // The move failed and left the source whole in its place, the
            // writer's bytes with it.
            QVERIFY(!moved);
            QVERIFY(!Platform::existsNoFollow(inDust));
            const QStringList now = TreeListing::entriesUnder(a);
            QVERIFY2(std::any_of(now.cbegin(), now.cend(), [&](const QString &e) { return e.endsWith(written); }),
                     qPrintable(now.join(' ')));
        }
    }

    // An entry of this run's that changed after it arrived is kept by the
    // end of the run: Clear Dustbox keeps it too, and its question says so
    // and why; an entry of nobody's still goes.
    void clearDustboxKeepsWhatTheCloseKeeps()
    {
        QTemporaryDir tmp;
        const QString dust = tmp.filePath("dust");
        QVERIFY(prepareProgramDir(dust));
        const QString a = tmp.filePath("src/A");
        QVERIFY(TestFiles::writeFile(a + "/a.jpg", "a"));
        QVERIFY(TestFiles::writeFile(a + "/sub/d.jpg", "d"));
        QVERIFY(TestFiles::writeFile(dust + "/left.jpg", "of a run that ended"));
        RecordingViews views;
        IniMng *ini = IniMng::instance();
        ini->load(tmp.filePath("k.ini"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        ini->setBool(B_UNION_DUST, true);
        ini->setString(DUST_PATH, dust);
        QVERIFY(DustLedger::useDir(dust));
        MWKivoBase window;
        QString inDust = dustPathFor(a);
        QVERIFY(moveToUnique(a, inDust));
        QVERIFY(TestFiles::writeFile(inDust + "/sub/new.txt", "written later"));

        const DustboxPlan plan = DustboxPlan::collect();
        QCOMPARE(plan.files, QStringList{dust + "/left.jpg"});
        QCOMPARE(plan.folders, QStringList());
        QVERIFY2(plan.question().endsWith("\nKept: " + inDust + " changed after its check."), qPrintable(plan.question()));
        window.slotOptClearDust(false);
        QVERIFY(!QFile::exists(dust + "/left.jpg"));
        QCOMPARE(TestFiles::readFile(inDust + "/sub/new.txt"), QByteArray("written later"));
        QCOMPARE(TestFiles::readFile(inDust + "/sub/d.jpg"), QByteArray("d"));
    }
};

QTEST_MAIN(TestDustWriters)
#include "test_dustwriters.moc"
