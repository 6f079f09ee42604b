// The whole-item edits of the byte folder and group collections on temporary
// folders: folder and archive renames, deletes into the dust folder, and the
// drop of a group after a conversion.
#include "BinCollectionFixture.h"
#include "core/ZipFixture.h"
#include "platform/FileSystem.h"

#include <QtTest>

#include <cerrno>

using namespace BinFixture;

// Builds small folders or zip archives below a temporary directory, enters them into a collection
// probe, edits one whole item and compares the result on disk with what the collection still
// answers. QtTest runs init() before every test and every data row, so each starts from a new
// directory with its own dust path. Paths travel by reference: renameNode and deleteNode write the
// path they settled on into the argument. An item that has left its collection belongs to the
// test, which deletes it.
class TestBinEditItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Runs even when a failed check has left a test early, so an injected rename error can't spill
    // into the next one.
    void cleanup() { Platform::injectRenameError(0); }

    void renameFolderOntoTakenName();
    void deleteFolderIntoDust();
    void failedDeleteKeepsItem();
    void deleteOfMissingFolderChangesNothing();
    void zipGroupDeleteAndRename();
    void groupRenameFollowsDisk();
    void deleteNodeOnly();
    void zipGroupFileEditsChangeNothing();
    void renameOntoStaleItemPathIsRefused_data();
    void renameOntoStaleItemPathIsRefused();

private:
    std::unique_ptr<QTemporaryDir> tmp;
    QString dust;
};

void TestBinEditItems::init()
{
    // Assigning the new directory destroys the previous QTemporaryDir, which removes its tree
    // together with the dust folder inside it.
    tmp = std::make_unique<QTemporaryDir>();
    dust = tmp->path() + "/dust";
    useSettings(dust);
}

void TestBinEditItems::renameFolderOntoTakenName()
{
    const QString x = makeFolder(tmp->path(), "p/x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "q/x", {{"a.jpg", "A"}});
    makeFolder(tmp->path(), "p/w", {});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    // Both folders are named x and hold the same single file. The rename below breaks only the
    // shared name, which turns the third field from 1 to 0.
    Edge *e = data.compareAndLink(nx, ny, false);
    QCOMPARE(e->baValue, QByteArray("1:1:1"));
    // Cleared here so that the flag checked at the end can only come from the rename.
    data.clearModified();

    // The unclean path reduces to p/w, which the empty folder already occupies, so the item ends
    // up at p/w(1).
    QString newPath = tmp->path() + "/p/./w/";
    QVERIFY(data.renameNode(nx, newPath));
    QCOMPARE(newPath, tmp->path() + "/p/w(1)");
    QVERIFY(QFileInfo(newPath + "/a.jpg").isFile());
    QCOMPARE(nx->strPath, newPath);
    QCOMPARE(data.nodeByPath(newPath), nx);
    QVERIFY(!data.nodeByPath(x));
    // The link survives as the same object; its value is updated in place.
    QCOMPARE(data.findEdge(nx, ny), e);
    QCOMPARE(e->baValue, QByteArray("1:1:0"));
    QVERIFY(data.flagModified());
}

void TestBinEditItems::deleteFolderIntoDust()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}});
    QDir().mkpath(dust + "/x"); // the dust name is taken
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    data.compareAndLink(nx, ny, false);
    data.clearModified();
    QString dustPath;
    QVERIFY(data.deleteNode(nx, dustPath));
    QCOMPARE(dustPath, dust + "/x(1)");
    QVERIFY(QFileInfo(dustPath + "/a.jpg").isFile());
    QVERIFY(!QFileInfo::exists(x));
    QVERIFY(!data.holdsNode(nx, 0));
    QVERIFY(!data.nodeByPath(x));
    QCOMPARE(data.edgeCount(SetAll), 0);
    QCOMPARE(data.filings(nx), 0);
    // Both folders were filed under the key of "A"; after the delete only ny may be left there.
    QCOMPARE(data.nodesWithKey(md5("A")), QList<Node *>{ny});
    QVERIFY(data.flagModified());
    delete nx; // the caller's after the delete
}

void TestBinEditItems::failedDeleteKeepsItem()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    Edge *e = data.compareAndLink(nx, ny, false);
    // Stays in force until it is reset with 0, so it hits both the delete and the rename that
    // follow.
    Platform::injectRenameError(EIO);
    QString dustPath;
    QVERIFY(!data.deleteNode(nx, dustPath));
    QString newPath = tmp->path() + "/z";
    QVERIFY(!data.renameNode(nx, newPath));
    Platform::injectRenameError(0);
    QVERIFY(QFileInfo(x + "/a.jpg").isFile());
    // After two failed moves the item must still be held, found under its old path, linked and
    // filed exactly as before.
    QVERIFY(data.holdsNode(nx, 1));
    QCOMPARE(data.nodeByPath(x), nx);
    QCOMPARE(data.findEdge(nx, ny), e);
    QCOMPARE(data.filings(nx), 1);

    // A refused dust folder: nothing is moved anywhere.
    IniMng::instance()->setString(DUST_PATH, "/");
    // The injected error is already reset, so this refusal comes from the dust setting alone.
    QVERIFY(!data.deleteNode(nx, dustPath));
    QVERIFY(QFileInfo(x + "/a.jpg").isFile());
    QVERIFY(data.holdsNode(nx, 1));
}

void TestBinEditItems::deleteOfMissingFolderChangesNothing()
{
    FullProbe data;
    // The item is entered without creating its folder, so there is nothing on disk to move.
    NodeBinDir *n = addDir(data, tmp->path() + "/gone", {"a.jpg"}, {tag(1)});
    // A marker value: a failed delete has to leave the caller's string untouched.
    QString dustPath = "as passed";
    QVERIFY(!data.deleteNode(n, dustPath));
    QCOMPARE(dustPath, QString("as passed"));
    QVERIFY(data.holdsNode(n, 1));
    // A vanished target leaves through removeNode.
    data.removeNode(n);
    QVERIFY(!data.holdsNode(n, 0));
    QCOMPARE(data.filings(n), 0);
    delete n;
}

void TestBinEditItems::zipGroupDeleteAndRename()
{
    const QString zip = tmp->path() + "/g.zip";
    QVERIFY(writeZip(zip, {{"a.jpg", "A"}, {"b.jpg", "B"}}));
    QVERIFY(writeZip(tmp->path() + "/h.zip", {{"c.jpg", "C"}}));
    GroupProbe data;
    Node *g = data.makeNode(zip);
    QVERIFY(g);

    // h.zip exists, so a counter goes in front of the extension, giving h(1).zip.
    QString newPath = tmp->path() + "/h.zip";
    QVERIFY(data.renameNode(g, newPath));
    QCOMPARE(newPath, tmp->path() + "/h(1).zip");
    QVERIFY(QFileInfo(newPath).isFile());
    QCOMPARE(data.nodeByPath(newPath), g);

    // Occupies the dust name too. The counter is added to the whole base name and not raised:
    // h(1).zip becomes h(1)(1).zip, not h(2).zip.
    writeFile(dust + "/h(1).zip", "taken");
    QString dustPath;
    QVERIFY(data.deleteNode(g, dustPath));
    QCOMPARE(dustPath, dust + "/h(1)(1).zip");
    QVERIFY(QFileInfo(dustPath).isFile());
    QVERIFY(!QFileInfo::exists(newPath));
    QVERIFY(!data.holdsNode(g, 0));
    delete g;
}

void TestBinEditItems::groupRenameFollowsDisk()
{
    // The group was a folder; the path now holds an archive of that name.
    const QString path = tmp->path() + "/g";
    makeFolder(tmp->path(), "g", {{"a.jpg", "A"}});
    GroupProbe data;
    Node *g = data.makeNode(path);
    // Recorded while g is still a folder and out of date after the swap below, so the rename has
    // to go by what is on disk.
    QVERIFY(static_cast<NodeBinGroup *>(g)->bIsDir);
    QVERIFY(QDir(path).removeRecursively());
    QVERIFY(writeZip(path, {{"a.jpg", "A"}}));
    QString newPath = tmp->path() + "/renamed.x";
    QVERIFY(data.renameNode(g, newPath));
    QCOMPARE(newPath, tmp->path() + "/renamed.x");
    QVERIFY(QFileInfo(newPath).isFile());
}

void TestBinEditItems::deleteNodeOnly()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}});
    GroupProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    data.compareAndLink(nx, ny, false);
    QVERIFY(data.deleteNodeOnly(nx));
    QVERIFY(QFileInfo(dust + "/x/a.jpg").isFile());
    QVERIFY(!data.holdsNode(nx, 0));
    QCOMPARE(data.edgeCount(SetAll), 0);
    // Its folder is gone already: only dropped.
    QVERIFY(QDir(y).removeRecursively());
    // Succeeds without a folder, whereas deleteNode returns false for a missing one.
    QVERIFY(data.deleteNodeOnly(ny));
    QVERIFY(!data.holdsNode(ny, 0));
    delete nx;
    delete ny;
}

void TestBinEditItems::zipGroupFileEditsChangeNothing()
{
    const QString zip = tmp->path() + "/g.zip";
    QVERIFY(writeZip(zip, {{"a.jpg", "A"}, {"b.jpg", "B"}}));
    GroupProbe data;
    Node *g = data.makeNode(zip);
    const QStringList before = names(g);
    QString newName = "z.jpg";
    QVERIFY(!data.renameFile(g, "a.jpg", newName));
    QString dustPath;
    QVERIFY(!data.deleteFile(g, "a.jpg", dustPath));
    // A plain swap of the two names, so no third file stands in the way of the request.
    QStringList list{"b.jpg", "a.jpg"};
    QVERIFY(!data.renameFileList(g, {"a.jpg", "b.jpg"}, list));
    QCOMPARE(names(g), before);
    QCOMPARE(md5s(g).size(), 2);
    QVERIFY(QFileInfo(zip).isFile());
}

void TestBinEditItems::renameOntoStaleItemPathIsRefused_data()
{
    QTest::addColumn<int>("kind"); // 0 full, 1 plain, 2 group folder, 3 group archive
    QTest::addColumn<bool>("viaCounter");
    for (int kind = 0; kind < 4; ++kind) {
        // The position in this list is the kind number by which the test body picks its collection
        // class.
        const QByteArray k = QList<QByteArray>{"full", "plain", "group folder", "group archive"}.at(kind);
        QTest::newRow(k + ", wanted path") << kind << false;
        QTest::newRow(k + ", counter name") << kind << true;
    }
}

void TestBinEditItems::renameOntoStaleItemPathIsRefused()
{
    // y's folder (or archive) went away outside the program; the item still
    // holds its path. Renaming x onto that path, directly or as the counter
    // name of a taken one, is refused: otherwise y's later delete would move
    // x's folder into the dust.
    QFETCH(int, kind);
    QFETCH(bool, viaCounter);
    const bool zip = kind == 3;
    const QString ext = zip ? ".zip" : "";
    // Returns the path with the extension, so "w(1)" yields w(1).zip for archives and w(1) for
    // folders.
    auto make = [&](const QString &name, const QByteArray &bytes) {
        const QString path = tmp->path() + "/" + name + ext;
        if (zip)
            writeZip(path, {{"a.jpg", bytes}});
        else
            makeFolder(tmp->path(), name, {{"a.jpg", bytes}});
        return path;
    };
    std::unique_ptr<DataBinKeyed> data;
    if (kind == 0)
        data = std::make_unique<FullProbe>();
    else if (kind == 1)
        data = std::make_unique<PlainProbe>();
    else
        data = std::make_unique<GroupProbe>();
    const QString x = make("x", "X");
    // In the counter rows y sits at w(1), exactly the name a rename onto a taken w would arrive
    // at.
    const QString yPath = make(viaCounter ? "w(1)" : "y", "Y");
    Node *nx = data->makeNode(x);
    Node *ny = data->makeNode(yPath);
    QVERIFY(nx && ny);
    // Moved aside after both items were made: the path is now free on disk but still held by ny,
    // so a check of the disk alone would let the rename through.
    QVERIFY(QDir().rename(yPath, tmp->path() + "/aside" + ext));
    if (viaCounter)
        make("w", "W"); // an outside folder takes the wanted name

    QString newPath = viaCounter ? tmp->path() + "/w" + ext : yPath;
    QVERIFY(!data->renameNode(nx, newPath));
    // Even a refused rename reports the path it arrived at: in the counter rows w has become w(1).
    QCOMPARE(newPath, yPath);
    QVERIFY(QFileInfo::exists(x));
    QVERIFY(!QFileInfo::exists(yPath));
    QCOMPARE(data->nodeByPath(x), nx);
    QCOMPARE(data->nodeByPath(yPath), ny);
    // y's delete finds nothing of its own to move.
    QString dustPath;
    // The result is left unchecked; what counts is that x stays in place and nothing named x
    // reaches the dust.
    data->deleteNode(ny, dustPath);
    QVERIFY(QFileInfo::exists(x));
    QVERIFY(!QFileInfo::exists(dust + "/x" + ext));
    data->clearCollection();
}

// Needs no display, as it runs on a QCoreApplication. The moc include must follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBinEditItems)
#include "test_binedit_items.moc"
