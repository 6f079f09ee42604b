// Every edit that moves a user's file or folder, when the move has to copy
// (another file system) and the source then cannot be removed: the edit says
// it failed, each file exists once, where it was, the collection still agrees
// with the disk, and trying again changes nothing either.
#include "BinCollectionFixture.h"
#include "BinFileFixture.h"
#include "core/ZipFixture.h"
#include "platform/FileSystem.h"

#include <QDirIterator>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <memory>

using namespace BinFixture;
using namespace BinFileFixture;

namespace {

// What a folder or group item says of itself, and whether its path finds it.
QStringList itemState(const Data &data, Node *n)
{
    // The cast is unchecked, so only items that carry a name list may be passed in. File items go
    // through fileItemState, which asks the collection for the path instead.
    const auto *item = static_cast<NodeNames *>(n);
    return QStringList{item->strPath, data.nodeByPath(item->strPath) == n ? "filed" : "lost"} + item->lFileNames;
}

QStringList fileItemState(const DataBinFile &data, Node *n)
{
    const QString path = pathOf(data, n);
    return {path, data.nodeByPath(path) == n ? "filed" : "lost"};
}

} // namespace

// Each row names one edit. removalFails turns it into two closures, one that runs the edit and one
// that reports what the collection says, and then puts all edits through the same checks. Q_OBJECT
// in a .cpp file is why the .moc file is included at the end.
class TestBinEditCrossDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void removalFails_data();
    void removalFails();

private:
    std::unique_ptr<QTemporaryDir> tmp;
};

void TestBinEditCrossDevice::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    // The dust lies below the temporary root, so filesBelow(root) also sees what an edit leaves
    // there.
    useSettings(tmp->path() + "/dust");
}

void TestBinEditCrossDevice::cleanup()
{
    // A failed check leaves the test function early, so the injected errors are reset here, where
    // they cannot leak into the next row.
    Platform::injectRenameError(0);
    Platform::injectRemoveError(0);
    tmp.reset();
}

void TestBinEditCrossDevice::removalFails_data()
{
    QTest::addColumn<QString>("edit");
    // The folder photos/set holds four files. With 2 or 3 the failure comes among the files; with
    // 4 the files are done and the removal of the folder itself fails.
    QTest::addColumn<int>("removalsBefore"); // removals that work before one fails
    QTest::newRow("folder item into the dust, part-way") << "folder delete" << 2;
    QTest::newRow("folder item into the dust, at once") << "folder delete" << 0;
    QTest::newRow("folder item renamed, part-way") << "folder rename" << 3;
    QTest::newRow("folder item renamed, last step") << "folder rename" << 4;
    QTest::newRow("zip item into the dust") << "zip delete" << 0;
    QTest::newRow("zip item renamed") << "zip rename" << 0;
    QTest::newRow("file of a folder renamed") << "file rename" << 0;
    QTest::newRow("file of a folder into the dust") << "file delete" << 0;
    QTest::newRow("file of a folder back from the dust") << "file restore" << 0;
    QTest::newRow("file moved to another folder") << "file move" << 0;
    QTest::newRow("file item renamed") << "file item rename" << 0;
    QTest::newRow("file item into the dust") << "file item delete" << 0;
}

void TestBinEditCrossDevice::removalFails()
{
    QFETCH(QString, edit);
    QFETCH(int, removalsBefore);
    const QString root = tmp->path();
    const QString set = makeFolder(root, "photos/set", {{"1.jpg", "one"}, {"2.jpg", "two"}, {"3.jpg", "three"}, {"4.jpg", "four"}});
    const QString other = makeFolder(root, "photos/other", {{"5.jpg", "five"}});
    const QString zip = root + "/photos/Z.zip";
    QVERIFY(writeZip(zip, {{"a.jpg", "A"}, {"b.jpg", "B"}}));
    FullProbe full;
    GroupProbe group;
    group.setCacheNumber(0);
    FileProbe files;

    std::function<bool()> run;
    std::function<QStringList()> state;
    // Stays null for edits of a single file in a folder: "file delete" also ends in "delete", but
    // its folder item remains in the collection and must not be freed.
    Node *item = nullptr; // the item a delete takes out of its collection, then ours
    if (edit == "folder delete" || edit == "folder rename") {
        Node *n = item = full.makeNode(set);
        QVERIFY(n);
        // The path is made anew inside the closure because the edits take it by reference and may
        // write to it. Each attempt thus asks for the same thing.
        run = [&full, n, edit, root] {
            QString to = root + "/photos/renamed";
            return edit == "folder delete" ? full.deleteNode(n, to) : full.renameNode(n, to);
        };
        state = [&full, n] { return itemState(full, n); };
    } else if (edit == "zip delete" || edit == "zip rename") {
        Node *n = item = group.makeNode(zip);
        QVERIFY(n);
        QVERIFY(!static_cast<NodeBinGroup *>(n)->bIsDir);
        run = [&group, n, edit, root] {
            QString to = root + "/photos/Y.zip";
            return edit == "zip delete" ? group.deleteNode(n, to) : group.renameNode(n, to);
        };
        state = [&group, n] { return itemState(group, n); };
    } else if (edit.startsWith("file item")) {
        Node *n = item = files.makeNode(other + "/5.jpg");
        QVERIFY(n);
        run = [&files, n, edit, other] {
            QString to = other + "/6.jpg";
            return edit == "file item delete" ? files.deleteNode(n, to) : files.renameNode(n, to);
        };
        state = [&files, n] { return fileItemState(files, n); };
    } else {
        Node *n = full.makeNode(set);
        Node *m = full.makeNode(other);
        QVERIFY(n && m);
        QString dustPath;
        // A restore needs a file in the dust, so 2.jpg is deleted first. This comes before the
        // errors are injected and before the snapshots, which therefore show it as already in the
        // dust.
        if (edit == "file restore")
            QVERIFY(full.deleteFile(n, "2.jpg", dustPath));
        run = [&full, n, m, edit, dustPath] {
            if (edit == "file rename") {
                QString to = "9.jpg";
                return full.renameFile(n, "2.jpg", to);
            }
            if (edit == "file delete") {
                QString to;
                return full.deleteFile(n, "2.jpg", to);
            }
            if (edit == "file restore") {
                QString name = "2.jpg";
                return full.restoreFile(n, dustPath, name);
            }
            QStringList to{"2.jpg"};
            return full.moveFilesBetweenNodes(n, m, {"2.jpg"}, to);
        };
        state = [&full, n, m] { return itemState(full, n) + itemState(full, m); };
    }

    const QMap<QString, QByteArray> disk = filesBelow(root);
    const QStringList listed = state();
    // EXDEV is what a rename across file systems reports, so the move has to copy and then remove.
    // It stays set for the last run, which therefore copies as well.
    Platform::injectRenameError(EXDEV);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Set again for each attempt, because the removals allowed to work are used up by the
        // attempt before.
        Platform::injectRemoveError(EPERM, removalsBefore);
        QVERIFY(!run());
        QCOMPARE(filesBelow(root), disk);
        QCOMPARE(state(), listed);
    }
    // With the source removable again the same edit goes through.
    Platform::injectRemoveError(0);
    QVERIFY(run());
    // A deleted item has left its collection: freeing it is the caller's part.
    std::unique_ptr<Node> deleted(edit.endsWith("delete") ? item : nullptr);
    // This still reads the item after a delete, which works because its owner above frees it only
    // at the end of the function.
    QVERIFY(state() != listed);
    const QMap<QString, QByteArray> after = filesBelow(root);
    // An edit may change paths but not contents. The set alone would hide a leftover copy, which
    // has the same bytes as its source, so the number of files is compared too.
    QCOMPARE(QSet<QByteArray>(after.begin(), after.end()), QSet<QByteArray>(disk.begin(), disk.end()));
    QCOMPARE(after.size(), disk.size());
}

QTEST_GUILESS_MAIN(TestBinEditCrossDevice)
#include "test_binedit_crossdevice.moc"
