// The user's edits on the three colour collections, on temporary folders with
// the dust folder under the test's folder: renames and deletes of whole
// items, and the file edits inside folder items with the histograms, the tree
// and the pairs following. Failed disk steps leave collection and disk as
// they were.
#include "ColorEditFixture.h"
#include "../bin/FileAttrFixture.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/ProgramDir.h"
#include "core/Edge.h"
#include "features/ImgFeatureColor.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace ColorFixture;

namespace {

// Holds an injected rename error for as long as the object lives. The destructor passes 0 to take
// it away again, so a test that returns early from a failed check does not leave the error set.
struct RenameError
{
    explicit RenameError(int e) { Platform::injectRenameError(e); }
    ~RenameError() { Platform::injectRenameError(0); }
};

} // namespace

// Most tests follow one pattern: build a collection, pair two items in it, record the disk, make
// one edit, then compare disk, item, path lookup, pairs and the modified flag. A function whose
// name ends in _data supplies the rows for the test of the same name, and Qt Test finds it by that
// ending.
class TestDataColorEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test calls this after each row, even one that a failed check ended early, so no injected
    // error reaches the next row.
    void cleanup() { Platform::injectRenameError(0); }

    void renameNode_data();
    void renameNode();
    void renameNodeRefused_data();
    void renameNodeRefused();
    void deleteNode_data();
    void deleteNode();
    void deleteNodeFailedMove_data();
    void deleteNodeFailedMove();
    void listRenameSwaps_data();
    void listRenameSwaps();
    void listRenameFailureMovesBack_data();
    void listRenameFailureMovesBack();
    void moveOntoTakenName();
    void deleteSameNameFromTwoFoldersRestores();
    void addedFilesReadOutsideLock_data();
    void addedFilesReadOutsideLock();
    void itemTakenOutWhileReading_data();
    void itemTakenOutWhileReading();

private:
    // Two items of the kind under base, a and b (folders holding pictures of
    // the same colours, or two pictures), paired.
    void twoPaired(Coll &c, int kind, Node **a, Node **b);

    // Made anew by init() before each row; base and dust are copies of its two paths, kept for
    // short access.
    EditPlace place;
    QString base;
    QString dust;
};

// A failed check in init() makes Qt Test skip the test function for that row, so tests can rely on
// both folders being there.
void TestDataColorEdit::init()
{
    QVERIFY(place.make());
    base = place.base;
    dust = place.dust;
}

// Hands the new items back through a and b. In folder items, 1.png and 2.png differ in colour from
// each other but match the same name in the other folder, so a swapped histogram shows while the
// two items stay alike.
void TestDataColorEdit::twoPaired(Coll &c, int kind, Node **a, Node **b)
{
    QString pa = base + "/a", pb = base + "/b";
    if (kind == KindFile) {
        pa += ".png";
        pb += ".png";
        QVERIFY(picture(pa, 0));
        QVERIFY(picture(pb, 0));
    } else {
        QVERIFY(folder(pa, {{"1.png", 0}, {"2.png", 1}}));
        QVERIFY(folder(pb, {{"1.png", 0}, {"2.png", 1}}));
    }
    *a = c.data().makeNode(pa);
    *b = c.data().makeNode(pb);
    QVERIFY(*a && *b);
    QVERIFY(c.data().compareAndLink(*a, *b, true));
    // Making and linking the items may count as a change. Clearing the flag last means that a true
    // value seen later comes from the edit under test.
    c.modified() = false;
}

void TestDataColorEdit::renameNode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target"); // relative to base
    QTest::addColumn<bool>("relative");  // handed over relative to the working folder
    // The path the item must end up with, relative to base. A taken name gets a number, which goes
    // before the extension for a file: b becomes b(1), but b.png becomes b(1).png.
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder to a free name") << int(KindFull) << "c" << false << "c";
    QTest::newRow("folder onto a taken name") << int(KindFull) << "b" << false << "b(1)";
    QTest::newRow("plain folder onto a taken name") << int(KindPlain) << "b" << false << "b(1)";
    // No folder x is made here, so the path must be resolved as text: x/../c becomes c, and the
    // item is expected at base/c.
    QTest::newRow("folder by a relative path") << int(KindPlain) << "x/../c" << true << "c";
    QTest::newRow("file to a free name") << int(KindFile) << "c.png" << false << "c.png";
    QTest::newRow("file onto a taken name") << int(KindFile) << "b.png" << false << "b(1).png";
}

// Checks that a rename moves the item on disk and files it under the new path, while its identity,
// its pair and its place in the tree stay.
void TestDataColorEdit::renameNode()
{
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(bool, relative);
    QFETCH(QString, expected);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    const QString old = a->strPath;
    // treeOf describes a folder's contents, so a file item gets an empty map here and the matching
    // comparison below is left out for it.
    const QMap<QString, QByteArray> before = kind == KindFile ? QMap<QString, QByteArray>() : treeOf(old);

    QString newPath = base + "/" + target;
    const QString cwd = QDir::currentPath();
    // The working folder belongs to the whole process. The result of the rename is kept in a
    // variable and the old folder set again before any check on it can leave the function.
    if (relative) {
        QVERIFY(QDir::setCurrent(base));
        newPath = target;
    }
    const bool done = c->data().renameNode(a, newPath);
    QDir::setCurrent(cwd);

    QVERIFY(done);
    // newPath goes in as the wanted path and comes back as the one used, absolute even when a
    // relative path was handed over.
    QCOMPARE(newPath, base + "/" + expected);
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(newPath));
    if (kind != KindFile)
        QCOMPARE(treeOf(newPath), before);
    QCOMPARE(a->strPath, newPath);
    QCOMPARE(c->data().nodeByPath(newPath), a);
    // The lookup by path must follow the rename: the old path finds nothing, the new one finds the
    // same node object, and the other item is still found under its own.
    QCOMPARE(c->data().nodeByPath(old), nullptr);
    QCOMPARE(c->data().nodeByPath(b->strPath), b);
    QVERIFY(c->modified());
    QVERIFY(a->bChanged);
    QVERIFY(c->data().findEdge(a, b));
    QVERIFY(c->inTree(a));
}

// Three refusals for each of the two kinds: a failing disk move, a path that another item of the
// collection holds, and the item's own present path.
void TestDataColorEdit::renameNodeRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("why");
    for (int kind : {int(KindFile), int(KindFull)}) {
        const QString k = kind == KindFile ? "file: " : "folder: ";
        QTest::newRow(qPrintable(k + "the move fails")) << kind << "move";
        QTest::newRow(qPrintable(k + "another item's path")) << kind << "held";
        QTest::newRow(qPrintable(k + "its own path")) << kind << "own";
    }
}

// A refused rename must leave the item, both path lookups, the pair, the modified flag and the
// disk as they were.
void TestDataColorEdit::renameNodeRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, why);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    const QString old = a->strPath;
    // Taken before the case is set up, while the later snapshot is taken after it. They differ
    // only for "held", where the setup itself moves b away; the edit is measured against the later
    // one.
    const QMap<QString, QByteArray> disk = treeOf(base);

    QString newPath = base + (kind == KindFile ? "/c.png" : "/c");
    std::unique_ptr<RenameError> fail;
    if (why == "move") {
        fail = std::make_unique<RenameError>(EPERM);
    } else if (why == "held") {
        // b's folder or file is gone from the disk, its item still filed.
        QVERIFY(moveDir(b->strPath, base + "/gone"));
        // With b still on disk the rename would step aside to a numbered name, as in the rows of
        // renameNode. With b gone the name is free on disk, so only the collection's own record
        // can refuse it.
        newPath = b->strPath;
    } else {
        newPath = old;
    }
    // Copied before the edit, so the lookup afterwards uses the path b had then, whatever the edit
    // does to the node.
    const QString heldPath = b->strPath;
    const QMap<QString, QByteArray> now = treeOf(base);

    QVERIFY(!c->data().renameNode(a, newPath));
    fail.reset();
    QCOMPARE(treeOf(base), now);
    if (why != "held")
        QCOMPARE(now, disk);
    QCOMPARE(a->strPath, old);
    QCOMPARE(c->data().nodeByPath(old), a);
    QCOMPARE(c->data().nodeByPath(heldPath), b);
    QVERIFY(!c->modified());
    QVERIFY(c->data().findEdge(a, b));
}

void TestDataColorEdit::deleteNode_data()
{
    QTest::addColumn<int>("kind");
    // False means that the file or folder is removed from disk before the delete. The item must
    // still leave the collection, but nothing goes into the dust.
    QTest::addColumn<bool>("present");
    for (int kind : {int(KindFile), int(KindPlain), int(KindFull)}) {
        const QString k = kind == KindFile ? "file" : kind == KindPlain ? "plain folder" : "folder";
        QTest::newRow(qPrintable(k + " into the dust")) << kind << true;
        QTest::newRow(qPrintable(k + " already gone")) << kind << false;
    }
}

void TestDataColorEdit::deleteNode()
{
    QFETCH(int, kind);
    QFETCH(bool, present);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    const QString path = a->strPath;
    const QString name = lastPathComponent(path);
    // Something of the same name in the dust already: the item gets "(1)".
    if (kind == KindFile)
        QVERIFY(picture(dust + "/" + name, 5));
    else
        QVERIFY(QDir().mkpath(dust + "/" + name));
    using Content = QMap<QString, QByteArray>;
    // Gives both kinds the same shape, a map from name to bytes: one entry for a file, the whole
    // tree for a folder. One comparison then serves for every row.
    auto contentOf = [kind](const QString &p) { return kind == KindFile ? Content{{"", bytesOf(p)}} : treeOf(p); };
    Content content;
    if (present)
        content = contentOf(path);
    else
        QVERIFY(kind == KindFile ? QFile::remove(path) : removeDirRecursive(path));

    // A marker value: deleteNode writes the dust path only when it moved something, so the text
    // must survive when the item was already gone.
    QString dustPath = "untouched";
    QVERIFY(c->data().deleteNode(a, dustPath));
    // After a successful delete the node belongs to the caller. It is taken over only once the
    // delete has succeeded, since until then the collection still holds it, and it lives to the
    // end of the test so that the checks below may still use a.
    std::unique_ptr<Node> gone(a);
    if (present) {
        QCOMPARE(dustPath, dust + "/" + (kind == KindFile ? QString("a(1).png") : QString("a(1)")));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(contentOf(dustPath), content);
    } else {
        QCOMPARE(dustPath, QString("untouched"));
    }
    QVERIFY(!c->data().holdsNode(a, SetAll));
    QCOMPARE(c->data().nodeByPath(path), nullptr);
    // The pair of a and b was the only one, so none may remain in any set once a is gone.
    QCOMPARE(c->data().edgeCount(SetAll), 0);
    QVERIFY(!c->inTree(a));
    QVERIFY(c->modified());
    QVERIFY(!c->edgeSorted());
    // The partner stays in the collection although it has lost its only pair.
    QVERIFY(c->data().holdsNode(b, SetS));
}

void TestDataColorEdit::deleteNodeFailedMove_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    for (int kind : {int(KindFile), int(KindFull)}) {
        const QString k = kind == KindFile ? "file: " : "folder: ";
        QTest::newRow(qPrintable(k + "rename fails")) << kind << "rename";
        QTest::newRow(qPrintable(k + "no dust folder")) << kind << "dust";
    }
}

// When the move into the dust fails, the delete must fail as a whole: the item stays with its pair
// and tree entry. The collection still owns a, so nothing here frees it.
void TestDataColorEdit::deleteNodeFailedMove()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    const QMap<QString, QByteArray> disk = treeOf(base);
    std::unique_ptr<RenameError> fail;
    // The two cases fail at different points: one has a dust folder but a failing rename, the
    // other has no usable dust folder to move into.
    if (how == "rename")
        fail = std::make_unique<RenameError>(EPERM);
    else
        IniMng::instance()->setString(DUST_PATH, "/"); // refused as a dust folder

    QString dustPath = "untouched";
    QVERIFY(!c->data().deleteNode(a, dustPath));
    fail.reset();
    QCOMPARE(dustPath, QString("untouched"));
    QCOMPARE(treeOf(base), disk);
    QVERIFY(c->data().holdsNode(a, SetS));
    QCOMPARE(c->data().nodeByPath(a->strPath), a);
    QVERIFY(c->data().findEdge(a, b));
    QVERIFY(c->inTree(a));
    QVERIFY(!c->modified());
}

void TestDataColorEdit::listRenameSwaps_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("plain") << int(KindPlain);
    QTest::newRow("full") << int(KindFull);
}

// Swaps two names in one call. Each target is taken by a file that is itself being renamed, so
// neither may be treated as a clash and given a number.
void TestDataColorEdit::listRenameSwaps()
{
    QFETCH(int, kind);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    // The cast holds because the rows use folder kinds only; the list edits belong to DataColorDir
    // and not to the base collection.
    auto &dir = static_cast<DataColorDir &>(c->data());
    // Bytes and histograms are read before the swap, as afterwards the same paths lead to the
    // other picture.
    const QByteArray one = bytesOf(a->strPath + "/1.png"), two = bytesOf(a->strPath + "/2.png");
    const auto *item = static_cast<NodeColorDir *>(a);
    const FeatureColor f1 = featureOf(a->strPath + "/1.png"), f2 = featureOf(a->strPath + "/2.png");
    QStringList news{"2.png", "1.png"};
    QVERIFY(dir.renameFileList(a, {"1.png", "2.png"}, news));
    QCOMPARE(news, QStringList({"2.png", "1.png"}));
    QCOMPARE(bytesOf(a->strPath + "/1.png"), two);
    QCOMPARE(bytesOf(a->strPath + "/2.png"), one);
    // Exactly the two names are left, so no temporary name used on the way remains in the folder.
    QCOMPARE(treeOf(a->strPath).keys(), QStringList({"1.png", "2.png"}));
    QCOMPARE(item->lFileNames, QList<QString>({"1.png", "2.png"}));
    QCOMPARE(item->lFeatures.size(), 2);
    // The name list reads the same as before the swap, so the histograms have to change places:
    // index 0 is still 1.png, which now holds the picture that was 2.png.
    QVERIFY(item->lFeatures.at(0) == f2);
    QVERIFY(item->lFeatures.at(1) == f1);
    QVERIFY(c->modified());
}

void TestDataColorEdit::listRenameFailureMovesBack_data()
{
    QTest::addColumn<bool>("emulated");
    QTest::newRow("immutable flag") << false;
    QTest::newRow("immutable, emulated by the file-fault layer") << true;
}

void TestDataColorEdit::listRenameFailureMovesBack()
{
    QFETCH(bool, emulated);
    auto c = makeColl(KindFull);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, KindFull, &a, &b);
    auto &dir = static_cast<DataColorDir &>(c->data());
    const QMap<QString, QByteArray> disk = treeOf(base);
    const auto *item = static_cast<NodeColorDir *>(a);
    // A copy by value, because item points at the live node and would show any change the edit
    // made.
    const QList<FeatureColor> features = item->lFeatures;
    // An immutable second file makes the second move fail after the first
    // succeeded: the first file comes back.
    QStringList news{"2.png", "1.png"};
    {
        // The inner block ends the life of attrs before the disk and the lists are checked.
        BinFixture::FileAttrs attrs(emulated);
        if (!attrs.set(a->strPath + "/2.png", BinFixture::FileAttrs::Immutable))
            QSKIP("the immutable flag cannot be set here; the emulated row covers the path");
        QVERIFY(!dir.renameFileList(a, {"1.png", "2.png"}, news));
    }
    // The handed-in names come back as they were asked for, with no temporary or numbered name
    // left in them.
    QCOMPARE(news, QStringList({"2.png", "1.png"}));
    QCOMPARE(treeOf(base), disk);
    QCOMPARE(item->lFileNames, QList<QString>({"1.png", "2.png"}));
    QVERIFY(item->lFeatures == features);
    QVERIFY(!c->modified());
}

// Moves 2.png into a folder that already has a 2.png. The newcomer takes a number and the file
// already there keeps its name.
void TestDataColorEdit::moveOntoTakenName()
{
    auto c = makeColl(KindFull);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, KindFull, &a, &b);
    auto &dir = static_cast<DataColorDir &>(c->data());
    const QByteArray moved = bytesOf(a->strPath + "/2.png");
    QStringList dest{"2.png"};
    QVERIFY(dir.moveFilesBetweenNodes(a, b, {"2.png"}, dest));
    QCOMPARE(dest, QStringList({"2(1).png"}));
    QCOMPARE(bytesOf(b->strPath + "/2(1).png"), moved);
    QVERIFY(!QFileInfo::exists(a->strPath + "/2.png"));
    const auto *from = static_cast<NodeColorDir *>(a);
    const auto *to = static_cast<NodeColorDir *>(b);
    QCOMPARE(from->lFileNames, QList<QString>({"1.png"}));
    QCOMPARE(from->lFeatures.size(), 1);
    // The list is kept in name order, and "(" sorts before ".", so 2(1).png comes between 1.png
    // and 2.png. The moved file's histogram must therefore be inserted at index 1, not appended.
    QCOMPARE(to->lFileNames, QList<QString>({"1.png", "2(1).png", "2.png"}));
    QCOMPARE(to->lFeatures.size(), 3);
    QVERIFY(to->lFeatures.at(1) == featureOf(b->strPath + "/2(1).png"));
    QVERIFY(c->modified());
}

// Two files of the same name share one dust folder, so the second is stored as 2(1).png. Restoring
// takes the dust path together with the original name, which brings each file back to its own
// folder as 2.png.
void TestDataColorEdit::deleteSameNameFromTwoFoldersRestores()
{
    auto c = makeColl(KindPlain);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, KindPlain, &a, &b);
    auto &dir = static_cast<DataColorDir &>(c->data());
    const QByteArray fromA = bytesOf(a->strPath + "/2.png");
    QString dustA, dustB;
    QVERIFY(dir.deleteFile(a, "2.png", dustA));
    QVERIFY(dir.deleteFile(b, "2.png", dustB));
    QCOMPARE(dustA, dust + "/2.png");
    QCOMPARE(dustB, dust + "/2(1).png");
    QCOMPARE(static_cast<NodeColorDir *>(a)->lFileNames, QList<QString>({"1.png"}));
    QCOMPARE(static_cast<NodeColorDir *>(a)->lFeatures.size(), 1);
    QString nameA = "2.png", nameB = "2.png";
    QVERIFY(dir.restoreFile(a, dustA, nameA));
    QVERIFY(dir.restoreFile(b, dustB, nameB));
    QCOMPARE(nameA, QString("2.png"));
    QCOMPARE(nameB, QString("2.png"));
    QCOMPARE(bytesOf(a->strPath + "/2.png"), fromA);
    QVERIFY(QFileInfo::exists(b->strPath + "/2.png"));
    // Restoring puts name and histogram back in step: two of each in both items, in the old order.
    for (Node *n : {a, b}) {
        QCOMPARE(static_cast<NodeColorDir *>(n)->lFileNames, QList<QString>({"1.png", "2.png"}));
        QCOMPARE(static_cast<NodeColorDir *>(n)->lFeatures.size(), 2);
    }
    QVERIFY(c->data().findEdge(a, b));
    // A name the item does not hold: nothing happens.
    QString untouched = "untouched";
    // The edits above have set the flag, so it is cleared to show that the refused delete does not
    // set it.
    c->modified() = false;
    QVERIFY(!dir.deleteFile(a, "9.png", untouched));
    QCOMPARE(untouched, QString("untouched"));
    QVERIFY(!c->modified());
}

void TestDataColorEdit::addedFilesReadOutsideLock_data()
{
    // Each edit that brings a file into a folder item makes its histogram;
    // meanwhile, while that happens, the item's level is raised, or (plain)
    // a recheck stores it with its first histogram only: the edit goes into
    // the item as it is then, and what it lacks is made by the next
    // completion.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("meanwhile");
    for (int kind : {int(KindPlain), int(KindFull)}) {
        // The empty entry stands for no change meanwhile. Plain has three changes and full two,
        // each with three edits, which gives 9 + 6 = 15 rows.
        QStringList changes{QString(), "level raised"};
        if (kind == KindPlain)
            changes.append("first histogram only");
        for (const char *edit : {"rename", "list rename", "restore"}) {
            for (const QString &change : std::as_const(changes)) {
                const QString row = QString("%1: %2%3")
                                        .arg(kind == KindPlain ? "plain" : "full", edit,
                                             change.isEmpty() ? QString() : ", " + change + " meanwhile");
                QTest::newRow(qPrintable(row)) << kind << QString(edit) << change;
            }
        }
    }
}

// Runs one edit while a hook in the picture reading changes the item, then checks that the edit
// kept that change, that no read took place under the lock, and that a completed copy matches the
// disk.
void TestDataColorEdit::addedFilesReadOutsideLock()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(QString, meanwhile);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    auto &dir = static_cast<DataColorDir &>(c->data());
    const auto *item = static_cast<NodeColorDir *>(a);
    // A picture put in a's folder outside the program: not listed.
    QVERIFY(picture(a->strPath + "/3.png", 2));
    QString dustPath;
    // A restore needs a file in the dust, so 2.png is deleted first. The stray 3.png is of no use
    // to this edit and is taken away.
    if (edit == "restore") {
        QVERIFY(dir.deleteFile(a, "2.png", dustPath));
        QVERIFY(QFile::remove(a->strPath + "/3.png"));
    }
    const int level = item->cLevel;
    if (!meanwhile.isEmpty()) {
        // Called from within a read during the edit. It clears itself first, so the item is
        // changed on one read only, and it stores a changed copy through updateNode instead of
        // writing to the node directly.
        c->reads().onRead = [&] {
            c->reads().onRead = nullptr;
            NodeColorDir changed;
            c->data().copyNode(a, &changed);
            if (meanwhile == "level raised")
                changed.cLevel = quint8(level + 2);
            else
                changed.lFeatures = changed.lFeatures.mid(0, 1);
            c->data().updateNode(a, &changed);
        };
    }
    // Taken after the setup, whose own reads would otherwise make the later check pass without the
    // edit reading anything.
    const int before = c->reads().reads;
    QString added;
    if (edit == "rename") {
        QString name = "4.png";
        QVERIFY(dir.renameFile(a, "3.png", name));
        added = name;
    } else if (edit == "list rename") {
        // 3.png is not in the item's list and goes to the free name 4.png, so the first name
        // handed back is the added file. The second target, 1.png, is taken by a listed file that
        // is not being renamed.
        QStringList names{"4.png", "1.png"};
        QVERIFY(dir.renameFileList(a, {"3.png", "2.png"}, names));
        added = names.at(0);
    } else {
        QString name = "2.png";
        QVERIFY(dir.restoreFile(a, dustPath, name));
        added = name;
    }
    c->reads().onRead = nullptr;
    QVERIFY(c->reads().reads > before);
    QCOMPARE(c->reads().underLock, 0);
    QVERIFY(item->lFileNames.contains(added));
    // The edit must not write back the level it saw at its start: a level raised by 2 during the
    // read has to still be there.
    QCOMPARE(int(item->cLevel), meanwhile == "level raised" ? level + 2 : level);
    NodeColorDir whole;
    // The item itself may hold fewer histograms than names at this point. The completed copy has
    // to fill the gaps, one histogram per name at the same index.
    dir.completedCopy(a, &whole);
    QCOMPARE(whole.lFileNames, item->lFileNames);
    QCOMPARE(whole.lFeatures.size(), whole.lFileNames.size());
    for (qsizetype i = 0; i < whole.lFileNames.size(); ++i)
        QVERIFY2(whole.lFeatures.at(i) == featureOf(a->strPath + "/" + whole.lFileNames.at(i)),
                 qPrintable(whole.lFileNames.at(i)));
    // Checked again because the completion may have read pictures too, and those reads must also
    // happen with the lock free.
    QCOMPARE(c->reads().underLock, 0);
    QVERIFY(c->modified());
}

// Two folder kinds with three edits each, six rows; these are the edits that read a picture on the
// way in.
void TestDataColorEdit::itemTakenOutWhileReading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    for (int kind : {int(KindPlain), int(KindFull)}) {
        for (const char *edit : {"rename", "list rename", "restore"})
            QTest::newRow(qPrintable(QString("%1: %2").arg(kind == KindPlain ? "plain" : "full", edit)))
                << kind << QString(edit);
    }
}

// While an edit makes the histogram of a file it brings in, with the lock
// free, a recheck takes the item out (its folder looked gone): the edit
// writes nothing back, so the item stays out of the tree and of every pair.
void TestDataColorEdit::itemTakenOutWhileReading()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    auto c = makeColl(kind);
    Node *a = nullptr, *b = nullptr;
    twoPaired(*c, kind, &a, &b);
    auto &dir = static_cast<DataColorDir &>(c->data());
    QVERIFY(picture(a->strPath + "/3.png", 0));
    QString dustPath;
    if (edit == "restore") {
        QVERIFY(dir.deleteFile(a, "2.png", dustPath));
        QVERIFY(QFile::remove(a->strPath + "/3.png"));
    }
    // Shows that the hook really ran. Without it the row could not tell whether the item was
    // removed during the edit.
    bool taken = false;
    c->reads().onRead = [&] {
        c->reads().onRead = nullptr;
        c->data().removeNode(a);
        taken = true;
    };
    // The result of the edit is left unchecked in all three branches; what counts is the state of
    // the collection afterwards.
    if (edit == "rename") {
        QString name = "4.png";
        dir.renameFile(a, "3.png", name);
    } else if (edit == "list rename") {
        QStringList names{"4.png", "1.png"};
        dir.renameFileList(a, {"3.png", "2.png"}, names);
    } else {
        QString name = "2.png";
        dir.restoreFile(a, dustPath, name);
    }
    c->reads().onRead = nullptr;
    QVERIFY(taken);
    QVERIFY(!c->data().containsNode(a, SetAll));
    QVERIFY(!c->inTree(a));
    // The pair left with the item, and the edit must not link it again when it finishes.
    QCOMPARE(c->data().edgeCount(SetAll), 0);
    QVERIFY(c->inTree(b));
    delete a; // a removed item is the caller's
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestDataColorEdit)
#include "test_datacolor_edit.moc"
