// The whole-item edits of the byte folder and group collections, and the
// test's setup (TestBinEdit.h).
#include "TestBinEdit.h"
#include "BinCollectionFixture.h"
#include "core/ZipFixture.h"
#include "platform/FileSystem.h"

#include <QtTest>

#include <cerrno>

using namespace BinFixture;

void TestBinEdit::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    dust = tmp->path() + "/dust";
    useSettings(dust);
}

void TestBinEdit::cleanup()
{
    Platform::injectRenameError(0);
}

void TestBinEdit::renameFolderOntoTakenName()
{
    const QString x = makeFolder(tmp->path(), "p/x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "q/x", {{"a.jpg", "A"}});
    makeFolder(tmp->path(), "p/w", {});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    Edge *e = data.compareAndLink(nx, ny, false);
    QCOMPARE(e->baValue, QByteArray("1:1:1"));
    data.clearModified();

    QString newPath = tmp->path() + "/p/./w/";
    QVERIFY(data.renameNode(nx, newPath));
    QCOMPARE(newPath, tmp->path() + "/p/w(1)");
    QVERIFY(QFileInfo(newPath + "/a.jpg").isFile());
    QCOMPARE(nx->strPath, newPath);
    QCOMPARE(data.nodeByPath(newPath), nx);
    QVERIFY(!data.nodeByPath(x));
    QCOMPARE(data.findEdge(nx, ny), e);
    QCOMPARE(e->baValue, QByteArray("1:1:0"));
    QVERIFY(data.flagModified());
}

void TestBinEdit::deleteFolderIntoDust()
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
    QCOMPARE(data.nodesWithKey(md5("A")), QList<Node *>{ny});
    QVERIFY(data.flagModified());
    delete nx; // the caller's after the delete
}

void TestBinEdit::failedDeleteKeepsItem()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    Edge *e = data.compareAndLink(nx, ny, false);
    Platform::injectRenameError(EIO);
    QString dustPath;
    QVERIFY(!data.deleteNode(nx, dustPath));
    QString newPath = tmp->path() + "/z";
    QVERIFY(!data.renameNode(nx, newPath));
    Platform::injectRenameError(0);
    QVERIFY(QFileInfo(x + "/a.jpg").isFile());
    QVERIFY(data.holdsNode(nx, 1));
    QCOMPARE(data.nodeByPath(x), nx);
    QCOMPARE(data.findEdge(nx, ny), e);
    QCOMPARE(data.filings(nx), 1);

    // A refused dust folder: nothing is moved anywhere.
    IniMng::instance()->setString(DUST_PATH, "/");
    QVERIFY(!data.deleteNode(nx, dustPath));
    QVERIFY(QFileInfo(x + "/a.jpg").isFile());
    QVERIFY(data.holdsNode(nx, 1));
}

void TestBinEdit::deleteOfMissingFolderChangesNothing()
{
    FullProbe data;
    NodeBinDir *n = addDir(data, tmp->path() + "/gone", {"a.jpg"}, {tag(1)});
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

void TestBinEdit::zipGroupDeleteAndRename()
{
    const QString zip = tmp->path() + "/g.zip";
    QVERIFY(writeZip(zip, {{"a.jpg", "A"}, {"b.jpg", "B"}}));
    QVERIFY(writeZip(tmp->path() + "/h.zip", {{"c.jpg", "C"}}));
    GroupProbe data;
    Node *g = data.makeNode(zip);
    QVERIFY(g);

    QString newPath = tmp->path() + "/h.zip";
    QVERIFY(data.renameNode(g, newPath));
    QCOMPARE(newPath, tmp->path() + "/h(1).zip");
    QVERIFY(QFileInfo(newPath).isFile());
    QCOMPARE(data.nodeByPath(newPath), g);

    writeFile(dust + "/h(1).zip", "taken");
    QString dustPath;
    QVERIFY(data.deleteNode(g, dustPath));
    QCOMPARE(dustPath, dust + "/h(1)(1).zip");
    QVERIFY(QFileInfo(dustPath).isFile());
    QVERIFY(!QFileInfo::exists(newPath));
    QVERIFY(!data.holdsNode(g, 0));
    delete g;
}

void TestBinEdit::groupRenameFollowsDisk()
{
    // The group was a folder; the path now holds an archive of that name.
    const QString path = tmp->path() + "/g";
    makeFolder(tmp->path(), "g", {{"a.jpg", "A"}});
    GroupProbe data;
    Node *g = data.makeNode(path);
    QVERIFY(static_cast<NodeBinGroup *>(g)->bIsDir);
    QVERIFY(QDir(path).removeRecursively());
    QVERIFY(writeZip(path, {{"a.jpg", "A"}}));
    QString newPath = tmp->path() + "/renamed.x";
    QVERIFY(data.renameNode(g, newPath));
    QCOMPARE(newPath, tmp->path() + "/renamed.x");
    QVERIFY(QFileInfo(newPath).isFile());
}

void TestBinEdit::deleteNodeOnly()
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
    QVERIFY(data.deleteNodeOnly(ny));
    QVERIFY(!data.holdsNode(ny, 0));
    delete nx;
    delete ny;
}

void TestBinEdit::zipGroupFileEditsChangeNothing()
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
    QStringList list{"b.jpg", "a.jpg"};
    QVERIFY(!data.renameFileList(g, {"a.jpg", "b.jpg"}, list));
    QCOMPARE(names(g), before);
    QCOMPARE(md5s(g).size(), 2);
    QVERIFY(QFileInfo(zip).isFile());
}

void TestBinEdit::renameOntoStaleItemPathIsRefused_data()
{
    QTest::addColumn<int>("kind"); // 0 full, 1 plain, 2 group folder, 3 group archive
    QTest::addColumn<bool>("viaCounter");
    for (int kind = 0; kind < 4; ++kind) {
        const QByteArray k = QList<QByteArray>{"full", "plain", "group folder", "group archive"}.at(kind);
        QTest::newRow(k + ", wanted path") << kind << false;
        QTest::newRow(k + ", counter name") << kind << true;
    }
}

void TestBinEdit::renameOntoStaleItemPathIsRefused()
{
    // y's folder (or archive) went away outside the program; the item still
    // holds its path. Renaming x onto that path, directly or as the counter
    // name of a taken one, is refused: otherwise y's later delete would move
    // x's folder into the dust.
    QFETCH(int, kind);
    QFETCH(bool, viaCounter);
    const bool zip = kind == 3;
    const QString ext = zip ? ".zip" : "";
    auto make = [&](const QString &name, const QByteArray &bytes) {
        const QString path = tmp->path() + "/" + name + ext;
        if (zip)
            writeZip(path, {{"a.jpg", bytes}});
        else
            makeFolder(tmp->path(), name, {{"a.jpg", bytes}});
        return path;
    };
    const std::unique_ptr<DataBinKeyed> data = keyedOfKind(kind);
    const QString x = make("x", "X");
    const QString yPath = make(viaCounter ? "w(1)" : "y", "Y");
    Node *nx = data->makeNode(x);
    Node *ny = data->makeNode(yPath);
    QVERIFY(nx && ny);
    QVERIFY(QDir().rename(yPath, tmp->path() + "/aside" + ext));
    if (viaCounter)
        make("w", "W"); // an outside folder takes the wanted name

    QString newPath = viaCounter ? tmp->path() + "/w" + ext : yPath;
    QVERIFY(!data->renameNode(nx, newPath));
    QCOMPARE(newPath, yPath);
    QVERIFY(QFileInfo::exists(x));
    QVERIFY(!QFileInfo::exists(yPath));
    QCOMPARE(data->nodeByPath(x), nx);
    QCOMPARE(data->nodeByPath(yPath), ny);
    // y's delete finds nothing of its own to move.
    QString dustPath;
    data->deleteNode(ny, dustPath);
    QVERIFY(QFileInfo::exists(x));
    QVERIFY(!QFileInfo::exists(dust + "/x" + ext));
    data->clearCollection();
}

void TestBinEdit::editsOfNestedItemsAreRefused_data()
{
    QTest::addColumn<int>("kind"); // 0 full, 1 plain, 2 group, 3 group of an archive in the outer folder
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("outer"); // the edit is of the outer item
    const char *kinds[] = {"full", "plain", "group", "group, inner archive"};
    for (int kind = 0; kind < 4; ++kind) {
        for (const char *edit : {"rename", "delete", "swap"}) {
            QTest::addRow("%s, %s outer", kinds[kind], edit) << kind << QString(edit) << true;
            QTest::addRow("%s, %s inner", kinds[kind], edit) << kind << QString(edit) << false;
        }
    }
}

void TestBinEdit::editsOfNestedItemsAreRefused()
{
    // Targets {root, root/a/b} give the items a and a/b, whose folders hold
    // one another (a's list has b's files). Moving either folder would move
    // the other's files from under its path: a rename, a delete and each
    // step of a swap are refused and change neither the disk nor the items.
    // A folder beside them whose name only begins like a's ("ab") is no
    // nesting: its rename and the rename back go through, but not its
    // rename into a's folder.
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(bool, outer);
    const QString root = tmp->path() + "/root";
    const QString a = makeFolder(root, "a", {{"x.jpg", "X"}, {"y.jpg", "Y"}});
    QString b = root + "/a/b";
    if (kind == 3) {
        b += ".zip";
        QVERIFY(writeZip(b, {{"x.jpg", "X"}, {"y.jpg", "Y"}}));
    } else {
        makeFolder(a, "b", {{"x.jpg", "X"}, {"y.jpg", "Y"}});
    }
    const QString ab = makeFolder(root, "ab", {{"x.jpg", "X"}});
    const std::unique_ptr<DataBinKeyed> data = keyedOfKind(kind);
    Node *na = data->makeNode(a);
    Node *nb = data->makeNode(b);
    Node *nab = data->makeNode(ab);
    QVERIFY(na && nb && nab);
    const QMap<QString, QByteArray> before = filesBelow(tmp->path());

    Node *n = outer ? na : nb;
    const QString path = outer ? a : b;
    QString out;
    if (edit == "rename") {
        out = root + "/c";
        QVERIFY(!data->renameNode(n, out));
    } else if (edit == "delete") {
        QVERIFY(!data->deleteNode(n, out));
        QVERIFY(out.isEmpty());
    } else {
        // The swap's steps: either item aside under a temporary name, or
        // onto the name the other bears in its own folder.
        out = path + "_";
        QVERIFY(!data->renameNode(n, out));
        out = outer ? root + "/b" : a + "/a";
        QVERIFY(!data->renameNode(n, out));
    }
    QCOMPARE(filesBelow(tmp->path()), before);
    QCOMPARE(data->nodeByPath(a), na);
    QCOMPARE(data->nodeByPath(b), nb);
    QCOMPARE(data->nodeCount(SetS), 3);

    // Into a's folder it would nest (and its undo could not take it out).
    QString into = a + "/z";
    QVERIFY(!data->renameNode(nab, into));
    QCOMPARE(filesBelow(tmp->path()), before);
    QString moved = root + "/ac";
    QVERIFY(data->renameNode(nab, moved));
    QCOMPARE(moved, root + "/ac");
    QString back = ab;
    QVERIFY(data->renameNode(nab, back));
    QCOMPARE(back, ab);
    QCOMPARE(filesBelow(tmp->path()), before);
}

QTEST_GUILESS_MAIN(TestBinEdit)
