// Colour edits on a disk that does not do what the edit needs: something of
// the other sort put at an item's path outside the program (a folder where
// its file was, a file where its folder was) is neither renamed nor put into
// the dust; a list edit that can go neither on nor back says false and leaves
// the lists saying where each file is, with no file lost. Folder items whose
// folders hold one another are neither renamed nor deleted.
#include "../bin/FileAttrFixture.h"
#include "ColorEditFixture.h"

#include "app/AuxDir.h"
#include "core/Edge.h"

#include <QtTest>

using namespace ColorFixture;
using BinFixture::FileAttrs;

class TestDataColorEditDisk : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(place.make()); }
    void otherSortAtItemPath_data();
    void otherSortAtItemPath();
    void stuckListEdit_data();
    void stuckListEdit();
    void nestedFolderItemsStay_data();
    void nestedFolderItemsStay();

private:
    EditPlace place;
};

void TestDataColorEditDisk::otherSortAtItemPath_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("file item, a folder at its path") << int(KindFile);
    QTest::newRow("plain folder item, a file at its path") << int(KindPlain);
    QTest::newRow("folder item, a file at its path") << int(KindFull);
}

void TestDataColorEditDisk::otherSortAtItemPath()
{
    QFETCH(int, kind);
    const auto c = makeColl(kind);
    const QString path = place.base + (kind == KindFile ? "/a.png" : "/a");
    const QString pathB = place.base + (kind == KindFile ? "/b.png" : "/b");
    if (kind == KindFile) {
        QVERIFY(picture(path, 0) && picture(pathB, 0));
    } else {
        QVERIFY(folder(path, {{"1.png", 0}}));
        QVERIFY(folder(pathB, {{"1.png", 0}}));
    }
    Node *a = c->data().makeNode(path);
    Node *b = c->data().makeNode(pathB);
    QVERIFY(a && b);
    QVERIFY(c->data().compareAndLink(a, b, true));
    // Replaced outside the program by something of the other sort.
    if (kind == KindFile) {
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        QVERIFY(picture(path + "/inner.png", 1));
    } else {
        QVERIFY(removeDirRecursive(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0);
    }
    const QMap<QString, QByteArray> disk = treeOf(place.base);
    c->modified() = false;

    QString newPath = place.base + (kind == KindFile ? "/c.png" : "/c");
    QVERIFY(!c->data().renameNode(a, newPath));
    QCOMPARE(treeOf(place.base), disk);
    QCOMPARE(c->data().nodeByPath(path), a);
    QVERIFY(c->data().findEdge(a, b));
    QVERIFY(!c->modified());

    QString dustPath = "as passed";
    QVERIFY(c->data().deleteNode(a, dustPath));
    const std::unique_ptr<Node> gone(a);
    QCOMPARE(dustPath, QString("as passed"));
    QCOMPARE(treeOf(place.base), disk);
    QVERIFY(treeOf(place.dust).isEmpty());
    QVERIFY(!c->data().holdsNode(a, SetAll));
    QCOMPARE(c->data().nodeByPath(path), nullptr);
    QCOMPARE(c->data().edgeCount(SetAll), 0);
    QVERIFY(!c->inTree(a));
    QVERIFY(c->modified());
}

void TestDataColorEditDisk::stuckListEdit_data()
{
    // x holds 1.png and 2.png, y holds 3.png. A list rename puts 2.png into
    // x/s under its temporary name, and s (append-only: entries come in,
    // none go out) keeps it there; 1.png comes back. A move puts 1.png into
    // y, then 2.png meets y/s (immutable: no entry comes in), and y
    // (append-only) does not let 1.png go back. Results: where each file is
    // relative to its item, and the names handed back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QStringList>("namesX");
    QTest::addColumn<QStringList>("namesY");
    QTest::addColumn<QStringList>("handedBack");
    QTest::addColumn<bool>("emulated"); // the flags made by the file-fault layer, not set
    for (const bool emulated : {false, true}) {
        for (int kind : {int(KindPlain), int(KindFull)}) {
            const QString k = QString(kind == KindPlain ? "plain" : "full") + (emulated ? ", emulated: " : ": ");
            QTest::newRow(qPrintable(k + "list rename"))
                << kind << false << QStringList{"1.png", "s/2.png_"} << QStringList{"3.png"}
                << QStringList{"1.png", "s/2.png_"} << emulated;
            QTest::newRow(qPrintable(k + "move between folders"))
                << kind << true << QStringList{"2.png"} << QStringList{"1.png", "3.png"}
                << QStringList{"1.png", QString()} << emulated;
        }
    }
}

void TestDataColorEditDisk::stuckListEdit()
{
    QFETCH(int, kind);
    QFETCH(bool, move);
    QFETCH(QStringList, namesX);
    QFETCH(QStringList, namesY);
    QFETCH(QStringList, handedBack);
    const auto c = makeColl(kind);
    DataColorDir &data = c->dir();
    const QString x = place.base + "/x", y = place.base + "/y";
    QVERIFY(folder(x, {{"1.png", 0}, {"2.png", 1}}));
    QVERIFY(folder(y, {{"3.png", 2}}));
    QVERIFY(QDir().mkpath((move ? y : x) + "/s"));
    Node *nx = data.makeNode(x);
    Node *ny = data.makeNode(y);
    QVERIFY(nx && ny);
    QVERIFY(data.compareAndLink(nx, ny, true));
    QMap<QByteArray, int> files; // every file's bytes, counted
    for (const QString &dir : {x, y}) {
        for (const QByteArray &bytes : treeOf(dir))
            ++files[bytes];
    }
    c->modified() = false;

    QFETCH(bool, emulated);
    FileAttrs attrs(emulated);
    if (move) {
        if (!attrs.set(y + "/s", FileAttrs::Immutable) || !attrs.set(y, FileAttrs::AppendOnly))
            QSKIP("the immutable and append-only flags cannot be set here");
    } else if (!attrs.set(x + "/s", FileAttrs::AppendOnly)) {
        QSKIP("the append-only flag cannot be set here");
    }
    QStringList names = move ? QStringList{"1.png", "s/2.png"} : QStringList{"2.png", "s/2.png"};
    const bool done = move ? data.moveFilesBetweenNodes(nx, ny, {"1.png", "2.png"}, names)
                           : data.renameFileList(nx, {"1.png", "2.png"}, names);
    attrs.clearAll();

    QVERIFY(!done);
    QCOMPARE(names, handedBack);
    const QMap<QString, QByteArray> diskX = treeOf(x), diskY = treeOf(y);
    QCOMPARE(QStringList(diskX.keys()), namesX);
    QCOMPARE(QStringList(diskY.keys()), namesY);
    QMap<QByteArray, int> after;
    for (const auto *disk : {&diskX, &diskY}) {
        for (const QByteArray &bytes : *disk)
            ++after[bytes];
    }
    QCOMPARE(after, files);
    // The lists follow the disk, each histogram with its file.
    for (const auto &[node, dir] : {std::pair{nx, x}, std::pair{ny, y}}) {
        const auto *item = static_cast<NodeColorDir *>(node);
        QCOMPARE(QStringList(item->lFileNames), QStringList(treeOf(dir).keys()));
        QCOMPARE(item->lFeatures.size(), item->lFileNames.size());
        for (qsizetype i = 0; i < item->lFileNames.size(); ++i)
            QVERIFY(item->lFeatures.at(i) == featureOf(dir + "/" + item->lFileNames.at(i)));
        QVERIFY(c->inTree(node));
    }
    QVERIFY(data.findEdge(nx, ny));
    QVERIFY(c->modified());
}

void TestDataColorEditDisk::nestedFolderItemsStay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("outer");
    for (int kind : {int(KindPlain), int(KindFull)}) {
        const char *name = kind == KindPlain ? "plain" : "full";
        for (const char *edit : {"rename", "delete", "swap"}) {
            QTest::addRow("%s, %s outer", name, edit) << kind << QString(edit) << true;
            QTest::addRow("%s, %s inner", name, edit) << kind << QString(edit) << false;
        }
    }
}

void TestDataColorEditDisk::nestedFolderItemsStay()
{
    // The items a and a/b (targets {photos, photos/a/b}): moving either
    // folder would take the other's pictures from under its path. The edit,
    // and each step of a swap, is refused; a folder "ab" beside them is no
    // nesting and is renamed and back, but not into a's folder.
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(bool, outer);
    const QString a = place.base + "/a";
    const QString b = a + "/b";
    const QString ab = place.base + "/ab";
    QVERIFY(folder(a, {{"x.png", 0}, {"y.png", 1}}));
    QVERIFY(folder(b, {{"x.png", 0}, {"y.png", 1}}));
    QVERIFY(folder(ab, {{"x.png", 2}}));
    const auto c = makeColl(kind);
    DataColor &data = c->data();
    Node *na = data.makeNode(a);
    Node *nb = data.makeNode(b);
    Node *nab = data.makeNode(ab);
    QVERIFY(na && nb && nab);
    const QMap<QString, QByteArray> before = treeOf(place.tmp->path());

    Node *n = outer ? na : nb;
    const QString path = outer ? a : b;
    QString out;
    if (edit == "rename") {
        out = place.base + "/c";
        QVERIFY(!data.renameNode(n, out));
    } else if (edit == "delete") {
        QVERIFY(!data.deleteNode(n, out));
        QVERIFY(out.isEmpty());
    } else {
        out = path + "_";
        QVERIFY(!data.renameNode(n, out));
        out = outer ? place.base + "/b" : a + "/a";
        QVERIFY(!data.renameNode(n, out));
    }
    QCOMPARE(treeOf(place.tmp->path()), before);
    QCOMPARE(data.nodeByPath(a), na);
    QCOMPARE(data.nodeByPath(b), nb);
    QVERIFY(c->inTree(na) && c->inTree(nb));

    QString into = a + "/z";
    QVERIFY(!data.renameNode(nab, into));
    QCOMPARE(treeOf(place.tmp->path()), before);
    QString moved = place.base + "/ac";
    QVERIFY(data.renameNode(nab, moved));
    QString back = ab;
    QVERIFY(data.renameNode(nab, back));
    QCOMPARE(treeOf(place.tmp->path()), before);
}

QTEST_GUILESS_MAIN(TestDataColorEditDisk)
#include "test_datacolor_edit_disk.moc"
