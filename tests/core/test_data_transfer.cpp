// The mode conversion between byte folder collections: raised pairs and
// their items carried over, items whose folders are gone, merges into the
// destination's own items, zip groups into folder modes, and the end of the
// run in every case.
#include "bin/BinCollectionFixture.h"

#include "core/DataTransfer.h"
#include "pipeline/ThreadDataTr.h"

#include <QSignalSpy>
#include <QTest>

using namespace BinFixture;

namespace {

const QByteArray kA = "aaaa-image-bytes";
const QByteArray kB = "bbbb-image-bytes";
const QByteArray kC = "cccc-image-bytes";

// Runs the conversion to its end; false when it did not end in time.
bool convert(Data *source, Data *destination, int *newEdges = nullptr, int *deleted = nullptr,
             bool stopFirst = false)
{
    ThreadDataTr thread(source, destination);
    QSignalSpy made(&thread, &PipelineMaster::sig_newEdge);
    QSignalSpy gone(&thread, &PipelineMaster::sig_deleteNode);
    if (stopFirst)
        thread.slotStop();
    thread.start();
    const bool ended = thread.wait(20000);
    if (newEdges)
        *newEdges = int(made.count());
    if (deleted)
        *deleted = int(gone.count());
    return ended;
}

Node *itemAt(Data &d, const QString &path)
{
    return d.nodeByPath(path);
}

} // namespace

class TestDataTransfer : public QObject
{
    Q_OBJECT

    QTemporaryDir *root = nullptr;
    QString dirA, dirB, dirC;

private slots:
    void init()
    {
        root = new QTemporaryDir;
        useSettings(root->filePath("dust"));
        dirA = makeFolder(root->path(), "A", {{"1.jpg", kA}, {"2.jpg", kB}});
        dirB = makeFolder(root->path(), "B", {{"1.jpg", kA}, {"2.jpg", kB}});
        dirC = makeFolder(root->path(), "C", {{"1.jpg", kC}});
    }
    void cleanup()
    {
        delete root;
        root = nullptr;
        IniMng::destroy();
    }

    void fullIntoPlainCarriesItemsAndRaisedPair()
    {
        DataBinDirFull source;
        DataBinDirPlain destination;
        Node *a = source.makeNode(dirA);
        Node *b = source.makeNode(dirB);
        QVERIFY(source.makeNode(dirC));
        Edge *e = source.compareAndLink(a, b, false);
        QVERIFY(e);
        e->cLevel = 3; // raised above EDGE_LEVEL_DEF 1
        int made = 0;
        QVERIFY(convert(&source, &destination, &made));
        QCOMPARE(destination.nodeCount(SetAll), 3);
        Node *da = itemAt(destination, dirA);
        Node *db = itemAt(destination, dirB);
        QVERIFY(da && db);
        Edge *de = destination.edgeBetween(da, db, SetAll);
        QVERIFY(de);
        QCOMPARE(int(de->cLevel), 3);
        // Signalled once, by the pair phase; the item phase finds it made.
        QCOMPARE(made, 1);
        // The source is only read.
        QCOMPARE(source.nodeCount(SetAll), 3);
        QCOMPARE(source.edgeCount(SetAll), 1);
    }

    void existingDestinationItemKeepsItsIdAndPairLevelIsOverwritten()
    {
        DataBinDirFull source;
        DataBinDirFull destination;
        Node *a = source.makeNode(dirA);
        Node *b = source.makeNode(dirB);
        Edge *e = source.compareAndLink(a, b, false);
        e->cLevel = 2;
        Node *da = destination.makeNode(dirA);
        Node *db = destination.makeNode(dirB);
        QVERIFY(destination.compareAndLink(da, db, false));
        const int idA = da->nId;
        // A second full-check view: the items are made afresh from disk.
        ThreadDataTr thread(&source, &destination);
        QSignalSpy updated(&thread, &PipelineMaster::sig_updateEdge);
        thread.start();
        QVERIFY(thread.wait(20000));
        QCOMPARE(destination.nodeCount(SetAll), 2);
        QCOMPARE(itemAt(destination, dirA)->nId, idA);
        QCOMPARE(int(destination.edgeBetween(da, db, SetAll)->cLevel), 2);
        QCOMPARE(updated.count(), 1);
    }

    void vanishedFolders()
    {
        DataBinDirFull source;
        DataBinDirPlain destination;
        const QString dirX = makeFolder(root->path(), "X", {{"1.jpg", kC}});
        const QString dirY = makeFolder(root->path(), "Y", {{"1.jpg", kC}});
        QVERIFY(source.makeNode(dirA));
        QVERIFY(source.makeNode(dirB));
        Node *gone = source.makeNode(dirC);
        QVERIFY(gone);
        Node *dx = destination.makeNode(dirX);
        Node *dy = destination.makeNode(dirY);
        QVERIFY(destination.compareAndLink(dx, dy, false));
        QVERIFY(QDir(dirC).removeRecursively());
        QVERIFY(QDir(dirX).removeRecursively());
        int made = 0;
        int deleted = 0;
        QVERIFY(convert(&source, &destination, &made, &deleted));
        // X's folder is gone: removed once from the destination; Y stays.
        QCOMPARE(deleted, 1);
        QVERIFY(!destination.containsPath(dirX));
        QVERIFY(destination.containsPath(dirY));
        // C's folder is gone: not carried, and the source keeps its item.
        QVERIFY(!destination.containsPath(dirC));
        QVERIFY(source.containsNode(gone, SetAll));
        QVERIFY(destination.containsPath(dirA) && destination.containsPath(dirB));
        QVERIFY(destination.edgeBetween(itemAt(destination, dirA), itemAt(destination, dirB), SetAll));
        QCOMPARE(made, 1);
    }

    void zipGroupIntoFolderModeIsSkipped()
    {
        DataBinGroup source;
        DataBinDirPlain destination;
        // A zip group made from lists alone: no folder form exists for it.
        auto *zip = new NodeBinGroup(source.newNodeId(), root->filePath("z.zip"), {"1.jpg"}, {md5(kA)}, 1);
        QVERIFY(source.addNode(zip, 1));
        QVERIFY(source.makeNode(dirA));
        QVERIFY(convert(&source, &destination));
        QCOMPARE(destination.nodeCount(SetAll), 1);
        QVERIFY(destination.containsPath(dirA));
        QVERIFY(!transferNode(&source, &destination, zip));
    }

    void groupIntoFullSamplesEveryFile()
    {
        DataBinGroup source;
        DataBinDirFull destination;
        QVERIFY(source.makeNode(dirA));
        QVERIFY(convert(&source, &destination));
        Node *d = itemAt(destination, dirA);
        QVERIFY(d);
        QCOMPARE(md5s(d).size(), 2);
    }

    void stopBeforeStartDoesNothing()
    {
        DataBinDirFull source;
        DataBinDirPlain destination;
        QVERIFY(source.makeNode(dirA));
        QVERIFY(convert(&source, &destination, nullptr, nullptr, true));
        QCOMPARE(destination.nodeCount(SetAll), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataTransfer)
#include "test_data_transfer.moc"
