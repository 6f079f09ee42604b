// The mode conversion between byte folder collections: raised pairs and
// their items carried over, items whose folders are gone, merges into the
// destination's own items, zip groups into folder modes, and the end of the
// run in every case. In every family: an item whose missing fingerprints
// would have to come from files that are not there is not carried.
#include "bin/BinCollectionFixture.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "core/DataMode.h"
#include "core/DataTransfer.h"
#include "core/NodeColorDir.h"
#include "core/NodeFactory.h"
#include "core/NodeOpenCVList.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVGroup.h"
#include "pipeline/ThreadDataTr.h"
#include "support/ImageFamilies.h"
#include "support/ModeCollections.h"
#include "support/OddFiles.h"
#include "support/ZipWriter.h"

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

using ModeCollections::collectionOf;

// A stored item's names and, per fingerprint, whether it is empty.
struct Prints
{
    QStringList names;
    QList<bool> empty;
    bool operator==(const Prints &o) const { return names == o.names && empty == o.empty; }
};

template <class F>
QList<bool> emptiness(const QList<F> &list)
{
    QList<bool> out;
    for (const F &f : list)
        out.append(f.isEmpty());
    return out;
}

Prints printsOf(const Data &d, Node *n)
{
    Prints p;
    std::unique_ptr<Node> copy(cloneNode(n));
    if (!copy)
        return p;
    d.copyNode(n, copy.get());
    p.names = copy->fileNames();
    if (auto *b = dynamic_cast<NodeBinDir *>(copy.get()))
        p.empty = emptiness(b->lMd5s);
    else if (auto *g = dynamic_cast<NodeBinGroup *>(copy.get()))
        p.empty = emptiness(g->lMd5s);
    else if (auto *c = dynamic_cast<NodeColorDir *>(copy.get()))
        p.empty = emptiness(c->lFeatures);
    else if (auto *o = dynamic_cast<NodeOpenCVList *>(copy.get()))
        p.empty = emptiness(o->lFeatures);
    return p;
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

    // A source item that holds fewer fingerprints than the destination mode
    // needs, converted after its files changed on disk (the folder itself is
    // still there): the full folder modes need one per file, the byte group
    // the digests of its sample, a folder made of a group every file's; a
    // plain-check folder that decides by the first picture takes a full
    // item's fingerprints as they are, or, merged into its own item, the
    // first picture's anew. Made only from files there to read, and carried
    // only while every file it lists is there: with a file moved away the
    // item is not carried (the destination's own
    // item of that path stays as it was), and the run counts it once for
    // the user; so it is, whatever the modes, when the folder itself was
    // moved away, and when the file gone is the middle one of five, which a
    // sample of two at each end does not read. A damaged picture that is
    // there keeps the empty histogram a search gives it.
    void incompleteItemIsNotCarried_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("stored"); // the destination holds the path already
        const struct
        {
            const char *name;
            int from, to;
        } conversions[] = {{"byte plain to full", 2, 3},
                           {"colour plain to full", 5, 6},
                           {"local-feature plain to full", 14, 15},
                           {"byte folder to group", 2, 17},
                           {"byte group to full", 17, 3},
                           {"local-feature group to full", 19, 15},
                           {"colour full to plain", 6, 5},
                           {"local-feature full to plain", 15, 14},
                           {"local-feature group to plain", 19, 14}};
        for (const auto &c : conversions) {
            for (const char *disk : {"files moved away", "folder moved away", "one file gone",
                                     "middle of five gone", "damaged picture", "all there"}) {
                for (bool stored : {false, true}) {
                    QTest::addRow("%s, %s%s", c.name, disk, stored ? ", merged" : "")
                        << c.from << c.to << QString::fromLatin1(disk) << stored;
                }
            }
        }
    }
    void incompleteItemIsNotCarried()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, disk);
        QFETCH(bool, stored);
        IniMng *ini = IniMng::instance();
        ini->setBool(DP_SIM_VAL_SINGLE, true);
        // Groups are built with their first picture only.
        ini->setInt(GRP_SIM_TYPE_DEF, FRIST);
        const QStringList pictures = ImageFamilies::writeFamily(root->filePath("made"), "p", 7, 320, 240, "jpg", 60, true);
        QVERIFY(pictures.size() >= 5);
        const int count = disk == "middle of five gone" ? 5 : 3;
        const QString dir = root->filePath("P");
        QVERIFY(QDir().mkpath(dir));
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names.append(QStringLiteral("%1.jpg").arg(i + 1));
            QVERIFY(QFile::copy(pictures.at(i), dir + "/" + names.last()));
        }
        std::unique_ptr<Data> source = collectionOf(from);
        std::unique_ptr<Data> destination = collectionOf(to);
        QVERIFY(source && destination);

        // The destination's own item, made while the folder lacked its last
        // file.
        Prints before;
        if (stored) {
            const QString last = names.last();
            QVERIFY(QFile::rename(dir + "/" + last, root->filePath(last)));
            Node *own = destination->makeNode(dir);
            QVERIFY(own);
            before = printsOf(*destination, own);
            QCOMPARE(before.names, names.mid(0, count - 1));
            QVERIFY(QFile::rename(root->filePath(last), dir + "/" + last));
        }
        Node *item = source->makeNode(dir);
        QVERIFY(item);
        const Prints made = printsOf(*source, item);
        QCOMPARE(made.names, names);
        const bool fromFull = from == 6 || from == 15;
        const QList<bool> whole(fromFull ? count : 1, false);
        QCOMPARE(made.empty, whole);

        const QString aside = root->filePath("aside");
        QVERIFY(QDir().mkpath(aside));
        if (disk == "folder moved away") {
            QVERIFY(QDir().rename(dir, aside + "/P"));
        } else if (disk == "files moved away") {
            for (const QString &name : names)
                QVERIFY(QFile::rename(dir + "/" + name, aside + "/" + name));
        } else if (disk == "one file gone" || disk == "middle of five gone") {
            QVERIFY(QFile::rename(dir + "/3.jpg", aside + "/3.jpg"));
        } else if (disk == "damaged picture") {
            QFile damaged(dir + "/2.jpg");
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(damaged.write("\xff\xd8 not a picture any more") > 0);
        }

        // The conversion samples by the destination's type, now BOUND2.
        ini->setInt(GRP_SIM_TYPE, BOUND2);
        ini->setInt(GRP_SIM_TYPE_DEF, BOUND2);
        ThreadDataTr thread(source.get(), destination.get());
        thread.start();
        QVERIFY(thread.wait(60000));
        // Only the first picture's histogram is made for a plain check.
        const bool toPlain = to == 5 || to == 14;
        const bool carried = disk == "damaged picture" || disk == "all there";
        QCOMPARE(thread.leftOutCount(), carried ? 0 : 1);
        Node *now = destination->nodeByPath(dir);
        if (!carried) {
            QCOMPARE(now != nullptr, stored);
            if (now)
                QCOMPARE(printsOf(*destination, now).names, before.names);
            if (now)
                QCOMPARE(printsOf(*destination, now).empty, before.empty);
            return;
        }
        QVERIFY(now);
        const Prints after = printsOf(*destination, now);
        QCOMPARE(after.names, names);
        // One fingerprint per file; the damaged picture gives no histogram,
        // its bytes still a digest.
        const bool histograms = to != 3 && to != 17;
        QList<bool> expected{false, disk == "damaged picture" && histograms, false};
        if (toPlain)
            expected = stored ? QList<bool>(1, false) : made.empty;
        QCOMPARE(after.empty, expected);
        // The source is only read.
        QCOMPARE(printsOf(*source, item), made);
    }

    // A zip group merged into the destination's own item of its archive
    // (listed before, without the member left out for its name) is sampled
    // and named from the archive's group listing, as a search lists it: the
    // left-out member stands in it with an empty digest, so it is no exact
    // copy of a group that lacks that member. With the archive moved aside
    // or unreadable nothing can be sampled: the own item keeps its names and
    // digests, and the run counts the group as not carried.
    void mergedZipGroupHoldsLeftOutMembers_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::newRow("there") << "there";
        QTest::newRow("renamed away") << "renamed away";
        QTest::newRow("unreadable") << "unreadable";
    }
    void mergedZipGroupHoldsLeftOutMembers()
    {
        QFETCH(QString, archive);
        IniMng::instance()->setInt(GRP_SIM_TYPE, FULL);
        const QString zip = root->filePath("z.zip");
        QVERIFY(ZipWriter::makeZip(zip, {{"1.jpg", kA}, {"2.jpg", kB}, {"../3.jpg", kC}}));
        std::unique_ptr<Data> source = collectionOf(19);
        DataBinGroup destination;
        auto *own = new NodeBinGroup(destination.newNodeId(), zip, {"1.jpg", "2.jpg"}, {md5(kA)}, 1);
        QVERIFY(destination.addNode(own, 1));
        auto *item = new NodeOpenCVGroup(source->newNodeId(), zip, {"1.jpg", "2.jpg", "3.jpg"}, {}, 1);
        QVERIFY(static_cast<DataOpenCVGroup *>(source.get())->addNode(item, 1));
        if (archive == "renamed away") {
            QVERIFY(QFile::rename(zip, zip + ".aside"));
        } else if (archive == "unreadable") {
            QVERIFY(QFile::remove(zip));
            if (!OddFiles::makeNoOneOpens(zip))
                QSKIP("no file here that is regular and opens for no one");
        }
        ThreadDataTr thread(source.get(), &destination);
        thread.start();
        QVERIFY(thread.wait(20000));
        Node *now = destination.nodeByPath(zip);
        QCOMPARE(now, static_cast<Node *>(own));
        const Prints after = printsOf(destination, now);
        if (archive != "there") {
            QCOMPARE(thread.leftOutCount(), 1);
            QCOMPARE(after.names, (QStringList{"1.jpg", "2.jpg"}));
            QCOMPARE(md5s(now), QList<QByteArray>{md5(kA)});
            return;
        }
        QCOMPARE(thread.leftOutCount(), 0);
        QCOMPARE(after.names, (QStringList{"1.jpg", "2.jpg", "3.jpg"}));
        QCOMPARE(md5s(now), (QList<QByteArray>{md5(kA), md5(kB), QByteArray()}));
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
