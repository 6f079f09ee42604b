// The edits of the byte file collection on real files: rename, delete into
// the dust folder and the restore sequence, re-filing changed items and
// removing single pairs.
#include "BinFileFixture.h"

#include "app/AuxDir.h"

#include <QtConcurrent>
#include <QtTest>

using namespace BinFixture;
using namespace BinFileFixture;

// Puts the file collection through its edits on real files and checks afterwards that the disk,
// the path and digest look-ups, the pairs and the modified flag still agree. The tests share no
// collection: init() gives them a new temporary folder with a dust path inside it, and file()
// fills that folder before makeNode() files the items. Where only the bookkeeping matters, items
// are filed under invented /p and /q paths instead. An item that deleteNode() has let go belongs
// to the test, which frees it; items still held are left to the collection.
class TestBinFileEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void renameTurnsTextAndBack();
    void renameOntoTakenName();
    void renameToOwnPath();
    void renameOntoStaleItemPathIsRefused_data();
    void renameOntoStaleItemPathIsRefused();
    void folderAtItemPathIsNotMoved();
    void failedRenameChangesNothing();
    void deleteMovesIntoDustAndRestore();
    void deleteOfVanishedFile();
    void failedDeleteChangesNothing();
    void updateNodeKeysListsPartnersOnce();
    void updateNodeKeysMarksModified_data();
    void updateNodeKeysMarksModified();
    void removeEdgeBetween();
    void removeEdgeBetweenRacesOnce();

private:
    QString file(const QString &name, const QByteArray &bytes);

    // Held by pointer so that init() can replace it; destroying a QTemporaryDir removes the folder
    // with everything in it.
    std::unique_ptr<QTemporaryDir> tmp;
    QString dust;
};

// Qt Test runs this before every test function and data row. The folder must exist first, because
// the dust path is derived from it and then handed to the settings.
void TestBinFileEdit::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    dust = tmp->filePath("dust");
    useSettings(dust);
}

// Runs after a failed test too, so files left by an early return go with the folder.
void TestBinFileEdit::cleanup()
{
    tmp.reset();
}

// The name is relative to the test's folder and may name subfolders that do not exist yet, such as
// x/ in x/a.jpg.
QString TestBinFileEdit::file(const QString &name, const QByteArray &bytes)
{
    const QString path = tmp->filePath(name);
    writeFile(path, bytes);
    return path;
}

// The second half of a pair's text tells whether the file names are equal. Renaming y/a.jpg to
// y/b.jpg turns 1:1 into 1:0, and renaming back restores 1:1. The text changes in the same Edge
// object, so e stays usable throughout.
void TestBinFileEdit::renameTurnsTextAndBack()
{
    FileProbe data;
    Node *a = data.makeNode(file("x/a.jpg", "same"));
    Node *b = data.makeNode(file("y/a.jpg", "same"));
    Edge *e = data.compareAndLink(a, b, false);
    QCOMPARE(e->baValue, QByteArray("1:1"));
    // Cleared here so that the check below sees only what the rename sets.
    data.bModified = false;

    // The "./" is there on purpose: renameNode() cleans the path and hands the name really used
    // back through its argument.
    QString to = tmp->filePath("y/./b.jpg");
    QVERIFY(data.renameNode(b, to));
    QCOMPARE(to, tmp->filePath("y/b.jpg"));
    QVERIFY(QFile::exists(to));
    QVERIFY(!QFile::exists(tmp->filePath("y/a.jpg")));
    QCOMPARE(e->baValue, QByteArray("1:0"));
    QCOMPARE(data.nodeByPath(to), b);
    QCOMPARE(data.nodeByPath(tmp->filePath("y/a.jpg")), nullptr);
    QVERIFY(data.isModified());

    QString back = tmp->filePath("y/a.jpg");
    QVERIFY(data.renameNode(b, back));
    QCOMPARE(e->baValue, QByteArray("1:1"));
    QCOMPARE(pathOf(data, b), back);
}

void TestBinFileEdit::renameOntoTakenName()
{
    FileProbe data;
    Node *a = data.makeNode(file("x/a.jpg", "same"));
    Node *b = data.makeNode(file("y/b.jpg", "same"));
    file("y/a.jpg", "other"); // takes the wanted name
    Edge *e = data.compareAndLink(a, b, false);
    QString to = tmp->filePath("y/a.jpg");
    QVERIFY(data.renameNode(b, to));
    QCOMPARE(to, tmp->filePath("y/a(1).jpg"));
    QCOMPARE(readFile(to), QByteArray("same"));
    QCOMPARE(readFile(tmp->filePath("y/a.jpg")), QByteArray("other"));
    QCOMPARE(pathOf(data, b), to);
    QCOMPARE(data.nodeByPath(to), b);
    QCOMPARE(e->baValue, QByteArray("1:0"));
}

// The item's own file counts as taking the name, so this is no empty operation: a.jpg becomes
// a(1).jpg and the path look-up follows.
void TestBinFileEdit::renameToOwnPath()
{
    FileProbe data;
    const QString path = file("x/a.jpg", "1");
    Node *a = data.makeNode(path);
    QString to = path;
    QVERIFY(data.renameNode(a, to));
    QCOMPARE(to, tmp->filePath("x/a(1).jpg"));
    QCOMPARE(data.nodeByPath(to), a);
}

void TestBinFileEdit::renameOntoStaleItemPathIsRefused_data()
{
    QTest::addColumn<bool>("viaCounter");
    QTest::newRow("wanted path") << false;
    QTest::newRow("counter name") << true;
}

void TestBinFileEdit::renameOntoStaleItemPathIsRefused()
{
    // b's file went away outside the program; the item still holds its
    // path, directly or as the counter name of a taken one.
    QFETCH(bool, viaCounter);
    FileProbe data;
    const QString pathA = file("x/a.jpg", "A");
    // In the counter row b holds w(1).jpg, the very name a rename onto a taken w.jpg would step
    // aside to.
    const QString pathB = file(viaCounter ? "x/w(1).jpg" : "x/b.jpg", "B");
    Node *a = data.makeNode(pathA);
    Node *b = data.makeNode(pathB);
    QVERIFY(QFile::rename(pathB, tmp->filePath("aside.jpg")));
    if (viaCounter)
        file("x/w.jpg", "W");
    data.bModified = false;
    // Both rows lead to pathB, which is free on disk but still held by b. Looking at the disk
    // alone would let the rename through.
    QString to = viaCounter ? tmp->filePath("x/w.jpg") : pathB;
    QVERIFY(!data.renameNode(a, to));
    QVERIFY(QFile::exists(pathA));
    QVERIFY(!QFile::exists(pathB));
    QCOMPARE(data.nodeByPath(pathA), a);
    QCOMPARE(data.nodeByPath(pathB), b);
    QVERIFY(!data.isModified());
    // b's delete finds nothing of its own to move.
    QString dustPath;
    // Had the rename gone through, a's bytes would lie at b's path and this delete would carry
    // them off into the dust.
    QVERIFY(data.deleteNode(b, dustPath));
    delete b;
    QVERIFY(QFile::exists(pathA));
    QCOMPARE(readFile(pathA), QByteArray("A"));
}

void TestBinFileEdit::folderAtItemPathIsNotMoved()
{
    // The item's file was replaced by a folder of that name outside the
    // program: neither the rename nor the delete moves that folder.
    FileProbe data;
    const QString path = file("x/a.jpg", "A");
    Node *a = data.makeNode(path);
    // The file has to go first, as a folder cannot be made under a name that a file holds. Writing
    // inner.jpg then creates the folder.
    QVERIFY(QFile::remove(path));
    writeFile(path + "/inner.jpg", "I");
    QString to = tmp->filePath("x/b.jpg");
    QVERIFY(!data.renameNode(a, to));
    QVERIFY(QFileInfo(path + "/inner.jpg").isFile());
    // A marker text: finding it unchanged afterwards shows that the delete reported no dust path,
    // although it succeeded and let the item go.
    QString dustPath = "as passed";
    QVERIFY(data.deleteNode(a, dustPath));
    delete a;
    QCOMPARE(dustPath, QString("as passed"));
    QVERIFY(QFileInfo(path + "/inner.jpg").isFile());
}

void TestBinFileEdit::failedRenameChangesNothing()
{
    FileProbe data;
    const QString path = file("x/a.jpg", "same");
    Node *a = data.makeNode(path);
    Node *b = data.makeNode(file("y/a.jpg", "same"));
    Edge *e = data.compareAndLink(a, b, false);
    data.bModified = false;
    // The target's folder does not exist and the rename does not create it, so the move on disk
    // fails. Path, look-up, pair text and modified flag must then all be as before.
    QString to = tmp->filePath("missing/folder/b.jpg");
    QVERIFY(!data.renameNode(a, to));
    QCOMPARE(to, tmp->filePath("missing/folder/b.jpg"));
    QCOMPARE(pathOf(data, a), path);
    QCOMPARE(data.nodeByPath(path), a);
    QCOMPARE(e->baValue, QByteArray("1:1"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!data.isModified());
}

void TestBinFileEdit::deleteMovesIntoDustAndRestore()
{
    FileProbe data;
    const QString pathA = file("x/a.jpg", "same");
    Node *a = data.makeNode(pathA);
    Node *b = data.makeNode(file("y/a.jpg", "same"));
    Node *c = data.makeNode(file("z/c.jpg", "same"));
    QVERIFY(data.compareAndLink(a, b, false));
    QVERIFY(data.compareAndLink(a, c, false));
    QVERIFY(data.compareAndLink(b, c, false));
    // Read now, because a is freed before the ids are compared.
    const int oldId = a->nId;

    QString dustPath;
    QVERIFY(data.deleteNode(a, dustPath));
    QCOMPARE(dustPath, dust + "/a.jpg");
    QVERIFY(QFile::exists(dustPath));
    QVERIFY(!QFile::exists(pathA));
    QVERIFY(!data.holdsNode(a, SetAll));
    QCOMPARE(data.nodeByPath(pathA), nullptr);
    // Of the three pairs, a-b and a-c go with a; only b-c is left.
    QCOMPARE(data.edgeCount(SetAll), 1);
    // The digest look-up lists the most recently filed first, so c comes before b.
    QCOMPARE(data.nodesWithKey(md5("same")), (QList<Node *>{c, b}));
    // An entry left here would keep a pointer to an item that is freed on the next line.
    QVERIFY(!data.mNEs.contains(a));
    delete a;

    // The undo: the file comes back, a new item with a new id and new pairs.
    QVERIFY(moveFile(dustPath, pathA));
    auto *r = new NodeBinFile(data.newNodeId(), pathA, AuxFile::md5(pathA), 1);
    QVERIFY(data.addNode(r, SetS));
    QList<Node *> candidates;
    data.candidateNodes(r, candidates);
    QCOMPARE(candidates.size(), 2);
    QList<int> pairIds;
    for (Node *m : candidates) {
        Node *rn = r;
        // The two items are separate allocations, for which a plain < promises no order; std::less
        // does give a total one.
        Node *lo = std::less<Node *>()(rn, m) ? rn : m;
        Node *hi = lo == rn ? m : rn;
        auto *e = new Edge(data.newEdgeId(), data.compareKeys(lo, hi), 1);
        data.addEdge(lo, hi, e);
        pairIds.append(e->nId);
    }
    QVERIFY(r->nId != oldId);
    // The first three pairs took ids 0, 1 and 2. Removing two of them frees no id, so the new
    // pairs get 3 and 4.
    QCOMPARE(pairIds, (QList<int>{3, 4}));
    QCOMPARE(data.findEdge(r, b)->baValue, QByteArray("1:1"));
    QCOMPARE(data.findEdge(c, r)->baValue, QByteArray("1:0"));

    // A second delete of a file with the same name takes a free dust name.
    QString second;
    QVERIFY(data.deleteNode(b, second));
    // The undo moved a.jpg out of the dust, so that name is free again for b. The delete of r then
    // finds it taken and gets a(1).jpg.
    QCOMPARE(second, dust + "/a.jpg");
    QVERIFY(data.deleteNode(r, second = QString()));
    QCOMPARE(second, dust + "/a(1).jpg");
    delete b;
    delete r;
}

// A file that is already gone does not block the delete: the item and its pair leave the
// collection, nothing reaches the dust and the path argument stays as passed.
void TestBinFileEdit::deleteOfVanishedFile()
{
    FileProbe data;
    const QString path = file("x/a.jpg", "same");
    Node *a = data.makeNode(path);
    Node *b = data.makeNode(file("y/a.jpg", "same"));
    QVERIFY(data.compareAndLink(a, b, false));
    QFile::remove(path);
    QString dustPath = "as passed";
    QVERIFY(data.deleteNode(a, dustPath));
    QCOMPARE(dustPath, QStringLiteral("as passed"));
    QVERIFY(!data.holdsNode(a, SetAll));
    QCOMPARE(data.edgeCount(SetAll), 0);
    QVERIFY(entries(dust).isEmpty());
    delete a;
}

void TestBinFileEdit::failedDeleteChangesNothing()
{
    // A refused dust folder (the file-system root) makes the move fail: the
    // item, its pairs and its file stay, and the caller hears of it.
    FileProbe data;
    const QString path = file("x/a.jpg", "same");
    Node *a = data.makeNode(path);
    Node *b = data.makeNode(file("y/a.jpg", "same"));
    QVERIFY(data.compareAndLink(a, b, false));
    // Overrides the dust folder from init() for this test; the next init() sets it anew.
    IniMng::instance()->setString(DUST_PATH, "/");
    data.bModified = false;
    QString dustPath = "as passed";
    QVERIFY(!data.deleteNode(a, dustPath));
    QCOMPARE(dustPath, QStringLiteral("as passed"));
    QVERIFY(data.holdsNode(a, SetS));
    QCOMPARE(data.nodeByPath(path), a);
    QCOMPARE(data.edgeCount(SetS), 1);
    QCOMPARE(data.nodesWithKey(md5("same")).size(), 2);
    QVERIFY(QFile::exists(path));
    QVERIFY(!data.isModified());
}

void TestBinFileEdit::updateNodeKeysListsPartnersOnce()
{
    FileProbe data;
    Node *n = addFile(data, "/p/n.jpg", tag(1));
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    Node *b = addFile(data, "/p/b.jpg", tag(1));
    Node *c = addFile(data, "/p/c.jpg", tag(2));
    Node *q = addFile(data, "/q/n.jpg", tag(1), SetQ);
    data.addEdge(n, a, new Edge(data.newEdgeId(), "1:0", 1));
    data.addEdge(n, q, new Edge(data.newEdgeId(), "1:1", 1));
    Edge *keep = new Edge(data.newEdgeId(), "1:0", 1);
    data.addEdge(a, b, keep);

    // n's file now holds c's bytes, and it was moved.
    data.setNodeMd5(n, tag(2));
    NodeBinFile moved;
    data.copyNode(n, &moved);
    moved.strPath = "/p/m.jpg";
    data.updateNode(n, &moved);

    QList<Node *> out;
    data.updateNodeKeys(n, out);
    // The three are a, paired with n and sharing its old digest but listed once; q, the added item
    // paired with n; and b, which had no pair with n but shares the old digest. c, which shares
    // only the new digest, is not listed.
    QCOMPARE(out.size(), 3);
    QVERIFY(out.contains(a) && out.contains(b) && out.contains(q));
    QVERIFY(!out.contains(n));
    QCOMPARE(data.edgeCount(SetAll), 1);
    QVERIFY(data.containsEdge(keep, SetS));
    // n was filed again under its new digest, later than c, so it comes first.
    QCOMPARE(data.nodesWithKey(tag(2)), (QList<Node *>{n, c}));
    QCOMPARE(data.nodesWithKey(tag(1)).size(), 3);
    QCOMPARE(data.nodeByPath("/p/m.jpg"), n);
    QCOMPARE(data.nodeByPath("/p/n.jpg"), nullptr);

    // Nothing changed since: nothing to show again.
    data.updateNodeKeys(n, out);
    // The list still held three items when passed in, so the call empties it rather than adding to
    // it.
    QVERIFY(out.isEmpty());
}

void TestBinFileEdit::updateNodeKeysMarksModified_data()
{
    // A dropped pair or a moved path entry differs from the data file until
    // it is saved again.
    QTest::addColumn<bool>("newDigest");
    QTest::addColumn<QString>("newPath");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("modified");
    QTest::newRow("unchanged") << false << "/p/n.jpg" << 1 << false;
    QTest::newRow("other digest") << true << "/p/n.jpg" << 0 << true;
    // A move alone keeps the pair, as the digest still matches, yet it counts as a modification.
    QTest::newRow("other path") << false << "/p/m.jpg" << 1 << true;
}

void TestBinFileEdit::updateNodeKeysMarksModified()
{
    QFETCH(bool, newDigest);
    QFETCH(QString, newPath);
    QFETCH(int, pairs);
    QFETCH(bool, modified);
    FileProbe data;
    Node *n = addFile(data, "/p/n.jpg", tag(1));
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    QVERIFY(data.compareAndLink(n, a, false));
    if (newDigest)
        data.setNodeMd5(n, tag(2));
    NodeBinFile moved;
    data.copyNode(n, &moved);
    moved.strPath = newPath;
    data.updateNode(n, &moved);
    // Cleared after the digest and path were set, so that only updateNodeKeys() can raise the
    // flag.
    data.bModified = false;
    QList<Node *> out;
    data.updateNodeKeys(n, out);
    QCOMPARE(data.edgeCount(SetAll), pairs);
    QCOMPARE(data.nodeByPath(newPath), n);
    QCOMPARE(data.isModified(), modified);
}

void TestBinFileEdit::removeEdgeBetween()
{
    FileProbe data;
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    Node *b = addFile(data, "/p/b.jpg", tag(1));
    Node *c = addFile(data, "/p/c.jpg", tag(1));
    Edge *ab = data.compareAndLink(a, b, false);
    Edge *bc = data.compareAndLink(b, c, false);
    bc->cLevel = 2; // raised above EDGE_LEVEL_DEF by the user
    // A pair raised above the default level is protected: the call answers false and the pair
    // stays.
    QVERIFY(!data.removeEdgeBetween(b, c));
    QVERIFY(data.containsEdge(bc, SetS));
    QVERIFY(!data.removeEdgeBetween(a, c)); // not joined
    // Sorted first so that the check below shows the removal marking the order stale.
    data.sortEdges(SetS);
    // The pair was made as a, b and is removed as b, a: the order of the two items does not
    // matter.
    QVERIFY(data.removeEdgeBetween(b, a));
    QVERIFY(!data.containsEdge(ab, SetAll));
    QVERIFY(!data.bEdgeSorted);
    QCOMPARE(data.neighbourNodes(a, SetS), QList<Node *>());
    QCOMPARE(data.edgeCount(SetAll), 1);
}

void TestBinFileEdit::removeEdgeBetweenRacesOnce()
{
    // Two threads removing the same pair: exactly one of them does it.
    for (int round = 0; round < 200; ++round) {
        FileProbe data;
        Node *a = addFile(data, "/p/a.jpg", tag(1));
        Node *b = addFile(data, "/p/b.jpg", tag(1));
        QVERIFY(data.compareAndLink(a, b, false));
        QFuture<bool> f1 = QtConcurrent::run([&] { return data.removeEdgeBetween(a, b); });
        QFuture<bool> f2 = QtConcurrent::run([&] { return data.removeEdgeBetween(b, a); });
        // Waiting for both results also keeps data, a and b alive until the threads, which hold
        // them by reference, are done.
        QCOMPARE(int(f1.result()) + int(f2.result()), 1);
        // The removed pair waits on the retired list to be freed; listed twice, it would be freed
        // twice.
        QCOMPARE(data.retiredCount(), 1);
    }
}

QTEST_GUILESS_MAIN(TestBinFileEdit)
#include "test_binfile_edit.moc"
