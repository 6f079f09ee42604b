// The check of a packed or unpacked group against its source: byte by byte,
// piece by piece, so that files of any size can be packed; what cannot be
// packed or unpacked whole keeps its source; a conversion killed midway
// leaves nothing under the new name, and the next start removes what it
// left; a converted group whose source is erased at the close has every
// file in its new form, and a source changed after its check comes back.
#include "AnsweredGroupViews.h"
#include "ImageTree.h"
#include "OpenCVGroupViews.h"
#include "ViewPairs.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "bin/BinCollectionFixture.h"
#include "core/ZipFixture.h"
#include "app/AuxLeftover.h"
#include "app/AuxZip.h"
#include "app/DustLedger.h"
#include "app/ProgramDir.h"
#include "app/StartUp.h"
#include "features/GrpSimType.h"
#include "mainwindow/DustboxPlan.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/LateChange.h"
#include "support/SmallTmpfs.h"
#include "support/TestFiles.h"
#include "support/TreeListing.h"
#include "support/ZipWriter.h"
#include "views/GroupConversion.h"
#include "views/bin/FrmBinGroupResultBase.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Entries = QList<ZipWriter::Entry>;
using Files = QList<QPair<QString, QByteArray>>;

// Three pieces and a bit, so that the last piece is compared too.
QByteArray pattern()
{
    QByteArray b((3 << 20) + 17, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 7 + i / 4096);
    return b;
}

QByteArray lastByteChanged()
{
    QByteArray b = pattern();
    b[b.size() - 1] = char(b.at(b.size() - 1) ^ 1);
    return b;
}

QStringList partsIn(const QString &dir)
{
    return TestFiles::namesWhere(dir, Platform::isMovePartName);
}

using GroupView = AnsweredGroupViews::BinGroupView;

// With the delete and restore steps that Edit > Delete and Edit > Undo run.
class StepGroupView : public GroupView
{
public:
    using ModeResultView::deleteItemStep;
    using ModeResultView::restoreItemStep;
};
using AnsweredGroupViews::OpenCVGroupView;

// A picture with keypoints, as PNG bytes (equal seeds, equal bytes).
QByteArray pictureBytes(quint32 seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ImageFamilies::basePicture(seed, 160, 120).save(&buffer, "PNG");
    return bytes;
}

// What stands at path: every entry of a folder, or the digest of a file.
QStringList snapshot(const QString &path)
{
    if (QFileInfo(path).isDir())
        return TreeListing::entriesUnder(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return {QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex())};
}

// "Zip ..." on the selection, waited for; true when the step ended done.
bool convertSelection(ModeResultView *view)
{
    return stepAndWait(view, [view] {
        view->slotPopupFileZip();
        return view->isWorking();
    });
}

// The byte group view's search of root, the item of source selected; the
// item, or null when there is none.
Node *searchAndSelect(GroupView *view, const QString &root, const QString &source)
{
    if (!searchAndWait(view, {root}))
        return nullptr;
    Node *item = view->binData()->nodeByPath(source);
    if (item)
        selectItem(view, item);
    return item;
}

// The close with CLEAR_DUST_AT_END: what this run put into the dust is
// erased. The removals that failed.
QStringList eraseOwnDust()
{
    QStringList errors;
    for (const DustLedger::Checked &entry : DustboxPlan::ownAtEnd())
        DustLedger::erase(entry, &errors);
    return errors;
}

// Makes an entry below dir from its bytes: "name/" a folder, "name->target"
// a link, "name|" a FIFO, else a file (the name may be no valid UTF-8).
// Returns its path as bytes; empty when it could not be made.
QByteArray makeEntry(const QString &dir, const QByteArray &entry)
{
    const QByteArray base = QFile::encodeName(dir) + '/';
    if (entry.endsWith('/'))
        return ::mkdir((base + entry).constData(), 0700) == 0 ? base + entry : QByteArray();
    if (entry.contains("->")) {
        const qsizetype at = entry.indexOf("->");
        const QByteArray link = base + entry.left(at);
        return ::symlink(entry.mid(at + 2).constData(), link.constData()) == 0 ? link : QByteArray();
    }
    if (entry.endsWith('|'))
        return ::mkfifo((base + entry.chopped(1)).constData(), 0600) == 0 ? base + entry.chopped(1) : QByteArray();
    return TestFiles::writeRaw(base + entry, "odd") ? base + entry : QByteArray();
}

} // namespace

class TestGroupConversion : public QObject
{
    Q_OBJECT

private slots:
    void sameFilesComparesBytes_data()
    {
        QTest::addColumn<Files>("inZip");
        QTest::addColumn<Files>("onDisk");
        QTest::addColumn<bool>("same");
        const Files both{{"a.jpg", "A"}, {"sub/big.bin", pattern()}, {"empty.txt", ""}};
        QTest::newRow("the same files") << both << both << true;
        QTest::newRow("last byte differs")
            << both << Files{{"a.jpg", "A"}, {"sub/big.bin", lastByteChanged()}, {"empty.txt", ""}} << false;
        QTest::newRow("same size, other bytes")
            << Files{{"a.jpg", "A"}} << Files{{"a.jpg", "B"}} << false;
        QTest::newRow("file missing from the archive")
            << Files{{"a.jpg", "A"}} << Files{{"a.jpg", "A"}, {"b.jpg", "B"}} << false;
        QTest::newRow("member missing from the folder")
            << Files{{"a.jpg", "A"}, {"b.jpg", "B"}} << Files{{"a.jpg", "A"}} << false;
        QTest::newRow("member twice")
            << Files{{"a.jpg", "A"}, {"a.jpg", "A"}} << Files{{"a.jpg", "A"}} << false;
        QTest::newRow("shorter file") << Files{{"a.jpg", "AB"}} << Files{{"a.jpg", "A"}} << false;
    }
    void sameFilesComparesBytes()
    {
        QFETCH(Files, inZip);
        QFETCH(Files, onDisk);
        QFETCH(bool, same);
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("g.zip");
        const QString folder = BinFixture::makeFolder(tmp.path(), "g", onDisk);
        QVERIFY(writeZip(zip, inZip));
        QCOMPARE(sameFiles(zip, folder), same);
    }

    // Unpacking refuses what would write outside the new folder, a link, or
    // a member past its stated size or the member bound: nothing is left,
    // the reader is never asked, the archive stays. A sound archive unpacks
    // with its sub-folders and the reader gets its images.
    // A conversion that cannot make a group says why: a folder with nothing
    // to pack, a new form with no picture in it. Nothing is left behind.
    void failedConversionSaysWhy_data()
    {
        QTest::addColumn<Entries>("files"); // of the folder; empty: none at all
        QTest::addColumn<int>("problem");
        using K = ZipProblem::Kind;
        QTest::newRow("nothing to pack") << Entries{} << int(K::Empty);
        QTest::newRow("no picture") << Entries{{"notes.txt", "n"}} << int(K::NoPicture);
    }
    void failedConversionSaysWhy()
    {
        QFETCH(Entries, files);
        QFETCH(int, problem);
        QTemporaryDir tmp;
        const QString folder = tmp.filePath("in/g");
        QVERIFY(QDir().mkpath(folder));
        for (const ZipWriter::Entry &e : std::as_const(files))
            QVERIFY(TestFiles::writeFile(folder + "/" + e.name, e.data));
        const QStringList before = TreeListing::entriesUnder(tmp.path());
        GroupConversion c;
        c.strSource = folder;
        c.bToZip = true;
        // As the views read a new form that holds no picture: no group.
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return false; });
        QVERIFY(!c.bDone);
        QCOMPARE(int(c.problem.kind), problem);
        QVERIFY(conversionProblemText(c.problem.kind));
        QCOMPARE(TreeListing::entriesUnder(tmp.path()), before);
    }

    void unpackRefusesCraftedArchives_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("named"); // the member the problem names
        using K = ZipProblem::Kind;
        const QByteArray big(4000, 'z');
        ZipWriter::Entry link{"link.jpg", "/etc/passwd"};
        link.symlink = true;
        QTest::newRow("sound") << Entries{{"a.jpg", "A"}, {"sub/b.png", "B"}, {"notes.txt", "n"}} << true
                               << int(K::None) << "";
        QTest::newRow("dot-files and an empty folder")
            << Entries{{"a.jpg", "A"}, {".hidden.jpg", "H"}, {".d/x.txt", "x"}, {"empty/", ""}} << true
            << int(K::None) << "";
        QTest::newRow("dot-dot") << Entries{{"a.jpg", "A"}, {"../evil.jpg", "E"}} << false << int(K::MemberLeftOut)
                                 << "../evil.jpg";
        QTest::newRow("dot-dot after a folder") << Entries{{"a.jpg", "A"}, {"sub/../../evil.jpg", "E"}} << false
                                                << int(K::MemberLeftOut) << "sub/../../evil.jpg";
        QTest::newRow("backslash dot-dot") << Entries{{"a.jpg", "A"}, {"..\\evil.jpg", "E"}} << false
                                           << int(K::MemberLeftOut) << "..\\evil.jpg";
        QTest::newRow("absolute") << Entries{{"a.jpg", "A"}, {"/tmp/kivo-conv-evil.jpg", "E"}} << false
                                  << int(K::MemberLeftOut) << "/tmp/kivo-conv-evil.jpg";
        QTest::newRow("link") << Entries{{"a.jpg", "A"}, link} << false << int(K::MemberLeftOut) << "link.jpg";
        QTest::newRow("inflates past its size") << Entries{{"a.jpg", "A"}, ZipWriter::lying("b.bin", big, 10)} << false
                                                << int(K::Damaged) << "b.bin";
        QTest::newRow("states past the bound")
            << Entries{{"a.jpg", "A"}, ZipWriter::lying("b.bin", big, quint64(kZipMemberMaxBytes) + 1)} << false
            << int(K::MemberTooLarge) << "b.bin";
        QTest::newRow("the same member twice") << Entries{{"a.jpg", "A"}, {"a.jpg", "A"}} << false
                                               << int(K::NameTwice) << "a.jpg";
        QTest::newRow("a file, then a member in a folder of its name")
            << Entries{{"a.jpg", "A"}, {"x", "X"}, {"x/c.jpg", "C"}} << false << int(K::NameClash) << "x";
        QTest::newRow("a member in a folder, then a file of the folder's name")
            << Entries{{"x/y/c.jpg", "C"}, {"x/y", "Y"}} << false << int(K::NameClash) << "x/y";
        QTest::newRow("a file, then a folder entry of its name")
            << Entries{{"x", "X"}, {"x/", ""}} << false << int(K::NameClash) << "x";
        QTest::newRow("an encrypted member")
            << Entries{{"a.jpg", "A"}, ZipWriter::encrypted("b.jpg", "secret bytes", "pw")} << false
            << int(K::Encrypted) << "b.jpg";
    }
    void unpackRefusesCraftedArchives()
    {
        QFETCH(Entries, entries);
        QFETCH(bool, done);
        QFETCH(int, problem);
        QFETCH(QString, named);
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("in/g.zip");
        QVERIFY(QDir().mkpath(tmp.filePath("in")));
        QVERIFY(ZipWriter::makeZip(zip, entries));
        const QStringList before = TreeListing::entriesUnder(tmp.path());
        GroupConversion c;
        c.strSource = zip;
        c.bToZip = false;
        QStringList readImages;
        int reads = 0;
        convertGroupOnDisk(&c, [&](const QString &target, const QStringList &images) {
            ++reads;
            readImages = images;
            return target == tmp.filePath("in/g");
        });
        QCOMPARE(c.bDone, done);
        QCOMPARE(int(c.problem.kind), problem);
        if (!named.isEmpty())
            QCOMPARE(c.problem.strEntry, named);
        QVERIFY(QFileInfo::exists(zip));
        QVERIFY(!QFileInfo::exists("/tmp/kivo-conv-evil.jpg"));
        if (!done) {
            QCOMPARE(reads, 0);
            QVERIFY(c.strTarget.isEmpty());
            QCOMPARE(TreeListing::entriesUnder(tmp.path()), before);
            return;
        }
        QCOMPARE(c.strTarget, tmp.filePath("in/g"));
        QVERIFY(sameFiles(zip, c.strTarget));
        QCOMPARE(partsIn(tmp.filePath("in")), QStringList());
    }

    // A reader that can make no group of the result gives the conversion up
    // and removes the new archive.
    void refusedReadRemovesTarget()
    {
        QTemporaryDir tmp;
        const QString folder = BinFixture::makeFolder(tmp.path(), "g", {{"a.jpg", "A"}});
        GroupConversion c;
        c.strSource = folder;
        c.bToZip = true;
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return false; });
        QVERIFY(!c.bDone);
        QVERIFY(!QFileInfo::exists(tmp.filePath("g.zip")));
        QVERIFY(QFileInfo::exists(folder + "/a.jpg"));
    }

    // A file larger than any member read into memory is packed and checked
    // without being held whole.
    void packsFileAboveMemberBound()
    {
        constexpr qint64 kBig = qint64(300) << 20;
        QTemporaryDir tmp;
        const QString folder = BinFixture::makeFolder(tmp.path(), "g", {{"a.jpg", "A"}});
        QFile big(folder + "/zeros.bin");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kBig)); // sparse
        big.close();

        GroupConversion c;
        c.strSource = folder;
        c.bToZip = true;
        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
        QVERIFY(c.bDone);
        QCOMPARE(c.strTarget, tmp.filePath("g.zip"));
        QVERIFY(QFileInfo::exists(c.strTarget));
        QVERIFY2(peakMemory() - before < kBig / 2, qPrintable(QString::number(peakMemory() - before)));
        QVERIFY(sameFiles(c.strTarget, folder));
        QVERIFY(QFileInfo::exists(folder + "/zeros.bin")); // the source stays
    }

    void directions_data()
    {
        QTest::addColumn<bool>("toZip");
        QTest::newRow("folder to zip") << true;
        QTest::newRow("zip to folder") << false;
    }

    // While the new archive or folder is written it stands under a
    // temporary name beside its own, locked (another run's sweep leaves
    // it); afterwards it has its name and nothing temporary is left.
    void writtenUnderHeldTemporaryName_data() { directions_data(); }
    void writtenUnderHeldTemporaryName()
    {
        QFETCH(bool, toZip);
        QTemporaryDir tmp;
        GroupConversion c;
        c.bToZip = toZip;
        const QString dest = sourceOfSize(tmp.path(), toZip, &c.strSource);
        int looked = 0;
        setZipWriteHook([&](const QString &, qint64) {
            if (looked++ > 0)
                return;
            QVERIFY(!Platform::existsNoFollow(dest));
            const QStringList parts = partsIn(tmp.path());
            QCOMPARE(parts.size(), 1);
            QVERIFY(!WriteLock(tmp.path() + "/" + parts.first()).isHeld());
        });
        const auto unhook = qScopeGuard([] { setZipWriteHook({}); });
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
        QVERIFY(looked > 0);
        QVERIFY(c.bDone);
        QCOMPARE(c.strTarget, dest);
        QVERIFY(toZip ? sameFiles(dest, c.strSource) : sameFiles(c.strSource, dest));
        QCOMPARE(partsIn(tmp.path()), QStringList());
    }

    // A run killed in the middle of a conversion: nothing stands under the
    // new name, the source is whole, and the next start removes the torn
    // temporary archive or folder, after which the conversion can be made.
    void killedConversionLeavesNoDestination_data() { directions_data(); }
    void killedConversionLeavesNoDestination()
    {
        QFETCH(bool, toZip);
        folderViewDefaults();
        const DustFixture fx;
        QVERIFY(QDir().mkpath(fx.root));
        GroupConversion c;
        c.bToZip = toZip;
        const QString dest = sourceOfSize(fx.root, toZip, &c.strSource);
        const QStringList source = TreeListing::entriesUnder(fx.root);
        DustLedger::release(); // the child takes its own journal
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            StartUp::useDustFolders();
            setZipWriteHook([](const QString &, qint64 written) {
                if (written >= (qint64(1) << 20))
                    ::raise(SIGKILL);
            });
            convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
            ::_exit(0); // never reached: the files are longer than the stop
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        QVERIFY(!Platform::existsNoFollow(dest));
        const QStringList parts = partsIn(fx.root);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(TreeListing::entriesUnder(fx.root).filter(parts.first()).isEmpty(), false);
        const auto stopUsingDust = qScopeGuard([] {
            DustLedger::release();
            Platform::setMovePartWatcher({});
        });
        StartUp::useDustFolders(); // the next start
        QCOMPARE(partsIn(fx.root), QStringList());
        QCOMPARE(TreeListing::entriesUnder(fx.root), source);

        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
        QVERIFY(c.bDone);
        QCOMPARE(c.strTarget, dest);
    }

    // A group converted in the view whose source then goes at the close
    // (CLEAR_DUST_AT_END erases what the run put into the dust): every file
    // is in the new archive or folder, or the source is still there as it
    // was, with a message that names what kept it.
    void convertedAndClosedKeepsEveryFile_data()
    {
        QTest::addColumn<bool>("fromFolder");
        QTest::addColumn<QByteArray>("odd"); // one more entry of the source
        QTest::addColumn<QString>("named");   // the entry the message names; empty: converted
        QTest::newRow("folder with dot-files and empty folders") << true << QByteArray() << QString();
        QTest::newRow("and a name not UTF-8") << true << QByteArray("s\xfe.jpg") << "gA/s\\xfe.jpg";
        QTest::newRow("and a sub-folder name not UTF-8") << true << QByteArray("sub/d\xfe/") << "gA/sub/d\\xfe";
        QTest::newRow("and a link") << true << QByteArray("l.jpg->a.jpg") << "gA/l.jpg";
        QTest::newRow("and a FIFO") << true << QByteArray("sub/pipe|") << "gA/sub/pipe";
        QTest::newRow("archive with dot-files and an empty folder") << false << QByteArray() << QString();
        QTest::newRow("and a member named outside") << false << QByteArray("../x.jpg") << "../x.jpg";
        QTest::newRow("and a member too large") << false << QByteArray("huge.bin") << "huge.bin";
        QTest::newRow("and a member name not UTF-8") << false << QByteArray("raw:\x8e\xca\x90\x5e" "1.jpg")
                                                     << "\\x8e\\xca\\x90^1.jpg";
        QTest::newRow("and two members of one name") << false << QByteArray("b.jpg") << "b.jpg";
    }
    void convertedAndClosedKeepsEveryFile()
    {
        QFETCH(bool, fromFolder);
        QFETCH(QByteArray, odd);
        QFETCH(QString, named);
        using ImageTree::png;
        folderViewDefaults();
        const DustFixture fx;
        const QString root = fx.root;
        QVERIFY(ImageTree::writeBytes(root + "/y/a.jpg", png(1)) && ImageTree::writeBytes(root + "/y/b.jpg", png(2)));
        QString source = root + "/gA";
        QByteArray oddPath;
        const auto removeOdd = qScopeGuard([&oddPath] {
            if (!oddPath.isEmpty() && ::unlink(oddPath.constData()) != 0)
                ::rmdir(oddPath.constData());
        });
        QStringList before; // every file of the source, as it must be found again
        if (fromFolder) {
            const QList<QPair<QString, QByteArray>> files{{"a.jpg", png(1)}, {"b.jpg", png(2)}, {".secret.jpg", png(3)},
                                                          {".dotdir/x.txt", "x"}, {"notes.txt", "n"}, {"sub/c.jpg", png(4)}};
            for (const auto &f : files)
                QVERIFY(ImageTree::writeBytes(source + "/" + f.first, f.second));
            QVERIFY(QDir().mkpath(source + "/empty") && QDir().mkpath(source + "/sub/.hidden empty"));
            if (!odd.isEmpty())
                QVERIFY(!(oddPath = makeEntry(source, odd)).isEmpty());
            before = TreeListing::entriesUnder(source);
        } else {
            Entries members{{"a.jpg", png(1)}, {"b.jpg", png(2)}, {".secret.jpg", png(3)}, {".d/x.txt", "x"}, {"empty/", ""}};
            if (odd == "huge.bin")
                members << ZipWriter::lying("huge.bin", QByteArray(4000, 'z'), quint64(kZipMemberMaxBytes) + 1);
            else if (odd.startsWith("raw:"))
                members << ZipWriter::rawNamed(odd.mid(4), png(5));
            else if (!odd.isEmpty())
                members << ZipWriter::Entry{QString::fromLatin1(odd), "outside"};
            source += ".zip";
            QVERIFY(ZipWriter::makeZip(source, members));
            if (named.isEmpty()) {
                // What the folder must hold: the members, unpacked elsewhere.
                QString expected = fx.dir.path() + "/expected";
                QVERIFY(QDir().mkdir(expected));
                QVERIFY(extractZip(source, &expected, false, nullptr));
                before = TreeListing::entriesUnder(expected);
            } else {
                before = TreeListing::entriesUnder(root);
            }
        }

        GroupView view;
        QVERIFY(searchAndSelect(&view, root, source));
        QSignalSpy message(&view, &Frm::sig_StatusMessage);
        const bool converted = convertSelection(&view);
        QCOMPARE(converted, named.isEmpty());
        QCOMPARE(eraseOwnDust(), QStringList()); // the close
        QCOMPARE(partsIn(root), QStringList());

        if (!converted) {
            QCOMPARE(TreeListing::entriesUnder(fromFolder ? source : root), before);
            QVERIFY(!QFileInfo::exists(fromFolder ? source + ".zip" : root + "/gA"));
            QCOMPARE(message.count(), 1);
            const QString text = message.first().at(0).toString();
            QVERIFY2(text.contains(fromFolder ? root + "/" + named : named), qPrintable(text));
            return;
        }
        QVERIFY(!Platform::existsNoFollow(source)); // gone for good
        QString now = root + "/gA";
        if (fromFolder) {
            now = fx.dir.path() + "/back";
            QVERIFY(QDir().mkdir(now));
            QVERIFY(extractZip(root + "/gA.zip", &now, false, nullptr));
        }
        QCOMPARE(TreeListing::entriesUnder(now), before);
    }

    // A file written into the folder, or a member added to the archive, or
    // one rewritten at the same size, after the check and before the source
    // goes into the dust: the source comes back as it is now (beside its
    // place when that was taken meanwhile; in the dust, kept from the close,
    // when it cannot leave it), the new form goes, the user is told that the
    // conversion was not finished, and after the close every file is on
    // disk. Both group views, both directions, the dust on the same or on
    // another file system. An unchanged source goes into the dust and is
    // erased at the close, with every file in its new form; one removed
    // meanwhile leaves the new form in its place.
    void sourceChangedAfterCheckComesBack_data()
    {
        QTest::addColumn<bool>("openCV");
        QTest::addColumn<bool>("fromFolder");
        QTest::addColumn<QString>("change");   // "", "added", "rewritten" or "removed"
        QTest::addColumn<QString>("then");     // once in the dust: "", "place taken" or "stuck"
        QTest::addColumn<bool>("across");      // the dust on another file system
        for (const bool openCV : {false, true}) {
            const char *view = openCV ? "local-feature" : "byte";
            for (const bool fromFolder : {true, false}) {
                const char *form = fromFolder ? "folder" : "archive";
                const char *added = fromFolder ? "file added" : "member added";
                QTest::addRow("%s %s unchanged", view, form) << openCV << fromFolder << "" << "" << false;
                QTest::addRow("%s %s %s", view, form, added) << openCV << fromFolder << "added" << "" << false;
                if (openCV)
                    continue;
                QTest::addRow("%s %s unchanged, dust across", view, form) << openCV << fromFolder << "" << "" << true;
                QTest::addRow("%s %s rewritten", view, form) << openCV << fromFolder << "rewritten" << "" << false;
                QTest::addRow("%s %s %s, dust across", view, form, added)
                    << openCV << fromFolder << "added" << "" << true;
                QTest::addRow("%s %s %s, place taken", view, form, added)
                    << openCV << fromFolder << "added" << "place taken" << false;
                QTest::addRow("%s %s rewritten, cannot leave the dust", view, form)
                    << openCV << fromFolder << "rewritten" << "stuck" << false;
                QTest::addRow("%s %s removed meanwhile", view, form) << openCV << fromFolder << "removed" << "" << false;
            }
        }
    }
    void sourceChangedAfterCheckComesBack()
    {
        QFETCH(bool, openCV);
        QFETCH(bool, fromFolder);
        QFETCH(QString, change);
        QFETCH(QString, then);
        QFETCH(bool, across);
        folderViewDefaults();
        const DustFixture fx;
        const QString root = fx.root;
        Entries members{{"a.png", pictureBytes(31)}, {"b.png", pictureBytes(32)}, {"notes.txt", "n"}};
        for (const auto &m : std::as_const(members))
            QVERIFY(ImageTree::writeBytes(root + "/y/" + m.name, m.data));
        QString source = root + "/gA";
        QString target = source + ".zip";
        QString reference = fx.dir.path() + "/reference"; // the source as it was checked
        if (fromFolder) {
            for (const auto &m : std::as_const(members))
                QVERIFY(ImageTree::writeBytes(source + "/" + m.name, m.data));
            QVERIFY(Platform::copyTree(source, reference));
        } else {
            target = source;
            source += ".zip";
            reference += ".zip";
            QVERIFY(ZipWriter::makeZip(source, members) && QFile::copy(source, reference));
        }
        // The change a writer makes between the check and the move.
        Entries changed = members;
        if (change == "added")
            changed << ZipWriter::Entry{"late.txt", "written late"};
        else if (change == "rewritten")
            changed[2].data = "m";
        const QString kept = then == "stuck" ? fx.dust + "/" + QFileInfo(source).fileName()
                             : then == "place taken" ? (fromFolder ? source + "(1)" : root + "/gA(1).zip")
                                                     : source;
        QStringList expected; // what the source holds after the change
        QStringList stages;
        setSourceDustHook([&](const GroupConversion &, const QString &dust) {
            stages << (dust.isEmpty() ? "checked" : "in dust");
            if (dust.isEmpty()) {
                if (change == "removed")
                    Platform::removeTree(source);
                else if (fromFolder && !change.isEmpty())
                    ImageTree::writeBytes(source + "/" + changed.last().name, changed.last().data);
                else if (!change.isEmpty())
                    ZipWriter::makeZip(source, changed);
                expected = snapshot(source);
                if (across)
                    Platform::injectRenameError(EXDEV);
                return;
            }
            if (Platform::existsNoFollow(source) || !Platform::existsNoFollow(dust))
                stages << "not moved";
            if (then == "place taken")
                ImageTree::writeBytes(fromFolder ? source + "/new.txt" : source, "newcomer");
            else if (then == "stuck")
                Platform::injectRenameError(EPERM);
        });
        int copied = 0; // blocks copied across file systems
        Platform::setCopyHook([&copied](const QString &, qint64) { ++copied; });
        const auto unhook = qScopeGuard([] {
            setSourceDustHook({});
            Platform::injectRenameError(0);
            Platform::setCopyHook({});
        });

        std::unique_ptr<ModeResultView> view;
        Data *data = nullptr;
        if (openCV) {
            auto v = std::make_unique<OpenCVGroupView>();
            data = v->histograms();
            view = std::move(v);
        } else {
            auto v = std::make_unique<GroupView>();
            data = v->binData();
            view = std::move(v);
        }
        QVERIFY(searchAndWait(view.get(), {root}));
        Node *item = data->nodeByPath(source);
        QVERIFY(item);
        selectItem(view.get(), item);
        QSignalSpy message(view.get(), &Frm::sig_StatusMessage);
        const bool converted = convertSelection(view.get());
        Platform::injectRenameError(0);
        // Nothing to move once the source is gone: the new form holds it all.
        const bool gone = change == "removed";
        QCOMPARE(stages, gone ? QStringList{"checked"} : QStringList({"checked", "in dust"}));
        QCOMPARE(copied > 0, across);
        QCOMPARE(converted, change.isEmpty() || gone);
        QCOMPARE(eraseOwnDust(), QStringList()); // the close
        QCOMPARE(partsIn(root), QStringList());
        QCOMPARE(partsIn(fx.dust), QStringList());

        if (converted) {
            QCOMPARE(message.count(), 0);
            QVERIFY(!Platform::existsNoFollow(source)); // gone for good
            QVERIFY(fromFolder ? sameFiles(target, reference) : sameFiles(reference, target));
            QVERIFY(data->nodeByPath(target));
            QVERIFY(!data->nodeByPath(source));
            return;
        }
        QVERIFY(!Platform::existsNoFollow(target));
        QCOMPARE(snapshot(kept), expected);
        if (then == "place taken") {
            QFile newcomer(fromFolder ? source + "/new.txt" : source);
            QVERIFY(newcomer.open(QIODevice::ReadOnly));
            QCOMPARE(newcomer.readAll(), QByteArray("newcomer"));
        }
        QCOMPARE(data->nodeByPath(source), item);
        QCOMPARE(message.count(), 1);
        const QString text = message.first().at(0).toString();
        QVERIFY2(text.contains("conversion not finished: " + source + " changed after its check"), qPrintable(text));
        QCOMPARE(text.contains("kept at " + kept), kept != source);
    }

    // A writer inside the source after its check (its working folder there,
    // so it follows the source into the dust): a change anywhere inside,
    // made before what arrived in the dust is looked at, brings the source
    // back; one made after it keeps the source in the dust at the close,
    // with its new bytes and off what the run erases.
    void changeInsideAfterCheckIsNeverErased_data()
    {
        QTest::addColumn<bool>("fromFolder");
        QTest::addColumn<bool>("afterLook");
        QTest::addColumn<QString>("entry"); // below the source; "" the archive itself
        QTest::addColumn<QString>("how");   // as LateChange::change takes it
        for (const bool afterLook : {false, true}) {
            const char *when = afterLook ? "after the look" : "before the look";
            const QList<QPair<QString, QString>> folderChanges{{"/sub/c.png", "rewrite"},
                                                               {"/sub/c.png", "rewrite, times kept"},
                                                               {"/sub/new.png", "add"},
                                                               {"/new.png", "add"},
                                                               {"/a.png", "remove"}};
            for (const auto &c : folderChanges)
                QTest::addRow("folder, %s %s, %s", qPrintable(c.first), qPrintable(c.second), when)
                    << true << afterLook << c.first << c.second;
            for (const char *how : {"rewrite", "rewrite, times kept", "append"})
                QTest::addRow("archive %s, %s", how, when) << false << afterLook << QString() << QString(how);
        }
    }
    void changeInsideAfterCheckIsNeverErased()
    {
        QFETCH(bool, fromFolder);
        QFETCH(bool, afterLook);
        QFETCH(QString, entry);
        QFETCH(QString, how);
        folderViewDefaults();
        const DustFixture fx;
        const QString root = fx.root;
        const Entries members{{"a.png", pictureBytes(41)}, {"b.png", pictureBytes(42)}, {"sub/c.png", pictureBytes(43)},
                              {"notes.txt", "n"}};
        for (const auto &m : members)
            QVERIFY(ImageTree::writeBytes(root + "/y/" + QFileInfo(m.name).fileName(), m.data));
        QString source = root + "/gA";
        if (fromFolder) {
            for (const auto &m : members)
                QVERIFY(ImageTree::writeBytes(source + "/" + m.name, m.data));
        } else {
            source += ".zip";
            QVERIFY(ZipWriter::makeZip(source, members));
        }
        QString dust;
        QStringList changed; // the source as the writer left it
        setSourceDustHook([&](const GroupConversion &, const QString &in) {
            if (in.isEmpty())
                return;
            dust = in;
            if (!afterLook) {
                QVERIFY(LateChange::change(dust + entry, how));
                changed = snapshot(dust);
            }
        });
        const auto unhook = qScopeGuard([] { setSourceDustHook({}); });
        GroupView view;
        QVERIFY(searchAndSelect(&view, root, source));
        QSignalSpy message(&view, &Frm::sig_StatusMessage);
        const bool converted = convertSelection(&view);
        QVERIFY(!dust.isEmpty());
        QCOMPARE(converted, afterLook);
        if (afterLook) {
            QVERIFY(LateChange::change(dust + entry, how));
            changed = snapshot(dust);
            QVERIFY(!DustLedger::ownEntries().contains(dust));
        }
        QCOMPARE(eraseOwnDust(), QStringList()); // the close
        QCOMPARE(partsIn(root), QStringList());
        if (afterLook) {
            QCOMPARE(snapshot(dust), changed); // kept, as the writer left it
            return;
        }
        QVERIFY(!Platform::existsNoFollow(dust));
        QCOMPARE(snapshot(source), changed);
        QCOMPARE(message.count(), 1);
        const QString text = message.first().at(0).toString();
        QVERIFY2(text.contains("conversion not finished: " + source + " changed after its check"), qPrintable(text));
    }

    // A record whose stamps fall in the clock tick of its look (the clock
    // made to read that tick) cannot tell a later write in the same tick:
    // such a source is compared by its bytes. The write here goes through a
    // mapped page that was dirty before the look, so no stamp shows it.
    void racyRecordIsComparedByBytes()
    {
        folderViewDefaults();
        const DustFixture fx;
        const QString root = fx.root;
        const Entries members{{"a.png", pictureBytes(51)}, {"b.png", pictureBytes(52)}, {"notes.txt", "n"}};
        const QString source = root + "/gA";
        for (const auto &m : members) {
            QVERIFY(ImageTree::writeBytes(root + "/y/" + m.name, m.data));
            QVERIFY(ImageTree::writeBytes(source + "/" + m.name, m.data));
        }
        const int fd = ::open(QFile::encodeName(source + "/notes.txt").constData(), O_RDWR);
        QVERIFY(fd >= 0);
        void *map = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        QVERIFY(map != MAP_FAILED);
        char *page = static_cast<char *>(map);
        const auto unmap = qScopeGuard([map] { ::munmap(map, 4096); });
        page[0] = 'n'; // dirty from now on, its bytes as they were
        setSourceDustHook([&](const GroupConversion &, const QString &dust) {
            if (dust.isEmpty())
                page[0] = 'm'; // after the look, before the move
        });
        Platform::setStampClock([] { return timespec{0, 0}; });
        const auto unhook = qScopeGuard([] {
            setSourceDustHook({});
            Platform::setStampClock({});
        });
        GroupView view;
        QVERIFY(searchAndSelect(&view, root, source));
        QSignalSpy message(&view, &Frm::sig_StatusMessage);
        QVERIFY(!convertSelection(&view));
        QVERIFY(!Platform::existsNoFollow(source + ".zip"));
        QCOMPARE(TestFiles::readFile(source + "/notes.txt"), QByteArray("m"));
        QCOMPARE(message.count(), 1);
        const QString text = message.first().at(0).toString();
        QVERIFY2(text.contains("conversion not finished: " + source + " changed after its check"), qPrintable(text));
    }

    // The dust on a file system too small for the source: the conversion
    // fails, the source and nothing else stays, and the message tells why
    // the source could not go, as a delete's does.
    // A converted or restored group is paired as a search pairs it: after
    // "Zip ...", after converting back and after a delete and its undo, the
    // view's pairs are those a fresh search of the same disk gives. s1 and s2 hold pictures from the middle of bigA,
    // which bigA's sample does not read: they pair with it through the
    // pictures its completion (its comparison with bigB) reads.
    void conversionPairsAsSearch()
    {
        folderViewDefaults();
        IniMng *ini = IniMng::instance();
        ini->setInt(GRP_SIM_TYPE, BOUND2);
        ini->setInt(GRP_SIM_TYPE_DEF, BOUND2);
        ini->setIntList(GRP_SIM_TYPE_LIST, {BOUND2, BOUND2, BOUND2, BOUND2, BOUND2, BOUND2});
        const DustFixture fx;
        const QString root = fx.root;
        const auto picture = [](int k) { return QByteArray("picture-") + QByteArray::number(k); };
        const auto group = [&](const QString &name, const QList<int> &pictures) {
            Files files;
            for (int k : pictures)
                files.append({QStringLiteral("p%1.jpg").arg(k, 3, 10, QLatin1Char('0')), picture(k)});
            return BinFixture::makeFolder(root, name, files);
        };
        QList<int> big, middle, other;
        for (int k = 0; k < 40; ++k)
            big << k;
        for (int k = 10; k < 25; ++k)
            middle << k;
        for (int k = 100; k < 113; ++k)
            other << k;
        const QString bigA = group("bigA", big);
        group("bigB", big);
        const QString s1 = group("s1", middle);
        group("s2", middle);
        group("t1", other + QList<int>{5, 30});
        group("t2", other + QList<int>{5, 30});
        const auto freshSearch = [&] {
            GroupView other;
            return searchAndWait(&other, {root}) ? pairsOf(&other) : QList<PathPair>();
        };

        StepGroupView view;
        QVERIFY(searchAndSelect(&view, root, bigA));
        QVERIFY(pairsOf(&view).contains(ordered(bigA, s1)));
        QCOMPARE(pairsOf(&view), freshSearch());
        QVERIFY(convertSelection(&view));
        const QString zip = bigA + ".zip";
        QVERIFY(QFileInfo(zip).isFile());
        QVERIFY(pairsOf(&view).contains(ordered(zip, s1)));
        QCOMPARE(pairsOf(&view), freshSearch());

        Node *packed = view.binData()->nodeByPath(zip);
        QVERIFY(packed);
        selectItem(&view, packed);
        QVERIFY(convertSelection(&view));
        QVERIFY(QFileInfo(bigA).isDir());
        QVERIFY(pairsOf(&view).contains(ordered(bigA, s1)));
        QCOMPARE(pairsOf(&view), freshSearch());

        // Deleted and brought back by the undo: made anew, paired again.
        QString dust;
        QVERIFY(view.deleteItemStep(bigA, dust));
        QVERIFY(!QFileInfo::exists(bigA) && QFileInfo(dust).isDir());
        QString back = bigA;
        QVERIFY(view.restoreItemStep(back, dust));
        QCOMPARE(back, bigA);
        QVERIFY(pairsOf(&view).contains(ordered(bigA, s1)));
        QCOMPARE(pairsOf(&view), freshSearch());
    }

    // A dust on a small tmpfs, or one across an injected EXDEV whose copy
    // writes fail with ENOSPC (the file-fault layer).
    void fullDustTellsWhy_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::newRow("injected ENOSPC") << true;
        QTest::newRow("small tmpfs") << false;
    }
    void fullDustTellsWhy()
    {
        QFETCH(bool, injected);
        folderViewDefaults();
        const DustFixture fx;
        const QString root = fx.root;
        std::unique_ptr<SmallTmpfs> small;
        FaultRules full;
        if (injected) {
            full.acrossFileSystems(root + "/gA").fullFor("/big.bin");
        } else {
            small = std::make_unique<SmallTmpfs>(fx.dir.path() + "/small");
            if (!small->mounted)
                QSKIP("no tmpfs can be mounted here; the injected row covers the path");
        }
        const QString dust = (injected ? fx.dir.path() : small->path) + "/dust";
        QVERIFY(prepareProgramDir(dust));
        IniMng::instance()->setString(DUST_PATH, dust);
        const QString source = root + "/gA";
        QVERIFY(ImageTree::writeBytes(source + "/a.png", pictureBytes(51)));
        QVERIFY(ImageTree::writeBytes(source + "/big.bin", QByteArray(256 * 1024, 'x')));
        QVERIFY(ImageTree::writeBytes(root + "/y/a.png", pictureBytes(51)));
        const QStringList before = TreeListing::entriesUnder(source);
        GroupView view;
        QVERIFY(searchAndSelect(&view, root, source));
        QSignalSpy message(&view, &Frm::sig_StatusMessage);
        QVERIFY(!convertSelection(&view));
        QVERIFY(!injected || full.allMet());
        QCOMPARE(TreeListing::entriesUnder(source), before);
        QVERIFY(!Platform::existsNoFollow(source + ".zip"));
        QCOMPARE(partsIn(root), QStringList());
        QCOMPARE(message.count(), 1);
        const QString text = message.first().at(0).toString();
        QVERIFY2(text.contains("the source cannot go into the dust: cannot write the copy of " + source + "/big.bin: "
                               + qt_error_string(ENOSPC)),
                 qPrintable(text));
    }

private:
    // The source of a conversion under dir, with files of a few MiB (a kill
    // after the first MiB written stops it midway): the folder g, or g.zip
    // made of it. Returns the path the conversion makes.
    static QString sourceOfSize(const QString &dir, bool toZip, QString *source)
    {
        const QString folder = BinFixture::makeFolder(dir, "g", {{"a.jpg", "A"}, {"sub/big.bin", pattern()},
                                                                 {".hidden.bin", lastByteChanged()}});
        if (toZip) {
            *source = folder;
            return dir + "/g.zip";
        }
        QString archive;
        if (!testCreate(folder, &archive) || !QDir(folder).removeRecursively())
            return QString();
        *source = archive;
        return folder;
    }
};

QTEST_MAIN(TestGroupConversion)
#include "test_groupconversion.moc"
