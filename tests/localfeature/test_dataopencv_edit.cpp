// The local-feature collections' edits on disk (every step checked: a failed
// step changes neither disk nor collection) and the group collection's zip
// archives (listed without reading members, members decoded within bounds).
#include "OpenCVFixture.h"

#include "app/AuxFile.h"
#include "app/AuxZip.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVGroup.h"
#include "support/DeepFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace OpenCVFixture;

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

// The names come from a copy that copyNode fills, not from item itself, so a test compares what
// the collection reports after an edit.
QStringList namesOf(Data &data, Node *item)
{
    NodeOpenCVDir copy;
    data.copyNode(item, &copy);
    return copy.lFileNames;
}

// Every file below dir, relative, sorted.
QStringList filesBelow(const QString &dir)
{
    // QDir::Files leaves folders out of the result while Subdirectories still walks into them, so
    // an empty folder left behind does not show in a comparison.
    QStringList out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(dir).relativeFilePath(it.next()));
    // QDirIterator promises no order; without the sort, comparing with a literal list would depend
    // on the file system.
    out.sort();
    return out;
}

} // namespace

// The folder tests write files whose bytes are their own relative name, make an item from the
// folder, edit it through the collection and then compare both sides: the names the item holds and
// the files on disk. As a file keeps its bytes when it is renamed or moved, reading it tells which
// file ended up under a name.
class TestDataOpenCVEdit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so rows share
    // neither files nor the dust path.
    void init();
    void renameFile_data();
    void renameFile();
    void renameFileListSwaps();
    void deleteAndRestoreFile();
    void restoreWithoutDustCopy();
    void moveFilesIntoTakenName();
    void renameNodeOntoTaken();
    void deleteNode_data();
    void deleteNode();
    void plainFirstOnlyEdits_data();
    void plainFirstOnlyEdits();
    void zipBomb();
    void groupFolderSample();
    void groupCompletedWithStandIn_data();
    void groupCompletedWithStandIn();
    void groupWithOtherFilesCompletedWhenThere();
    void groupCompletedAndRenumbered();

private:
    // Assigning a new folder in init destroys the previous one, which removes it from disk with
    // all that a test left in it.
    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
    // Returns the absolute path of the folder, ready for makeNode.
    QString folder(const QString &name, const QStringList &files);
};

void TestDataOpenCVEdit::init()
{
    useSettings();
    tmp = std::make_unique<QTemporaryDir>();
    root = tmp->path();
    // The dust folder lies inside the temporary folder and is only named here, not made: the
    // delete tests need it to be missing at first. It can be set only once root is known.
    IniMng::instance()->setString(DUST_PATH, root + "/dust");
}

// Each file gets its name as given, subfolder included, as its content: "sub/c.png" holds the
// bytes "sub/c.png". The folder comes into being only through writeFile, so an empty list would
// leave no folder at all.
QString TestDataOpenCVEdit::folder(const QString &name, const QStringList &files)
{
    const QString dir = root + "/" + name;
    for (const QString &f : files)
        writeFile(dir + "/" + f, f.toUtf8());
    return dir;
}

void TestDataOpenCVEdit::renameFile_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("done");
    // The names expected in the item and on disk alike; a refused rename must therefore show the
    // two starting names in both places.
    QTest::addColumn<QStringList>("names");

    QTest::newRow("free name") << "c.png" << true << QStringList{"b.png", "c.png"};
    QTest::newRow("taken name") << "b.png" << false << QStringList{"a.png", "b.png"};
    // This target would land in root, beside the folder, where the item could no longer list it as
    // its own file.
    QTest::newRow("outside the folder") << "../x.png" << false << QStringList{"a.png", "b.png"};
}

void TestDataOpenCVEdit::renameFile()
{
    QFETCH(QString, to);
    QFETCH(bool, done);
    QFETCH(QStringList, names);
    DataOpenCVDirFull data;
    const QString dir = folder("f", {"a.png", "b.png"});
    Node *item = data.makeNode(dir);
    QVERIFY(item);
    QString newName = to;
    QCOMPARE(data.renameFile(item, "a.png", newName), done);
    QCOMPARE(namesOf(data, item), names);
    // The same list is checked against the disk, so a rename done on one side only fails here or
    // in the line before.
    QCOMPARE(filesBelow(dir), names);
}

void TestDataOpenCVEdit::renameFileListSwaps()
{
    DataOpenCVDirFull data;
    const QString dir = folder("f", {"a.png", "b.png", "c.png"});
    Node *item = data.makeNode(dir);
    // Both targets are taken, but by files that are themselves being renamed. Renaming one after
    // the other would run into the second file, so the list has to be handled as a whole; news
    // coming back unchanged shows that neither name was treated as taken.
    QStringList news{"b.png", "a.png"};
    QVERIFY(data.renameFileList(item, {"a.png", "b.png"}, news));
    QCOMPARE(news, (QStringList{"b.png", "a.png"}));
    // The bytes prove the swap, which the names alone cannot: the list of names is the same before
    // and after.
    QCOMPARE(readFile(dir + "/a.png"), QByteArray("b.png"));
    QCOMPARE(readFile(dir + "/b.png"), QByteArray("a.png"));
    // No file is left under a temporary name.
    QCOMPARE(filesBelow(dir), (QStringList{"a.png", "b.png", "c.png"}));
    QCOMPARE(namesOf(data, item), (QStringList{"a.png", "b.png", "c.png"}));

    // A list naming a file that is not there moves nothing.
    QStringList bad{"x.png", "y.png"};
    QVERIFY(!data.renameFileList(item, {"a.png", "gone.png"}, bad));
    QCOMPARE(filesBelow(dir), (QStringList{"a.png", "b.png", "c.png"}));
}

void TestDataOpenCVEdit::deleteAndRestoreFile()
{
    DataOpenCVDirFull data;
    const QString dir = folder("f", {"a.png", "sub/c.png"});
    Node *item = data.makeNode(dir);
    QCOMPARE(namesOf(data, item), (QStringList{"a.png", "sub/c.png"}));
    // Filled by a successful deleteFile with the path of the file in the dust folder, which
    // restoreFile needs later to bring it back.
    QString dust;
    // The dust folder does not exist yet: it is made first.
    QVERIFY(data.deleteFile(item, "sub/c.png", dust));
    QVERIFY(QFile::exists(dust));
    QCOMPARE(namesOf(data, item), QStringList{"a.png"});
    // Passed in as the wanted name and read again after the call: the place is free, so the name
    // must come back unchanged, subfolder included.
    QString name = "sub/c.png";
    QVERIFY(data.restoreFile(item, dust, name));
    QCOMPARE(name, QString("sub/c.png"));
    QCOMPARE(readFile(dir + "/sub/c.png"), QByteArray("sub/c.png"));
    QCOMPARE(namesOf(data, item), (QStringList{"a.png", "sub/c.png"}));

    // A failed delete must leave the output string alone, so a caller cannot take an old value for
    // a new dust path; the marker text makes a write visible.
    QString untouched = "kept";
    QVERIFY(!data.deleteFile(item, "none.png", untouched));
    QCOMPARE(untouched, QString("kept"));
}

void TestDataOpenCVEdit::restoreWithoutDustCopy()
{
    DataOpenCVDirFull data;
    const QString dir = folder("f", {"a.png"});
    Node *item = data.makeNode(dir);
    // "b.png" is free in the folder and in the item, so the restore can fail only because its
    // source is missing. The item must not list a file that never arrived.
    QString name = "b.png";
    QVERIFY(!data.restoreFile(item, root + "/dust/gone.png", name));
    QCOMPARE(namesOf(data, item), QStringList{"a.png"});
}

void TestDataOpenCVEdit::moveFilesIntoTakenName()
{
    DataOpenCVDirFull data;
    const QString from = folder("from", {"a.png", "b.png"});
    const QString to = folder("to", {"a.png"});
    Node *src = data.makeNode(from);
    Node *dst = data.makeNode(to);
    // Carries the wanted names in and the names really used out, one for each source name.
    QStringList dest{"a.png"};
    QVERIFY(data.moveFilesBetweenNodes(src, dst, {"a.png"}, dest));
    QCOMPARE(dest, QStringList{"a(1).png"});
    QCOMPARE(namesOf(data, src), QStringList{"b.png"});
    // The names stay sorted: "a(1).png" comes before "a.png" because '(' has a lower character
    // code than '.'.
    QCOMPARE(namesOf(data, dst), (QStringList{"a(1).png", "a.png"}));
    QCOMPARE(readFile(to + "/a(1).png"), QByteArray("a.png"));

    // A source name the item does not list moves nothing.
    QStringList none{"z.png"};
    QVERIFY(!data.moveFilesBetweenNodes(src, dst, {"z.png"}, none));
    QCOMPARE(filesBelow(from), QStringList{"b.png"});
}

void TestDataOpenCVEdit::renameNodeOntoTaken()
{
    DataOpenCVDirFull data;
    Node *item = data.makeNode(folder("f", {"a.png"}));
    // No item is made for this folder; its presence on disk is enough to make the name taken.
    folder("g", {"x.txt"});
    // In and out again: the wanted path goes in and the path really used, here with "(1)" added,
    // comes back.
    QString path = root + "/g";
    QVERIFY(data.renameNode(item, path));
    QCOMPARE(path, root + "/g(1)");
    // The lookup by path must follow the rename, or the item could not be found under its new
    // folder.
    QCOMPARE(data.nodeByPath(path), item);
    QVERIFY(QFile::exists(root + "/g(1)/a.png"));
}

void TestDataOpenCVEdit::deleteNode_data()
{
    QTest::addColumn<QString>("dust");
    QTest::addColumn<bool>("done");

    // Two levels are missing here, so making only the last one would not do.
    QTest::newRow("dust folder to be made") << "/dust/deeper" << true;
    // "/plain.txt" is a regular file, so no folder can be made below it and the deletion has to
    // fail before anything is moved.
    QTest::newRow("dust under a file") << "/plain.txt/dust" << false;
}

void TestDataOpenCVEdit::deleteNode()
{
    QFETCH(QString, dust);
    QFETCH(bool, done);
    writeFile(root + "/plain.txt", "x");
    // Replaces the dust path set by init; this has to come before the deletion.
    IniMng::instance()->setString(DUST_PATH, root + dust);
    IniMng::instance()->setBool(B_UNION_DUST, true);
    DataOpenCVDirFull data;
    const QString dir = folder("f", {"a.png"});
    Node *item = data.makeNode(dir);
    Node *other = data.makeNode(folder("g", {"a.png"}));
    // The pair shows what becomes of the edges: it must go together with a deleted item and stay
    // when the deletion fails.
    QVERIFY(data.compareAndLink(item, other, true));
    QString dustPath;
    QCOMPARE(data.deleteNode(item, dustPath), done);
    QCOMPARE(data.holdsNode(item, SetS), !done);
    QCOMPARE(QFile::exists(dir + "/a.png"), !done);
    QCOMPARE(data.edgeCount(SetS), done ? 0 : 1);
    if (done)
        QVERIFY(QFile::exists(dustPath + "/a.png"));
    else
        QVERIFY(dustPath.isEmpty());
    // After a successful deletion the collection no longer holds the item, so the test frees it.
    // After a failed one it is still held, and deleting it here would leave the collection with a
    // dangling pointer.
    if (done)
        delete item;
}

void TestDataOpenCVEdit::plainFirstOnlyEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("marked"); // where the first file's histogram is, -1 for gone

    // "a.png" becomes "z.png" and sorts last, so its histogram has to travel from place 0 to place
    // 2 with it.
    QTest::newRow("rename first file last") << "rename" << QStringList{"b.png", "c.png", "z.png"} << 2;
    QTest::newRow("rename another file") << "renameOther" << QStringList{"a.png", "c.png", "d.png"} << 0;
    // No index equals -1, so with this value the loop in the test demands that the first file's
    // histogram is found nowhere.
    QTest::newRow("delete first file") << "delete" << QStringList{"b.png", "c.png"} << -1;
    QTest::newRow("move first file away") << "move" << QStringList{"b.png", "c.png"} << -1;
}

// An item that holds only its first file's histogram (the single-file
// decision) gets the others' before an edit pairs names with histograms.
void TestDataOpenCVEdit::plainFirstOnlyEdits()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, names);
    QFETCH(int, marked);
    // Set before the collection is made and the items are added, as the test is about items in
    // this single-histogram state.
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
    DataOpenCVDirPlain data;
    const QString dir = folder("p", {"a.png", "b.png", "c.png"});
    const QString other = folder("q", {"x.png"});
    // Built by hand to get three names with one histogram. The files on disk hold only text, so
    // nothing read from them can give image(7), which marks the first file.
    auto *item = new NodeOpenCVDir(1, dir, {"a.png", "b.png", "c.png"}, images({7}), 1);
    auto *elsewhere = new NodeOpenCVDir(2, other, {"x.png"}, images({9}), 1);
    QVERIFY(data.addNode(item, SetS));
    QVERIFY(data.addNode(elsewhere, SetS));

    bool done = false;
    if (edit == "rename") {
        QString to = "z.png";
        done = data.renameFile(item, "a.png", to);
    } else if (edit == "renameOther") {
        QString to = "d.png";
        done = data.renameFile(item, "b.png", to);
    } else if (edit == "delete") {
        QString dust;
        done = data.deleteFile(item, "a.png", dust);
    } else {
        QStringList dest{"a.png"};
        done = data.moveFilesBetweenNodes(item, elsewhere, {"a.png"}, dest);
    }
    QVERIFY(done);
    NodeOpenCVDir copy;
    data.copyNode(item, &copy);
    QCOMPARE(copy.lFileNames, names);
    // One histogram for each name shows that the missing ones were filled in; the edit itself
    // started from a single one.
    QCOMPARE(copy.lFeatures.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(copy.lFeatures.at(i) == image(7), i == marked);
    // The moved file brings its histogram along: "a.png" sorts before "x.png", so image(7) must
    // come before image(9) in the target.
    if (edit == "move") {
        data.copyNode(elsewhere, &copy);
        QCOMPARE(copy.lFileNames, (QList<QString>{"a.png", "x.png"}));
        QCOMPARE(copy.lFeatures, (QList<FeatureOpenCV>{image(7), image(9)}));
    }
}

void TestDataOpenCVEdit::zipBomb()
{
    const QString zip = root + "/g.zip";
    // Two members give 64 bytes but claim 209,715,200 (200 << 20) and 314,572,800 (300 << 20). The
    // members are written out of name order, so the sorted list checked below cannot come from the
    // archive's order.
    QVERIFY(ZipWriter::makeZip(zip, {{"b.png", "not an image"},
                                     ZipWriter::lying("bomb.png", QByteArray(64, '\0'), 200u << 20),
                                     ZipWriter::lying("huge.png", QByteArray(64, '\0'), 300u << 20),
                                     {"a.png", "also not an image"},
                                     {"notes.txt", "text"}}));
    DataOpenCVGroup data;
    QElapsedTimer clock;
    // Started after the archive is written, so the five seconds cover makeNode alone.
    clock.start();
    auto *item = static_cast<NodeOpenCVGroup *>(data.makeNode(zip));
    QVERIFY(item);
    QVERIFY(clock.elapsed() < 5000);
    NodeOpenCVGroup copy;
    data.copyNode(item, &copy);
    // The bomb, never inflated, and the member claiming more than the bound,
    // never read, stay as members without a match; the two images are
    // fingerprinted (empty without a detector).
    QCOMPARE(copy.lFileNames, (QList<QString>{"a.png", "b.png", "bomb.png", "huge.png", "notes.txt"}));
    // Five names but four histograms: "notes.txt" is listed without one. In a group, then, a name
    // and a histogram at the same index need not belong together.
    QCOMPARE(copy.lFeatures.size(), 4);
    QVERIFY(!copy.bIsDir);
    // Edits of a zip group touch no file and answer false.
    QString newName = "c.png";
    QVERIFY(!data.renameFile(item, "a.png", newName));
    QString dust;
    QVERIFY(!data.deleteFile(item, "a.png", dust));
}

void TestDataOpenCVEdit::groupFolderSample()
{
    // Has to be set before makeNode, which takes its sample by this mode.
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, BOUND2);
    DataOpenCVGroup data;
    QStringList files{"notes.txt"};
    for (int i = 1; i <= 7; ++i)
        files.append(QStringLiteral("%1.png").arg(i));
    auto *item = static_cast<NodeOpenCVGroup *>(data.makeNode(folder("g", files)));
    QVERIFY(item);
    NodeOpenCVGroup copy;
    data.copyNode(item, &copy);
    QCOMPARE(copy.lFileNames.size(), 7); // the text file is not listed
    QCOMPARE(copy.lFeatures.size(), 4);  // the BOUND2 sample: 1, 2, 6, 7
    QVERIFY(copy.bIsDir);
    // With no picture in the folder there is nothing to compare, so no item is made and the result
    // is null.
    QVERIFY(!data.makeNode(folder("none", {"notes.txt"})));

    // A picture whose name is not UTF-8 stands in its folder's names, as the
    // search lists it, and gives an empty histogram in the sample.
    const QString bad = folder("h", {"a.png"});
    // The byte 0xfe never occurs in valid UTF-8, so a QString cannot carry this name; the path is
    // put together and written as raw bytes. The '.' also ends the hex escape.
    const QByteArray raw = QFile::encodeName(bad) + "/b\xfe.png";
    QVERIFY(TestFiles::writeRaw(raw, "b"));
    // Removes the file by its raw bytes, as the name cannot be spelled as a QString. The guard
    // runs too when a failed check returns early.
    const auto removeRaw = qScopeGuard([&] { ::unlink(raw.constData()); });
    data.copyNode(data.makeNode(bad), &copy);
    QCOMPARE(copy.lFileNames, (QList<QString>{"a.png", AuxFile::standInName("b\xfe.png")}));
    QCOMPARE(copy.lFeatures.size(), 2);
}

// A stand-in for a picture whose name is not UTF-8, or whose path is too
// long, can never be read: a folder group holding one is completed and kept
// after its first comparison as well, its empty histogram final.
void TestDataOpenCVEdit::groupCompletedWithStandIn_data()
{
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("name not UTF-8") << false;
    QTest::newRow("path too long") << true;
}

void TestDataOpenCVEdit::groupCompletedWithStandIn()
{
    QFETCH(bool, tooLong);
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, BOUND2);
    IniMng::instance()->setInt(GRP_SIM_TYPE, BOUND2);
    DataOpenCVGroup data;
    // Six ordinary pictures and the one added below make seven, of which the BOUND2 sample takes
    // four: the first two and the last two.
    const QString dir = folder("s", {"1.png", "2.png", "3.png", "4.png", "5.png", "6.png"});
    const QByteArray raw = QFile::encodeName(dir) + "/4\xfe.png";
    DeepFolder deep;
    if (tooLong)
        QVERIFY(deep.make(dir, "4.png", "bad"));
    else
        QVERIFY(TestFiles::writeRaw(raw, "bad"));
    // In the row with the long path this file was never written; unlink then just fails, and its
    // result is not used.
    const auto removeRaw = qScopeGuard([&] { ::unlink(raw.constData()); });
    Node *a = data.makeNode(dir);
    Node *b = data.makeNode(folder("t", {"1.png", "2.png"}));
    QVERIFY(a && b);
    NodeOpenCVGroup copy;
    data.copyNode(a, &copy);
    QCOMPARE(copy.lFileNames.size(), 7);
    QCOMPARE(copy.lFeatures.size(), 4);
    // The null pointers leave out the three similarity values; here only a text that is not empty,
    // and the completion the comparison brings about, matter.
    QVERIFY(!data.groupSimilarityLocked(a, b, nullptr, nullptr, nullptr).isEmpty());
    data.copyNode(a, &copy);
    // Seven histograms for seven names: the unreadable picture counts with its empty one,
    // otherwise the group would stay incomplete.
    QCOMPARE(copy.lFeatures.size(), 7);
}

// A folder group may list other files beside its pictures (a recheck lists
// every file below it). Its completion checks each picture that gave no
// histogram, not the name at the same place: while a picture is away the
// group keeps what it held; once it is back, it is completed.
void TestDataOpenCVEdit::groupWithOtherFilesCompletedWhenThere()
{
    // With this mode the new group holds one histogram, so two of its three pictures are still
    // open when the first comparison comes.
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, FRIST);
    IniMng::instance()->setInt(GRP_SIM_TYPE, FULL);
    DataOpenCVGroup data;
    const QString dir = folder("g", {"0.txt", "1.png", "2.png", "3.png"});
    Node *a = data.makeNode(dir);
    Node *b = data.makeNode(folder("h", {"1.png"}));
    QVERIFY(a && b);
    NodeOpenCVGroup copy;
    data.copyNode(a, &copy);
    QCOMPARE(copy.lFeatures.size(), 1);
    // makeNode does not list the text file, so it is put in by hand. Every picture now stands one
    // place further on: the only histogram, at index 0, belongs to "1.png" at index 1.
    copy.lFileNames.prepend("0.txt");
    data.updateNode(a, &copy);

    // Three pictures need histograms 0 to 2. The names at those places are "0.txt", "1.png" and
    // "2.png", all still there, so a check by place would miss that "3.png" is away.
    QVERIFY(QFile::rename(dir + "/3.png", root + "/3.png"));
    data.groupSimilarityLocked(a, b, nullptr, nullptr, nullptr);
    data.copyNode(a, &copy);
    // Nothing is filled in halfway: "2.png" is there and could be read, yet the group keeps just
    // the one histogram.
    QCOMPARE(copy.lFeatures.size(), 1);
    QVERIFY(QFile::rename(root + "/3.png", dir + "/3.png"));
    data.groupSimilarityLocked(a, b, nullptr, nullptr, nullptr);
    data.copyNode(a, &copy);
    QCOMPARE(copy.lFileNames, (QList<QString>{"0.txt", "1.png", "2.png", "3.png"}));
    // Four names and three histograms, as the text file has none.
    QCOMPARE(copy.lFeatures.size(), 3);
}

// A folder group made from a sample holds every image's histogram after its
// first comparison; a renumbering onto its own names loses no file.
void TestDataOpenCVEdit::groupCompletedAndRenumbered()
{
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, BOUND2);
    IniMng::instance()->setInt(GRP_SIM_TYPE, BOUND2);
    DataOpenCVGroup data;
    QStringList files;
    for (int i = 1; i <= 7; ++i)
        files.append(QStringLiteral("%1.png").arg(i));
    const QString dir = folder("g", files);
    Node *a = data.makeNode(dir);
    Node *b = data.makeNode(folder("h", {"1.png", "2.png"}));
    QVERIFY(a && b);
    NodeOpenCVGroup copy;
    data.copyNode(a, &copy);
    QCOMPARE(copy.lFeatures.size(), 4);
    QVERIFY(!data.groupSimilarityLocked(a, b, nullptr, nullptr, nullptr).isEmpty());
    data.copyNode(a, &copy);
    QCOMPARE(copy.lFeatures.size(), 7);

    // "8.png" is free, but "1.png" belongs to a file outside the list and must not be overwritten,
    // so "6.png" gets "1(1).png" and news reports it.
    QStringList news{"8.png", "1.png"};
    QVERIFY(data.renameFileList(a, {"7.png", "6.png"}, news));
    QCOMPARE(news, (QStringList{"8.png", "1(1).png"}));
    QCOMPARE(readFile(dir + "/8.png"), QByteArray("7.png"));
    QCOMPARE(readFile(dir + "/1(1).png"), QByteArray("6.png"));
    QCOMPARE(readFile(dir + "/1.png"), QByteArray("1.png"));
    QCOMPARE(filesBelow(dir).size(), 7);
    data.copyNode(a, &copy);
    QCOMPARE(copy.lFileNames.size(), 7);
    QCOMPARE(copy.lFeatures.size(), 7);

    // Here "2.png" is taken only by a file that moves on to "3.png" in the same call, so it counts
    // as free and no "(1)" is added.
    QStringList shifted{"2.png", "3.png"};
    QVERIFY(data.renameFileList(b, {"1.png", "2.png"}, shifted));
    QCOMPARE(shifted, (QStringList{"2.png", "3.png"}));
    const QString other = root + "/h";
    QCOMPARE(filesBelow(other), (QStringList{"2.png", "3.png"}));
    // The bytes show the shift by one: what was "1.png" is now "2.png", and nothing was
    // overwritten on the way.
    QCOMPARE(readFile(other + "/2.png"), QByteArray("1.png"));
    QCOMPARE(readFile(other + "/3.png"), QByteArray("2.png"));
}

// Runs the tests under a QCoreApplication, so nothing in them may need a window or a display.
QTEST_GUILESS_MAIN(TestDataOpenCVEdit)
#include "test_dataopencv_edit.moc"
