// The colour folder collections: items built from folders on disk, the
// first-image decision of the plain check with its full folder text, the
// completion of missing histograms, folders without histograms, refused
// pairs and the debug dump.
#include "ColorFixture.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "core/Edge.h"
#include "features/FeatureList.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace ColorFixture;

namespace {

// Holds a folder collection of type D for one test and cleans it up at the end of the scope, so
// the full and the plain kind share the same helper.
template <class D>
struct Dirs
{
    D data;
    ~Dirs() { data.clearCollection(); data.freeRetired(); }

    // Files an item with ready-made histograms, so no folder has to exist on disk. A refused item
    // is deleted here and null is returned.
    Node *add(const QString &path, const QList<FeatureColor> &features, int set = SetS)
    {
        Node *n = dirItem(data.newNodeId(), path, features);
        if (!data.addNode(n, set)) {
            delete n;
            return nullptr;
        }
        return n;
    }
};

// What a call writes to standard output.
template <class F>
QStringList stdoutOf(F call)
{
    // The output is caught at descriptor level, so it does not matter which C or C++ stream the
    // call prints through, as long as its buffer is flushed before descriptor 1 is restored.
    QTemporaryDir tmp;
    const QByteArray path = QDir(tmp.path()).filePath("out").toLocal8Bit();
    // Text still buffered from before the call would otherwise end up in the file.
    std::fflush(stdout);
    const int saved = dup(1);
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    call();
    // Must come before descriptor 1 is put back: output to a file is normally held in a buffer,
    // and flushing it later would send it to the real standard output.
    std::fflush(stdout);
    dup2(saved, 1);
    close(fd);
    close(saved);
    QFile f(QString::fromLocal8Bit(path));
    f.open(QIODevice::ReadOnly);
    // Empty parts are dropped, so the final newline adds no entry, and blank lines in the output
    // go unnoticed.
    return QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestDataColorDir : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void makeNodeListsTheImages();
    void makeNodeWithoutImages();
    void plainCheckBuildsAndCompletesTheFirstOnly();
    void plainCheckDecidesByTheFirstImages_data();
    void plainCheckDecidesByTheFirstImages();
    void foldersWithoutHistogramsNeverPair();
    void refusedPairLeavesTheValues();
    void printDebug();

private:
    // Shared by all tests of the run, so each one works in a subfolder of its own ("full", "text",
    // "plain") and does not pick up another's pictures.
    QTemporaryDir tmp;
};

void TestDataColorDir::init()
{
    useSettings();
}

void TestDataColorDir::makeNodeListsTheImages()
{
    const QString dir = tmp.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/sub")));
    // Written before a.png, so the order of the names checked below cannot simply be the order of
    // creation.
    QVERIFY(writePicture(dir + QStringLiteral("/b.png"), qRgb(255, 0, 0), qRgb(0, 0, 255), 0.5));
    QVERIFY(writePicture(dir + QStringLiteral("/a.png"), qRgb(0, 255, 0), qRgb(0, 0, 255), 0.25));
    QVERIFY(writePicture(dir + QStringLiteral("/sub/c.png"), qRgb(9, 9, 9), qRgb(250, 250, 250), 0.75));
    QFile notes(dir + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();

    DataColorDirFull data;
    auto *item = static_cast<NodeColorDir *>(data.makeNode(dir));
    QVERIFY(item);
    // Names are relative to the folder, sorted, and include those from subfolders. The text file
    // is skipped.
    QCOMPARE(item->lFileNames, (QList<QString>{"a.png", "b.png", "sub/c.png"}));
    QCOMPARE(item->lFeatures.size(), qsizetype(3));
    for (const FeatureColor &f : item->lFeatures)
        QVERIFY(!f.isEmpty());
    QCOMPARE(int(item->cLevel), 1);
    QCOMPARE(data.nodeByPath(dir), item);
    QVERIFY(data.tree().contains(item));

    // The same folder again: built, but not filed, and the caller's.
    Node *twice = data.makeNode(dir);
    // A non-null result does not mean that the item was filed. For a path already held, makeNode()
    // returns a second item which the caller must delete.
    QVERIFY(twice && twice != item);
    QCOMPARE(data.nodeCount(SetS), 1);
    delete twice;
    data.clearCollection();
    data.freeRetired();
}

void TestDataColorDir::makeNodeWithoutImages()
{
    const QString dir = tmp.filePath(QStringLiteral("text"));
    QVERIFY(QDir().mkpath(dir));
    QFile notes(dir + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    DataColorDirFull data;
    // A folder without pictures and a folder that does not exist both give null, and nothing is
    // filed.
    QVERIFY(!data.makeNode(dir));
    QVERIFY(!data.makeNode(tmp.filePath(QStringLiteral("missing"))));
    QCOMPARE(data.nodeCount(SetAll), 0);
}

void TestDataColorDir::plainCheckBuildsAndCompletesTheFirstOnly()
{
    const QString dir = tmp.filePath(QStringLiteral("plain"));
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writePicture(dir + QStringLiteral("/1.png"), qRgb(255, 0, 0), qRgb(0, 0, 255), 0.5));
    QVERIFY(writePicture(dir + QStringLiteral("/2.png"), qRgb(0, 255, 0), qRgb(0, 0, 255), 0.5));
    QVERIFY(writePicture(dir + QStringLiteral("/3.png"), qRgb(0, 255, 0), qRgb(255, 0, 0), 0.5));
    // Has to be set before makeNode(): with it on, all three names are listed but just the first
    // picture gets its histogram.
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);

    DataColorDirPlain data;
    auto *item = static_cast<NodeColorDir *>(data.makeNode(dir));
    QVERIFY(item);
    QCOMPARE(item->lFileNames.size(), qsizetype(3));
    QCOMPARE(item->lFeatures.size(), qsizetype(1));
    const FeatureColor first = item->lFeatures.first();

    // Reset, so that a true value afterwards can only come from completedCopy().
    item->bChanged = false;
    {
        NodeColorDir copy;
        QVERIFY(data.completedCopy(item, &copy));
    }
    // The missing histograms were added to the filed item itself and not just to the copy, which
    // is already gone here.
    QCOMPARE(item->lFeatures.size(), qsizetype(3));
    QVERIFY(item->lFeatures.first() == first);
    // Picture 2 is green and blue, picture 1 red and blue, so equal histograms would mean that the
    // first one had been repeated.
    QVERIFY(!(item->lFeatures.at(1) == first));
    QVERIFY(item->bChanged);

    item->bChanged = false;
    const QList<FeatureColor> complete = item->lFeatures;
    {
        NodeColorDir copy;
        // Nothing is missing this time, so the item must not be marked as changed again and its
        // histograms stay the same.
        QVERIFY(data.completedCopy(item, &copy));
    }
    QVERIFY(!item->bChanged);
    QVERIFY(equalFeatureColorList(item->lFeatures, complete));
    data.clearCollection();
    data.freeRetired();
}

void TestDataColorDir::plainCheckDecidesByTheFirstImages_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QByteArray>("similarText");
    // The limit is applied to a different number in each row: 0.75 for the first images passes,
    // 0.40 for the whole folders does not.
    QTest::newRow("first images decide") << true << true << QByteArray("0.75");
    QTest::newRow("whole folders decide") << false << false << QByteArray("0.40/0.40");
}

void TestDataColorDir::plainCheckDecidesByTheFirstImages()
{
    QFETCH(bool, single);
    QFETCH(bool, linked);
    QFETCH(QByteArray, similarText);
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, single);
    Dirs<DataColorDirPlain> d;
    // First images 0.75 alike, the second ones 0.05: s1 = 0.8 / 2.
    Node *a = d.add("/d/a", {hist({{1, 0.75f}, {2, 0.25f}}), hist({{10, 0.95f}, {30, 0.05f}})});
    // A first image shares no bin with the other folder's second image, so the greedy pairing can
    // only add 0.75 and 0.05. Both folders have two images, hence the same 0.40 twice.
    Node *b = d.add("/d/b", {hist({{1, 0.75f}, {3, 0.25f}}), hist({{20, 0.95f}, {30, 0.05f}})});
    QByteArray text;
    QCOMPARE(d.data.isSimilar(a, b, text), linked);
    QCOMPARE(text, similarText);
    Edge *e = d.data.compareAndLink(a, b, false);
    // When the first images decide, a pair may be linked whose stored text, 0.40/0.40, lies below
    // the limit.
    QCOMPARE(e != nullptr, linked);
    if (e)
        QCOMPARE(e->baValue, QByteArray("0.40/0.40")); // the full folder text
    float v = -1;
    QCOMPARE(d.data.compareFirstFeature(a, b, &v), QByteArray("0.75"));
    QCOMPARE(v, 0.75f);
}

void TestDataColorDir::foldersWithoutHistogramsNeverPair()
{
    // A limit of 0 would let a score of 0.00 through, so the pairs must fail because their score
    // is undefined.
    IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.0);
    Dirs<DataColorDirFull> full;
    Node *empty = full.add("/d/empty", {});
    Node *other = full.add("/d/other", {hist({{1, 1.0f}})});
    // Preset to -1 to show that both values are written as 0 here, whereas a refused pair leaves
    // them alone.
    float s1 = -1, s2 = -1;
    QCOMPARE(full.data.compareDirs(empty, other, &s1, &s2), QByteArray("0.00/0.00"));
    QCOMPARE(s1, 0.0f);
    QCOMPARE(s2, 0.0f);
    QByteArray text;
    QVERIFY(!full.data.isSimilar(empty, other, text));
    QVERIFY(!full.data.compareAndLink(empty, other, true));
    QVERIFY(!std::isnan(s1));

    Dirs<DataColorDirPlain> plain;
    Node *p = plain.add("/d/p", {});
    Node *q = plain.add("/d/q", {hist({{1, 1.0f}})});
    float v = -1;
    QCOMPARE(plain.data.compareFirstFeature(p, q, &v), QByteArray("0.00"));
    QCOMPARE(v, 0.0f);
    // Now the first images decide, and an empty folder has none. Force does not help either.
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
    QVERIFY(!plain.data.compareAndLink(p, q, true));
    QCOMPARE(plain.data.edgeCount(SetAll), 0);
}

void TestDataColorDir::refusedPairLeavesTheValues()
{
    Dirs<DataColorDirFull> d;
    Node *own = d.add("/d/own", {hist({{1, 1.0f}})});
    Node *added = d.add("/d/added", {hist({{1, 1.0f}})}, SetQ);
    // Two different presets, so a write to either value would show.
    float s1 = -1, s2 = -2;
    QVERIFY(d.data.compareDirs(own, added, &s1, &s2).isEmpty());
    QCOMPARE(s1, -1.0f);
    QCOMPARE(s2, -2.0f);
    QVERIFY(!d.data.compareAndLink(own, added, true));
}

void TestDataColorDir::printDebug()
{
    Dirs<DataColorDirFull> full;
    full.add("/d/a", {hist({{1, 1.0f}})});
    const QStringList lines = stdoutOf([&] { full.data.printDebug(); });
    // One item was filed, so one node id is used up and sNs holds one entry. There are no pairs,
    // so the edge sets and both maps are empty.
    const QStringList expected{"DataColorDirFull::printDebug()", "  strDirBase=", "  uniNID=1", "  uniEID=0",
                               "  sNs.size()=1", "  sNq.size()=0", "  sEs.size()=0", "  sEq.size()=0",
                               "  mNEs:", "    size()=0", "    ukey.size()=0", "     val.size()=0",
                               "  mNEq:", "    size()=0", "    ukey.size()=0", "     val.size()=0",
                               "  bEdgeSorted:0"};
    QCOMPARE(lines, expected);

    Dirs<DataColorDirPlain> plain;
    const QStringList plainLines = stdoutOf([&] { plain.data.printDebug(); });
    QCOMPARE(plainLines.first(), QStringLiteral("DataColorDirPlain::printDebug()"));
    QVERIFY(!plainLines.contains(QStringLiteral("  sNq.size()=0")));
    // The plain dump lacks the sNq line: 16 lines against 17.
    QCOMPARE(plainLines.size(), expected.size() - 1);
}

QTEST_GUILESS_MAIN(TestDataColorDir)
#include "test_datacolor_dir.moc"
