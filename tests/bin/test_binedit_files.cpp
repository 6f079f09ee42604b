// The file edits of the byte folder and group collections (TestBinEdit.h).
#include "TestBinEdit.h"
#include "BinCollectionFixture.h"
#include "FileAttrFixture.h"
#include "app/AuxDir.h"
#include "platform/FileSystem.h"

#include <QtTest>

#include <cerrno>

using namespace BinFixture;

namespace {

// Every file in the folder with its contents, names relative to it.
QMap<QString, QByteArray> tree(const QString &dir)
{
    // Keyed by relative name, so the result does not depend on the order in which the folder is
    // listed, and a whole folder can be compared in one check.
    QMap<QString, QByteArray> out;
    QStringList files;
    fileList(dir, &files, true, true);
    for (const QString &f : files)
        out.insert(QDir(dir).relativeFilePath(f), readFile(f));
    return out;
}

// Holds the injected error for one scope. The destructor clears it even when a failed check
// returns from the test early.
struct InjectRenameError
{
    explicit InjectRenameError(int e) { Platform::injectRenameError(e); }
    ~InjectRenameError() { Platform::injectRenameError(0); }
};

} // namespace

void TestBinEdit::swapThroughListRename()
{
    // Each wanted name is held by the other file of the list, so renaming one file after the other
    // cannot work directly. The file with content A also pairs x with y, whose c.jpg has the same
    // bytes.
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    const QString y = makeFolder(tmp->path(), "y", {{"c.jpg", "A"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    Edge *e = data.compareAndLink(nx, ny, false);

    QStringList newNames{"b.jpg", "a.jpg"};
    QVERIFY(data.renameFileList(nx, {"a.jpg", "b.jpg"}, newNames));
    QCOMPARE(newNames, (QStringList{"b.jpg", "a.jpg"}));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "B"}, {"b.jpg", "A"}}));
    // The list is kept sorted by name, so the names look unchanged after the swap. Only the digest
    // order shows it: a.jpg now has the digest of B and b.jpg that of A.
    QCOMPARE(names(nx), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("B"), md5("A")}));
    // One filing for each of the two digests: the swap leaves neither a doubled nor a lost entry.
    QCOMPARE(data.filings(nx), 2);
    QCOMPARE(data.findEdge(nx, ny), e); // a pure rename keeps the pair

    // The undo names the files as they are called now: b.jpg holds A and goes back to a.jpg.
    QStringList back{"a.jpg", "b.jpg"};
    QVERIFY(data.renameFileList(nx, {"b.jpg", "a.jpg"}, back));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"b.jpg", "B"}}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("A"), md5("B")}));
}

void TestBinEdit::renumberToLongestNames()
{
    // Names of 255 bytes, the longest the file system takes: the renumber
    // goes through, the digests follow their files, and the undo too.
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    // 247 characters and the 8 of "_002.jpg" make 255 bytes. A temporary name made by adding an
    // underscore, as seen in listRenameStuckSaysWhereFilesAre, would have 256 and no longer fit.
    const QString stem(247, QLatin1Char('n'));
    // The numbers run against the old order, a.jpg to _002 and b.jpg to _001, so the sorted list
    // turns round. Digests left in their old places would then belong to the wrong files, which
    // the check of md5s below would show.
    const QStringList numbered{stem + "_002.jpg", stem + "_001.jpg"};
    QCOMPARE(QFile::encodeName(numbered.first()).size(), 255);
    QStringList newNames = numbered;
    QVERIFY(data.renameFileList(nx, {"a.jpg", "b.jpg"}, newNames));
    QCOMPARE(newNames, numbered);
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{numbered.at(0), "A"}, {numbered.at(1), "B"}}));
    QCOMPARE(names(nx), (QStringList{numbered.at(1), numbered.at(0)}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("B"), md5("A")}));
    QStringList back{"a.jpg", "b.jpg"};
    QVERIFY(data.renameFileList(nx, numbered, back));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"b.jpg", "B"}}));
}

void TestBinEdit::listRenameOntoOutsideName()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"c.jpg", "C"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    // c.jpg belongs to the item but is not among the files being renamed, so its name will not
    // become free. The list rename then takes a counter name and reports it in newNames, whereas
    // renameFile refuses a taken name (see renameFileOntoTakenName).
    QStringList newNames{"c.jpg"};
    QVERIFY(data.renameFileList(nx, {"a.jpg"}, newNames));
    QCOMPARE(newNames, QStringList{"c(1).jpg"});
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"c(1).jpg", "A"}, {"c.jpg", "C"}}));
    // "c(1).jpg" sorts before "c.jpg" because the bracket comes before the dot in character order.
    QCOMPARE(names(nx), (QStringList{"c(1).jpg", "c.jpg"}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("A"), md5("C")}));
    // The undo with the reported name moves it back.
    QStringList back{"a.jpg"};
    QVERIFY(data.renameFileList(nx, newNames, back));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"c.jpg", "C"}}));
}

void TestBinEdit::listRenameBlockedMovesBack()
{
    // b.jpg is immutable: it cannot move, so a.jpg, already at its temporary
    // name, is moved back, and the call changes nothing.
    QFETCH(bool, emulated);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    BinFixture::FileAttrs attrs(emulated);
    if (!attrs.set(x + "/b.jpg", BinFixture::FileAttrs::Immutable))
        QSKIP("the immutable flag cannot be set here; the emulated row covers the path");
    FullProbe data;
    // The item is built by hand with its digests and added to set 1. The modified flag is then
    // cleared, so that the check at the end sees the effect of the rename alone.
    auto *nx = new NodeBinDir(data.newNodeId(), x, {"a.jpg", "b.jpg"}, {md5("A"), md5("B")}, 1);
    data.addNode(nx, 1);
    data.clearModified();
    QStringList newNames{"b.jpg", "a.jpg"};
    QVERIFY(!data.renameFileList(nx, {"a.jpg", "b.jpg"}, newNames));
    // On failure the list is rewritten from the wanted names to the names the files bear now,
    // which after a full way back are the old ones.
    QCOMPARE(newNames, (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"b.jpg", "B"}}));
    QCOMPARE(names(nx), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("A"), md5("B")}));
    QVERIFY(!data.flagModified());
}

void TestBinEdit::listRenameStuckSaysWhereFilesAre()
{
    // s/ takes new entries but lets none be renamed or removed: b.jpg gets
    // in under its temporary name and can go neither on nor back; a.jpg goes
    // back. The new names and the lists say where each file is.
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    QFETCH(bool, emulated);
    QDir().mkpath(x + "/s");
    FileAttrs attrs(emulated);
    if (!attrs.set(x + "/s", FileAttrs::AppendOnly))
        QSKIP("the append-only flag cannot be set here; the emulated row covers the path");
    FullProbe data;
    Node *nx = data.makeNode(x);
    // a.jpg wants the name b.jpg, so b.jpg has to leave it first, and b.jpg wants to go into s/.
    QStringList newNames{"b.jpg", "s/b.jpg"};
    QVERIFY(!data.renameFileList(nx, {"a.jpg", "b.jpg"}, newNames));
    // The call fails and yet the item has changed. A caller must take the file names from this
    // list and not assume that false means nothing moved. The trailing underscore is the temporary
    // name b.jpg is stuck under.
    QCOMPARE(newNames, (QStringList{"a.jpg", "s/b.jpg_"}));
    // The flag has to go before the end of the test, or the temporary folder could not be removed.
    attrs.clearAll();
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"s/b.jpg_", "B"}}));
    QCOMPARE(names(nx), (QStringList{"a.jpg", "s/b.jpg_"}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("A"), md5("B")}));
}

void TestBinEdit::moveBetweenFoldersAllOrNothing_data()
{
    QTest::addColumn<bool>("targetAppendOnly");
    QTest::addColumn<bool>("emulated");
    // The emulated rows exercise the same paths on systems where the real file flags cannot be set
    // and the other rows are skipped.
    for (bool emulated : {false, true}) {
        const char *how = emulated ? ", emulated" : "";
        QTest::addRow("first file moved back%s", how) << false << emulated;
        QTest::addRow("first file cannot come back%s", how) << true << emulated;
    }
}

void TestBinEdit::moveBetweenFoldersAllOrNothing()
{
    QFETCH(bool, targetAppendOnly);
    QFETCH(bool, emulated);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    const QString y = makeFolder(tmp->path(), "y", {{"c.jpg", "C"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    data.clearModified();
    FileAttrs attrs(emulated);
    // The immutable b.jpg is second in the list, so the move fails after a.jpg has already gone
    // over. An append-only y accepts a.jpg but will not let it out again; that flag is tried only
    // in the rows that ask for it.
    if (!attrs.set(x + "/b.jpg", FileAttrs::Immutable)
        || (targetAppendOnly && !attrs.set(y, FileAttrs::AppendOnly)))
        QSKIP("file flags cannot be set here; the emulated rows cover the path");
    QStringList targets{"a.jpg", "b.jpg"};
    QVERIFY(!data.moveFilesBetweenNodes(nx, ny, {"a.jpg", "b.jpg"}, targets));
    attrs.clearAll();
    if (!targetAppendOnly) {
        // An empty target means that the file did not move. With a.jpg brought back both are
        // empty, and the collection does not even count as modified.
        QCOMPARE(targets, (QStringList{QString(), QString()}));
        QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"b.jpg", "B"}}));
        QCOMPARE(tree(y), (QMap<QString, QByteArray>{{"c.jpg", "C"}}));
        QCOMPARE(names(nx), (QStringList{"a.jpg", "b.jpg"}));
        QCOMPARE(names(ny), QStringList{"c.jpg"});
        QVERIFY(!data.flagModified());
    } else {
        // a.jpg could not come back, so its target keeps the name it has in y. The call still
        // returns false, and both items follow the disk: x lists b.jpg alone and y has gained
        // a.jpg.
        QCOMPARE(targets, (QStringList{"a.jpg", QString()}));
        QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"b.jpg", "B"}}));
        QCOMPARE(tree(y), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"c.jpg", "C"}}));
        QCOMPARE(names(nx), QStringList{"b.jpg"});
        QCOMPARE(names(ny), (QStringList{"a.jpg", "c.jpg"}));
        QCOMPARE(md5s(ny), (QList<QByteArray>{md5("A"), md5("C")}));
        // The digest is filed under the item that now has the file, and under x no longer. A
        // filing left behind would make x a match for content it does not hold.
        QCOMPARE(data.filings(md5("A"), ny), 1);
        QCOMPARE(data.filings(md5("A"), nx), 0);
    }
}

void TestBinEdit::renameOntoListedNameTakesMovedDigest_data()
{
    QTest::addColumn<bool>("asList");
    QTest::newRow("renameFile") << false;
    QTest::newRow("renameFileList") << true;
}

void TestBinEdit::renameOntoListedNameTakesMovedDigest()
{
    // The item still lists z.jpg, whose file went away outside the program;
    // a.jpg renamed onto that name brings its own digest.
    QFETCH(bool, asList);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"z.jpg", "Z"}});
    FullProbe data;
    // Built by hand so that it lists z.jpg with the digest of Z although no such file is on disk.
    // The name is therefore free for the rename but already present in the item's list.
    auto *nx = new NodeBinDir(data.newNodeId(), x, {"a.jpg", "z.jpg"}, {md5("A"), md5("Z")}, 1);
    data.addNode(nx, 1);
    Node *ny = data.makeNode(y);
    if (asList) {
        QStringList newNames{"z.jpg"};
        QVERIFY(data.renameFileList(nx, {"a.jpg"}, newNames));
        QCOMPARE(newNames, QStringList{"z.jpg"});
    } else {
        QString newName = "z.jpg";
        QVERIFY(data.renameFile(nx, "a.jpg", newName));
    }
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"z.jpg", "A"}}));
    // The two entries become one. Were the old z.jpg entry kept, the name would be listed twice or
    // the file would carry the digest of Z while holding A.
    QCOMPARE(names(nx), QStringList{"z.jpg"});
    QCOMPARE(md5s(nx), QList<QByteArray>{md5("A")});
    // The index must agree with the item's own list: a filing left under Z would still bring x and
    // y together.
    QCOMPARE(data.mFN.keysOf(nx), QList<QByteArray>{md5("A")});
    QVERIFY(!data.findEdge(nx, ny)); // no longer shares Z with y
}

void TestBinEdit::subFolderNamesAreRefused_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *e : {"renameFile", "renameFileList", "moveFilesBetweenNodes", "deleteFile", "restoreFile"})
        QTest::newRow(e) << QString(e);
}

void TestBinEdit::subFolderNamesAreRefused()
{
    // A name the item lists (from a data file, or a file replaced by a
    // folder outside the program) that is a sub-folder on disk.
    QFETCH(QString, edit);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"sub.jpg/s.jpg", "S"}});
    const QString y = makeFolder(tmp->path(), "y", {{"c.jpg", "C"}});
    // Used by the restoreFile row: here the thing in the dust that bears a file's name is itself a
    // folder.
    makeFolder(dust, "d.jpg", {{"inner.jpg", "D"}});
    FullProbe data;
    // Built by hand, because the item has to list sub.jpg as a file while the disk has a folder of
    // that name.
    auto *nx = new NodeBinDir(data.newNodeId(), x, {"a.jpg", "sub.jpg"}, {md5("A"), md5("S")}, 1);
    data.addNode(nx, 1);
    Node *ny = data.makeNode(y);
    const QMap<QString, QByteArray> before = tree(x);
    // Starts as true, so the check for a refusal can pass only if the chosen edit really returned
    // false.
    bool done = true;
    if (edit == "renameFile") {
        QString newName = "t.jpg";
        done = data.renameFile(nx, "sub.jpg", newName);
    } else if (edit == "renameFileList") {
        QStringList newNames{"t.jpg"};
        done = data.renameFileList(nx, {"sub.jpg"}, newNames);
    } else if (edit == "moveFilesBetweenNodes") {
        QStringList targets{"t.jpg"};
        done = data.moveFilesBetweenNodes(nx, ny, {"sub.jpg"}, targets);
    } else if (edit == "deleteFile") {
        QString dustPath = "as passed";
        done = data.deleteFile(nx, "sub.jpg", dustPath);
        // A refused delete leaves the caller's path as it was, so the caller cannot take it for a
        // place in the dust.
        QCOMPARE(dustPath, QString("as passed"));
    } else {
        QString name = "d.jpg";
        done = data.restoreFile(nx, dust + "/d.jpg", name);
        QVERIFY(QFileInfo(dust + "/d.jpg/inner.jpg").isFile());
    }
    QVERIFY(!done);
    QCOMPARE(tree(x), before);
    QCOMPARE(tree(y), (QMap<QString, QByteArray>{{"c.jpg", "C"}}));
    QCOMPARE(names(nx), (QStringList{"a.jpg", "sub.jpg"}));
    QCOMPARE(names(ny), QStringList{"c.jpg"});
}

void TestBinEdit::renameFile()
{
    const QString x = makeFolder(tmp->path(), "p/x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "q/x", {{"a.jpg", "A"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    Edge *e = data.compareAndLink(nx, ny, false);
    // Both folders are called x and both files a.jpg, which gives the value the rename has to
    // change below.
    QCOMPARE(e->baValue, QByteArray("1:1:1"));
    data.clearModified();
    QString newName = "z.jpg";
    QVERIFY(data.renameFile(nx, "a.jpg", newName));
    QCOMPARE(newName, QString("z.jpg"));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"z.jpg", "A"}}));
    QCOMPARE(names(nx), QStringList{"z.jpg"});
    QCOMPARE(data.filings(md5("A"), nx), 1);
    // The pair is the same object as before, since the content is still shared. Its value is
    // worked out again, because the file names no longer agree.
    QCOMPARE(data.findEdge(nx, ny), e);
    QCOMPARE(e->baValue, QByteArray("1:0..100"));
    QVERIFY(data.flagModified());
}

void TestBinEdit::renameFileOntoTakenName()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    // A single rename does not look for a free counter name. It fails, and newName still holds
    // what was asked for.
    QString newName = "b.jpg";
    QVERIFY(!data.renameFile(nx, "a.jpg", newName));
    QCOMPARE(newName, QString("b.jpg"));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"b.jpg", "B"}}));
    QCOMPARE(names(nx), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("A"), md5("B")}));
}

void TestBinEdit::deleteThenRestore_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("restoredAs");
    for (int kind = 0; kind < 3; ++kind) {
        const char *k = kindName(kind);
        QTest::newRow(QByteArray(k) + " file") << kind << "a.jpg" << "a(1).jpg";
        QTest::newRow(QByteArray(k) + " file in a sub-folder") << kind << "sub/s.jpg" << "sub/s(1).jpg";
    }
}

void TestBinEdit::deleteThenRestore()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, restoredAs);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"m.jpg", "M"}, {"sub/s.jpg", "S"}});
    // The dust has no sub-folders for deleted files: sub/s.jpg is wanted there as s.jpg, so the
    // file put in its way is named by the last part alone.
    writeFile(dust + "/" + QFileInfo(name).fileName(), "earlier"); // the dust name is taken
    std::unique_ptr<DataBinKeyed> data = keyedOfKind(kind);
    Node *nx = data->makeNode(x);
    QVERIFY(nx);
    // Read before the delete, to tell the user's file from the "earlier" one in the dust and the
    // "new" one put in its place later.
    const QByteArray content = readFile(x + "/" + name);

    QString dustPath = "unset";
    QVERIFY(data->deleteFile(nx, name, dustPath));
    const QFileInfo fi(name);
    // The counter goes before the suffix. For sub/s.jpg this gives s(1).jpg directly in the dust
    // folder.
    QCOMPARE(dustPath, dust + "/" + fi.completeBaseName() + "(1)." + fi.suffix());
    QCOMPARE(readFile(dustPath), content);
    QVERIFY(!QFile::exists(x + "/" + name));
    QVERIFY(!names(nx).contains(name));

    // A new file of that name appeared meanwhile: the file comes back
    // beside it under a free name.
    writeFile(x + "/" + name, "new");
    QString restored = name;
    QVERIFY(data->restoreFile(nx, dustPath, restored));
    // The name comes back relative to the item's folder: sub/s.jpg returns as sub/s(1).jpg, in its
    // own sub-folder.
    QCOMPARE(restored, restoredAs);
    QCOMPARE(readFile(x + "/" + restoredAs), content);
    QVERIFY(!QFile::exists(dustPath));
    QVERIFY(names(nx).contains(restoredAs));
    // The restored name must be inserted at its sorted place, not appended.
    QStringList sorted = names(nx);
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names(nx), sorted);
    if (kind == 0) {
        // A full item has one digest for each name at the same index, so the digest is looked up
        // by the position of the name.
        const qsizetype at = names(nx).indexOf(restoredAs);
        QCOMPARE(md5s(nx).at(at), md5(content));
        QCOMPARE(md5s(nx).size(), names(nx).size());
    }
    data->clearCollection();
}

void TestBinEdit::deleteUnlistedName()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.txt", "T"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    QString dustPath = "as passed";
    // b.txt lies in the folder but not in the item's list. A delete goes by the list, so a file
    // the item does not know cannot be moved through it.
    QVERIFY(!data.deleteFile(nx, "b.txt", dustPath));
    QCOMPARE(dustPath, QString("as passed"));
    QVERIFY(QFile::exists(x + "/b.txt"));
}

void TestBinEdit::deleteLastFileDropsPairs()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    QVERIFY(data.compareAndLink(nx, ny, false));
    // Marked as sorted so that the last check can show that dropping the pair clears the flag.
    data.markSorted();
    QString dustPath;
    QVERIFY(data.deleteFile(nx, "a.jpg", dustPath));
    QVERIFY(data.holdsNode(nx, 1)); // the item stays, empty
    QVERIFY(names(nx).isEmpty());
    QVERIFY(md5s(nx).isEmpty());
    QCOMPARE(data.filings(nx), 0);
    QCOMPARE(data.edgeCount(SetAll), 0);
    QVERIFY(!data.flagSorted());
}

void TestBinEdit::namesOutsideTheFolderAreRefused()
{
    // Names as a damaged or hostile data file may carry them.
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    writeFile(tmp->path() + "/outside.jpg", "O");
    FullProbe data;
    // The list is written by hand to hold a name that leads out of the folder. That file exists,
    // so the delete is refused because of its name and not because nothing is there.
    auto *nx = new NodeBinDir(data.newNodeId(), x, {"../outside.jpg", "a.jpg"}, {md5("O"), md5("A")}, 1);
    data.addNode(nx, 1);
    QString dustPath;
    QVERIFY(!data.deleteFile(nx, "../outside.jpg", dustPath));
    QVERIFY(QFile::exists(tmp->path() + "/outside.jpg"));
    QString newName = "../moved.jpg";
    QVERIFY(!data.renameFile(nx, "a.jpg", newName));
    QString absolute = "/tmp/x.jpg";
    QVERIFY(!data.renameFile(nx, "a.jpg", absolute));
    QStringList list{"../b.jpg"};
    QVERIFY(!data.renameFileList(nx, {"a.jpg"}, list));
    // The first part leads into the folder and hides the climb: sub/.. is x again, and the second
    // .. is the folder above it. Looking only at the start of the name would let this through.
    QString restoreName = "sub/../../r.jpg";
    writeFile(dust + "/r.jpg", "R");
    QVERIFY(!data.restoreFile(nx, dust + "/r.jpg", restoreName));
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}}));
    QVERIFY(QFile::exists(dust + "/r.jpg"));
}

void TestBinEdit::failedMovesChangeNothing()
{
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    Edge *e = data.compareAndLink(nx, ny, false);
    data.clearModified();
    // EIO is a plain failure, unlike EXDEV, which makes a move copy instead. The guard comes after
    // the set-up and lasts to the end of the test, so each edit below meets the error.
    const InjectRenameError failing(EIO);

    QString dustPath;
    QVERIFY(!data.deleteFile(nx, "a.jpg", dustPath));
    QString newName = "z.jpg";
    QVERIFY(!data.renameFile(nx, "a.jpg", newName));
    QStringList newNames{"b.jpg", "a.jpg"};
    QVERIFY(!data.renameFileList(nx, {"a.jpg", "b.jpg"}, newNames));
    QCOMPARE(newNames, (QStringList{"a.jpg", "b.jpg"})); // what each file is called now
    QStringList targets{"a.jpg"};
    QVERIFY(!data.moveFilesBetweenNodes(nx, ny, {"b.jpg"}, targets));
    // The target asked for is replaced by an empty string, which tells the caller that b.jpg
    // stayed where it was.
    QCOMPARE(targets, QStringList{QString()});
    writeFile(dust + "/r.jpg", "R");
    QString restored = "r.jpg";
    QVERIFY(!data.restoreFile(nx, dust + "/r.jpg", restored));

    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"a.jpg", "A"}, {"b.jpg", "B"}}));
    QCOMPARE(names(nx), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(names(ny), QStringList{"a.jpg"});
    QCOMPARE(data.findEdge(nx, ny), e);
    // Five edits were tried and none may mark the collection as modified, since neither the disk
    // nor an item changed.
    QVERIFY(!data.flagModified());
}

void TestBinEdit::restoreMakesNewPair_data()
{
    QTest::addColumn<int>("setX");
    QTest::addColumn<int>("setY");
    // An item can be in set 1 or in set 2. Two items of set 1 pair in set 1, an item of each pairs
    // in set 2, and two items of set 2 are not paired at all.
    QTest::addColumn<int>("pairSet"); // 0: no pair
    QTest::newRow("both own") << 1 << 1 << 1;
    QTest::newRow("partner added") << 1 << 2 << 2;
    QTest::newRow("both added") << 2 << 2 << 0;
}

void TestBinEdit::restoreMakesNewPair()
{
    QFETCH(int, setX);
    QFETCH(int, setY);
    QFETCH(int, pairSet);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}});
    const QString y = makeFolder(tmp->path(), "y", {{"q.jpg", "Q"}});
    FullProbe data;
    auto *nx = new NodeBinDir(data.newNodeId(), x, {"a.jpg"}, {md5("A")}, 1);
    auto *ny = new NodeBinDir(data.newNodeId(), y, {"q.jpg"}, {md5("Q")}, 1);
    data.addNode(nx, setX);
    data.addNode(ny, setY);
    // Both flags are put into the state the restore has to change, so the checks below see its
    // effect and not that of adding the items.
    data.markSorted();
    data.clearModified();
    writeFile(dust + "/q.jpg", "Q");
    QString name = "q.jpg";
    // The restored file brings Q into x. That is the content y already has, so the restore itself
    // must find the partner and make the pair.
    QVERIFY(data.restoreFile(nx, dust + "/q.jpg", name));
    QCOMPARE(data.edgeCount(SetS), pairSet == 1 ? 1 : 0);
    QCOMPARE(data.edgeCount(SetQ), pairSet == 2 ? 1 : 0);
    if (pairSet) {
        const QList<Edge *> pairs = data.edgeList(SetAll);
        QCOMPARE(pairs.first()->baValue, QByteArray("0:1..100"));
        QVERIFY(!data.flagSorted()); // the new pair is outside the kind runs
    }
    QVERIFY(data.flagModified());
    // Relinking again adds no second pair.
    QString other = "q.jpg";
    writeFile(dust + "/q.jpg", "Q");
    // q.jpg now exists in x, so this copy needs another name and x holds Q twice. The pair made
    // before must be found again instead of being added a second time.
    QVERIFY(data.restoreFile(nx, dust + "/q.jpg", other));
    QCOMPARE(data.edgeCount(SetAll), pairSet ? 1 : 0);
}

void TestBinEdit::moveBetweenFolders()
{
    const QString x = makeFolder(tmp->path(), "x", {{"k.jpg", "K"}, {"x.jpg", "XX"}});
    // z.jpg has the same bytes as k.jpg in x, so the two folders share content whichever of them
    // holds the moved file.
    const QString y = makeFolder(tmp->path(), "y", {{"x.jpg", "YY"}, {"z.jpg", "K"}});
    FullProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    QStringList targets{"x.jpg"};
    QVERIFY(data.moveFilesBetweenNodes(nx, ny, {"x.jpg"}, targets));
    // y has an x.jpg of its own, so the file arrives under a counter name and the list reports it.
    QCOMPARE(targets, QStringList{"x(1).jpg"});
    QCOMPARE(tree(y), (QMap<QString, QByteArray>{{"x(1).jpg", "XX"}, {"x.jpg", "YY"}, {"z.jpg", "K"}}));
    QCOMPARE(names(ny), (QStringList{"x(1).jpg", "x.jpg", "z.jpg"}));
    // Digests stand in the order of the names: the newcomer sorts first and its digest must be
    // first too.
    QCOMPARE(md5s(ny), (QList<QByteArray>{md5("XX"), md5("YY"), md5("K")}));
    QCOMPARE(names(nx), QStringList{"k.jpg"});
    QCOMPARE(data.filings(md5("XX"), ny), 1);
    QCOMPARE(data.filings(md5("XX"), nx), 0);
    QVERIFY(data.findEdge(nx, ny)); // they share K

    QStringList back{"x.jpg"};
    // The undo passes the reported names as its source. x.jpg is free in x again, so the file gets
    // its old name without a counter.
    QVERIFY(data.moveFilesBetweenNodes(ny, nx, targets, back));
    QCOMPARE(back, QStringList{"x.jpg"});
    QCOMPARE(tree(x), (QMap<QString, QByteArray>{{"k.jpg", "K"}, {"x.jpg", "XX"}}));
    QCOMPARE(md5s(nx), (QList<QByteArray>{md5("K"), md5("XX")}));
}

void TestBinEdit::plainItemFollowsFirstFile()
{
    // A plain-check item holds the first file's digest only; deleting that
    // file gives it the digest of the new first file and re-files it.
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    const QString y = makeFolder(tmp->path(), "y", {{"b.jpg", "B"}});
    PlainProbe data;
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    QCOMPARE(md5s(nx), QList<QByteArray>{md5("A")});
    QString dustPath;
    QVERIFY(data.deleteFile(nx, "a.jpg", dustPath));
    QCOMPARE(md5s(nx), QList<QByteArray>{md5("B")});
    // Filed under B alone: the entry for A must go along with the file, or x would still be found
    // by content it has lost.
    QCOMPARE(data.mFN.keysOf(nx), QList<QByteArray>{md5("B")});
    // No compareAndLink is called in this test. Once both items hold the digest of B, the delete
    // makes the pair itself.
    Edge *e = data.findEdge(nx, ny);
    QVERIFY(e);
    QCOMPARE(e->baValue, QByteArray("1:1:0"));
}

void TestBinEdit::digestsReadOutsideLock_data()
{
    // x holds a.jpg and b.jpg; n.jpg is put beside them outside the
    // program. Each edit reads the digests it needs (of a file it brings
    // in, or the item's anew) with the collection's lock free; with
    // "changed" the item's level is raised during the first read, and the
    // edit goes into the item as it is then.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changed");
    for (int kind = 0; kind < 3; ++kind) {
        const char *k = kindName(kind);
        for (const char *edit : {"rename", "list rename", "delete", "restore", "move"}) {
            for (bool changed : {false, true}) {
                QTest::newRow(qPrintable(QString("%1: %2%3").arg(k, edit, changed ? ", changed meanwhile" : "")))
                    << kind << QString(edit) << changed;
            }
        }
    }
}

void TestBinEdit::digestsReadOutsideLock()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    const QString y = makeFolder(tmp->path(), "y", {{"c.jpg", "C"}});
    std::unique_ptr<DataBinKeyed> coll = keyedOfKind(kind);
    // Which probe it is decides where the read counter sits. When neither cast succeeds the
    // collection is of the remaining kind, and only then is the unchecked cast to GroupProbe
    // valid.
    auto *full = dynamic_cast<FullProbe *>(coll.get());
    auto *plain = dynamic_cast<PlainProbe *>(coll.get());
    LockedReads &probe = full ? full->digestReads : plain ? plain->digestReads
                                                          : static_cast<GroupProbe &>(*coll).digestReads;
    int &reads = probe.reads;
    std::function<void()> &onRead = probe.onRead;
    Node *nx = coll->makeNode(x);
    Node *ny = coll->makeNode(y);
    QVERIFY(nx && ny);
    // Written after makeNode, so x lists only a.jpg and b.jpg and has no digest for n.jpg. An edit
    // that brings it in has to read it.
    QVERIFY(writeFile(x + "/n.jpg", "N"));
    QString dustPath;
    // For a restore, b.jpg first goes to the dust, and n.jpg is taken away so that x ends up with
    // just a.jpg and b.jpg.
    if (edit == "restore") {
        QVERIFY(coll->deleteFile(nx, "b.jpg", dustPath));
        QVERIFY(QFile::remove(x + "/n.jpg"));
    }
    {
        // Whole from here where the kind can store it: the reads seen below
        // are the edit's own.
        const DataModeBase::CompletionHold whole(*coll, {nx, ny});
    }
    const quint8 level = nx->cLevel;
    if (changed) {
        // Stands in for a change from elsewhere: a copy of the item with a higher level is written
        // back while the edit is reading. The hook removes itself first, so this happens once.
        onRead = [&] {
            onRead = nullptr;
            const std::unique_ptr<Node> raised(coll->newNode());
            coll->copyNode(nx, raised.get());
            raised->cLevel = quint8(level + 2);
            coll->updateNode(nx, raised.get());
        };
    }
    // Reset only now, because making the items, the delete before a restore and the completion
    // above may read digests too.
    reads = probe.underLock = 0;
    QStringList expected;
    if (edit == "rename") {
        QString name = "m.jpg";
        QVERIFY(coll->renameFile(nx, "n.jpg", name));
        expected = QStringList{"a.jpg", "b.jpg", "m.jpg"};
    } else if (edit == "list rename") {
        // n.jpg becomes m.jpg and b.jpg becomes c.jpg, so one rename brings in an unlisted file
        // and the other moves a listed one: a, b and n turn into a, c and m.
        QStringList news{"m.jpg", "c.jpg"};
        QVERIFY(coll->renameFileList(nx, {"n.jpg", "b.jpg"}, news));
        expected = QStringList{"a.jpg", "c.jpg", "m.jpg"};
    } else if (edit == "delete") {
        QVERIFY(coll->deleteFile(nx, "a.jpg", dustPath));
        expected = QStringList{"b.jpg"};
    } else if (edit == "restore") {
        QString name = "b.jpg";
        QVERIFY(coll->restoreFile(nx, dustPath, name));
        expected = QStringList{"a.jpg", "b.jpg"};
    } else {
        QStringList targets{"c.jpg"};
        QVERIFY(coll->moveFilesBetweenNodes(ny, nx, {"c.jpg"}, targets));
        expected = QStringList{"a.jpg", "b.jpg", "c.jpg"};
    }
    onRead = nullptr;
    QCOMPARE(probe.underLock, 0);
    QCOMPARE(names(nx), expected);
    // The raised level must survive the edit. An edit that wrote back a copy taken before the read
    // would reset it. Without a read the hook did not run, and the level is the old one.
    QCOMPARE(int(nx->cLevel), changed && reads > 0 ? level + 2 : level);
    if (kind == 0) {
        // Full items need a read for a renamed-in or restored file. A delete and a move can do
        // without, since the digests are already held by the items.
        QVERIFY(reads > 0 || edit == "delete" || edit == "move");
        QList<QByteArray> digests;
        for (const QString &name : expected)
            digests.append(md5(readFile(x + "/" + name)));
        QCOMPARE(md5s(nx), digests);
    } else if (kind == 1) {
        // A plain item is checked for the digest of its first file alone. value(0) yields an empty
        // digest for an empty list, so the check fails instead of reading past the end.
        QCOMPARE(md5s(nx).value(0), md5(readFile(x + "/" + expected.first())));
    }
    coll->clearCollection();
}

void TestBinEdit::itemTakenOutWhileReading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    for (int kind = 0; kind < 3; ++kind) {
        const char *k = kindName(kind);
        // Delete and move are left out: they may need no read, and then the hook that takes the
        // item out would not run.
        for (const char *edit : {"rename", "list rename", "restore"})
            QTest::newRow(qPrintable(QString("%1: %2").arg(k, edit))) << kind << QString(edit);
    }
}

// While an edit reads the digests it needs with the lock free, a recheck
// takes the item out (its folder looked gone): the edit writes nothing
// back, so the item is filed under no digest and in no pair.
void TestBinEdit::itemTakenOutWhileReading()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    const QString x = makeFolder(tmp->path(), "x", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    const QString y = makeFolder(tmp->path(), "y", {{"a.jpg", "A"}, {"b.jpg", "B"}});
    std::unique_ptr<DataBinKeyed> coll = keyedOfKind(kind);
    auto *full = dynamic_cast<FullProbe *>(coll.get());
    auto *plain = dynamic_cast<PlainProbe *>(coll.get());
    LockedReads &probe = full ? full->digestReads : plain ? plain->digestReads
                                                          : static_cast<GroupProbe &>(*coll).digestReads;
    Node *nx = coll->makeNode(x);
    Node *ny = coll->makeNode(y);
    QVERIFY(nx && ny);
    // The pair exists before the edit, so the removal has one to drop, and an edit that linked x
    // anew would show up in the edge count.
    QVERIFY(coll->compareAndLink(nx, ny, true));
    QVERIFY(writeFile(x + "/n.jpg", "N"));
    QString dustPath;
    if (edit == "restore") {
        QVERIFY(coll->deleteFile(nx, "b.jpg", dustPath));
        QVERIFY(QFile::remove(x + "/n.jpg"));
    }
    {
        const DataModeBase::CompletionHold whole(*coll, {nx, ny});
    }
    bool taken = false;
    probe.onRead = [&] {
        probe.onRead = nullptr;
        coll->removeNode(nx);
        taken = true;
    };
    // The result of the edit is not checked. What counts here is that the collection is left
    // without the item, whatever became of the file on disk.
    if (edit == "rename") {
        QString name = "m.jpg";
        coll->renameFile(nx, "n.jpg", name);
    } else if (edit == "list rename") {
        QStringList news{"m.jpg", "c.jpg"};
        coll->renameFileList(nx, {"n.jpg", "b.jpg"}, news);
    } else {
        QString name = "b.jpg";
        coll->restoreFile(nx, dustPath, name);
    }
    probe.onRead = nullptr;
    // Without this a row whose edit reads nothing would test no removal during a read.
    QVERIFY(taken);
    QVERIFY(!coll->holdsNode(nx, SetAll));
    QCOMPARE(coll->nodeByPath(x), nullptr);
    QCOMPARE(coll->edgeCount(SetAll), 0);
    // a.jpg is untouched by these edits and y has the same content, so a wrongly re-filed x would
    // turn up under this digest.
    QVERIFY(!coll->nodesWithKey(md5("A")).contains(nx));
    coll->clearCollection();
    delete nx; // a removed item is the caller's
}
