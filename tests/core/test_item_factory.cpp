/*
 * Runs table-driven Qt Test slots against the free functions that create, clone, merge, count and
 * fingerprint items. A slot ending in _data fills rows, and the slot of the same name without the
 * suffix runs once per row and fetches its columns. The clone and merge slots build items in
 * memory from fixed digests and one-bin histograms, while the compute slots write real files or
 * archives into a temporary directory and compare against digests or histograms worked out here.
 * The IniMng singleton is the state shared between slots, so it is reset before each run.
 */
#include "ZipFixture.h"

#include "app/IniMng.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/NodeFactory.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <typeinfo>

namespace {

// Gives the raw 16-byte digest rather than hex text, which is the form the items hold and the
// reason featureCount reports 16 for a computed file item.
QByteArray md5Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// A short write counts as failure as well as a failed open. The file is flushed and closed when f
// goes out of scope, so callers can read it back as soon as this returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

FeatureColor hist(int key, float weight)
{
    FeatureColor f;
    f.mHist.insert(key, weight);
    return f;
}

// Compares the exact dynamic type with typeid, where a dynamic_cast would also accept a derived
// class and could report the wrong row. A plain Node gives "other", and a null pointer is handled
// first because typeid on a dereferenced null polymorphic pointer throws.
QString className(const Node *n)
{
    if (!n)
        return QStringLiteral("null");
    if (typeid(*n) == typeid(NodeBinFile))
        return QStringLiteral("NodeBinFile");
    if (typeid(*n) == typeid(NodeBinDir))
        return QStringLiteral("NodeBinDir");
    if (typeid(*n) == typeid(NodeBinGroup))
        return QStringLiteral("NodeBinGroup");
    if (typeid(*n) == typeid(NodeColorFile))
        return QStringLiteral("NodeColorFile");
    if (typeid(*n) == typeid(NodeColorDir))
        return QStringLiteral("NodeColorDir");
    if (typeid(*n) == typeid(NodeOpenCVFile))
        return QStringLiteral("NodeOpenCVFile");
    if (typeid(*n) == typeid(NodeOpenCVDir))
        return QStringLiteral("NodeOpenCVDir");
    if (typeid(*n) == typeid(NodeOpenCVGroup))
        return QStringLiteral("NodeOpenCVGroup");
    return QStringLiteral("other");
}

// Sixteen bytes each, the length of an MD5 digest, and different from each other, so a test can
// tell which item a digest came from. Neither equals a digest of the contents written below, so a
// recomputed key is also distinguishable from a kept one.
const QByteArray md5a = QByteArray("0123456789abcdef");
const QByteArray md5b = QByteArray("fedcba9876543210");

} // namespace

// The factory, cloning, merging and fingerprint completion dispatch on the
// exact item class; each row of their tables is checked here.
class TestItemFactory : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so a GRP_SIM_TYPE stored by
    // one row of the group tests does not carry over into the next.
    void init()
    {
        IniMng::instance()->setDefaults();
    }

    void createNodeByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("cls");
        QTest::newRow("0 NON") << 0 << "null";
        QTest::newRow("1 BF") << 1 << "NodeBinFile";
        QTest::newRow("2 BDP") << 2 << "NodeBinDir";
        QTest::newRow("3 BDF") << 3 << "NodeBinDir";
        QTest::newRow("4 CF") << 4 << "NodeColorFile";
        QTest::newRow("5 CDP") << 5 << "NodeColorDir";
        QTest::newRow("6 CDF") << 6 << "NodeColorDir";
        QTest::newRow("7 Y_FILE") << 7 << "null";
        QTest::newRow("12 SURF_DIR_FULL") << 12 << "null";
        // The local-feature items come with their engine; until then no item.
        QTest::newRow("13 OPENCV_FILE") << 13 << "NodeOpenCVFile";
        QTest::newRow("14 OPENCV_DIR_PLAIN") << 14 << "NodeOpenCVDir";
        QTest::newRow("15 OPENCV_DIR_FULL") << 15 << "NodeOpenCVDir";
        QTest::newRow("16 RE_DIR") << 16 << "null";
        QTest::newRow("17 BG") << 17 << "NodeBinGroup";
        QTest::newRow("18 COLOR_GROUP") << 18 << "null";
        QTest::newRow("19 OPENCV_GROUP") << 19 << "NodeOpenCVGroup";
        // The last two rows step just outside the item modes at both ends: an unknown number must
        // give no item rather than some default class.
        QTest::newRow("20 _END") << 20 << "null";
        QTest::newRow("-1") << -1 << "null";
    }
    void createNodeByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, cls);
        // The caller owns what createNode returns, and the unique_ptr frees it even when a failing
        // QCOMPARE returns early.
        std::unique_ptr<Node> n(createNode(mode));
        QCOMPARE(className(n.get()), cls);
        // Rows that expect no item are finished once the class name matched; the checks below need
        // an object.
        if (!n)
            return;
        QCOMPARE(n->nId, 0);
        QVERIFY(n->strPath.isNull());
        QCOMPARE(int(n->cLevel), 0);
        // A new item starts out marked as changed, although its id, path, level and names are
        // still empty or zero.
        QVERIFY(n->bChanged);
        QVERIFY(n->fileNames().isEmpty());
        QCOMPARE(featureCount(n.get()), 0);
        if (auto *g = dynamic_cast<NodeBinGroup *>(n.get()))
            QVERIFY(!g->bIsDir);
    }

    void cloneByClass()
    {
        NodeBinGroup g(3, "/g", {"a.jpg"}, {md5a}, 9);
        // Both flags are set by hand to the opposite of what createNode gives a new group, so a
        // clone that merely built a fresh group would lose bIsDir.
        g.bIsDir = true;
        g.bChanged = false;
        const NodeColorDir cd(4, "/cd", {"a.jpg", "b.jpg"}, {hist(1, 1.0f)}, 2);
        const NodeBinFile bf(5, "/f.jpg", md5b, 1);
        for (const Node *src : {static_cast<const Node *>(&g), static_cast<const Node *>(&cd),
                                static_cast<const Node *>(&bf)}) {
            std::unique_ptr<Node> c(cloneNode(src));
            QVERIFY(c);
            QVERIFY(typeid(*c) == typeid(*src));
            QVERIFY(*c == *src);
            QCOMPARE(c->fileNames(), src->fileNames());
            QCOMPARE(featureCount(c.get()), featureCount(src));
        }
        // Checked apart from the loop, which sees only Node pointers. The temporary unique_ptr
        // lives until the end of the full expression, so the clone still exists while bIsDir is
        // read.
        QVERIFY(static_cast<NodeBinGroup *>(std::unique_ptr<Node>(cloneNode(&g)).get())->bIsDir);
        QVERIFY(!cloneNode(nullptr));
        // A plain Node is none of the concrete classes, so there is nothing to clone it into and
        // the result is null, as for a null source.
        const Node base(1, "/b", 0);
        QVERIFY(!cloneNode(&base));
    }

    void mergeFolderIntoOtherFamily_data()
    {
        QTest::addColumn<QStringList>("srcNames");
        QTest::addColumn<bool>("keepsHistograms");
        QTest::newRow("same names") << QStringList{"a.jpg", "b.jpg"} << true;
        QTest::newRow("one name added") << QStringList{"a.jpg", "b.jpg", "c.jpg"} << false;
        QTest::newRow("same count, other name") << QStringList{"a.jpg", "x.jpg"} << false;
    }
    // The source holds digests and the target histograms, so no fingerprint can be carried across.
    // The target's own histograms survive only while they still describe the same files: with
    // names a, b they stay at 2, while a, x drops them to 0 even though the count of names is
    // unchanged.
    void mergeFolderIntoOtherFamily()
    {
        QFETCH(QStringList, srcNames);
        QFETCH(bool, keepsHistograms);
        NodeBinDir src(7, "/d", srcNames, {md5a}, 5);
        src.bChanged = false;
        NodeColorDir dst(1, "/d", {"a.jpg", "b.jpg"}, {hist(1, 0.5f), hist(2, 0.5f)}, 0);
        mergeNode(&src, &dst);
        QCOMPARE(dst.nId, 7);
        QCOMPARE(int(dst.cLevel), 5);
        QCOMPARE(dst.lFileNames, QList<QString>(srcNames));
        QCOMPARE(dst.lFeatures.size(), keepsHistograms ? 2 : 0);
        // Unchanged content keeps src's flag; new names mark the item changed.
        QCOMPARE(dst.bChanged, !keepsHistograms);
    }

    // The names agree but the folder differs, so the old digest no longer belongs to these files
    // and is dropped. The source's md5a is not taken over either, although both classes keep MD5
    // lists: the target ends with one name and no digest.
    void mergeFolderOtherPath()
    {
        const NodeBinDir src(7, "/new", {"a.jpg"}, {md5a}, 5);
        NodeBinGroup dst(1, "/old", {"a.jpg"}, {md5b}, 0);
        mergeNode(&src, &dst);
        QCOMPARE(dst.strPath, QString("/new"));
        QVERIFY(dst.lMd5s.isEmpty());
        QCOMPARE(dst.lFileNames, QList<QString>{"a.jpg"});
    }

    // Between two items of one class the names and digests are copied together, so the lists stay
    // matched. Both flags start false, which shows that the merge itself marks the target as
    // changed when its content is replaced.
    void mergeFolderSameClass()
    {
        NodeBinDir src(7, "/d", {"a.jpg", "b.jpg"}, {md5a, md5b}, 5);
        src.bChanged = false;
        NodeBinDir dst(1, "/x", {"z.jpg"}, {}, 0);
        dst.bChanged = false;
        mergeNode(&src, &dst);
        QCOMPARE(dst.strPath, QString("/d"));
        QCOMPARE(dst.lFileNames, src.lFileNames);
        QCOMPARE(dst.lMd5s, src.lMd5s);
        QVERIFY(dst.bChanged);
    }

    void mergeFileItems_data()
    {
        QTest::addColumn<QString>("dstPath");
        QTest::addColumn<bool>("takesDigest");
        QTest::newRow("other path") << "/other.jpg" << true;
        QTest::newRow("same path keeps its own digest") << "/f.jpg" << false;
    }
    // Id and level come from the source in both rows; only the digest depends on the path. From
    // /other.jpg the target takes md5a and becomes changed, while at /f.jpg it keeps md5b and the
    // source's false flag.
    void mergeFileItems()
    {
        QFETCH(QString, dstPath);
        QFETCH(bool, takesDigest);
        NodeBinFile src(7, "/f.jpg", md5a, 3);
        src.bChanged = false;
        NodeBinFile dst(1, dstPath, md5b, 0);
        mergeNode(&src, &dst);
        QCOMPARE(dst.nId, 7);
        QCOMPARE(int(dst.cLevel), 3);
        QCOMPARE(dst.strPath, QString("/f.jpg"));
        QCOMPARE(dst.baMd5, takesDigest ? md5a : md5b);
        QCOMPARE(dst.bChanged, takesDigest);
    }

    // A histogram cannot be obtained from a digest, so a target that moves to another path ends up
    // empty and needs computing again. At the same path the histogram still fits the file and is
    // kept, while the id is updated.
    void mergeFileIntoOtherClass()
    {
        const NodeBinFile src(7, "/f.jpg", md5a, 3);
        NodeColorFile moved(1, "/other.jpg", hist(1, 1.0f), 0);
        mergeNode(&src, &moved);
        QCOMPARE(moved.strPath, QString("/f.jpg"));
        QVERIFY(moved.featColor.isEmpty());

        NodeColorFile same(1, "/f.jpg", hist(1, 1.0f), 0);
        mergeNode(&src, &same);
        QCOMPARE(same.nId, 7);
        QVERIFY(!same.featColor.isEmpty());
    }

    // A plain Node accepts the common fields from any of the sources tried here, file or group,
    // and takes the changed flag as the source has it. The other direction is refused, so f keeps
    // its id 1.
    void mergeIntoBaseNode()
    {
        NodeColorFile src(7, "/f.jpg", hist(1, 1.0f), 3);
        src.bChanged = false;
        Node dst(1, "/x", 0);
        mergeNode(&src, &dst);
        QCOMPARE(dst.nId, 7);
        QCOMPARE(dst.strPath, QString("/f.jpg"));
        QCOMPARE(int(dst.cLevel), 3);
        QVERIFY(!dst.bChanged);

        const NodeBinGroup g(8, "/g.zip", {"a.jpg"}, {md5a}, 2);
        mergeNode(&g, &dst);
        QCOMPARE(dst.nId, 8);
        QCOMPARE(dst.strPath, QString("/g.zip"));
        // Nothing merges out of a base item.
        NodeBinFile f(1, "/keep", md5a, 0);
        mergeNode(&dst, &f);
        QCOMPARE(f.nId, 1);
    }

    void mergeGroupIntoFolder_data()
    {
        QTest::addColumn<bool>("isDir");
        QTest::newRow("zip group") << false;
        QTest::newRow("folder group") << true;
    }
    // Id and path move over in both rows, but the lists do so only for a folder group. With a zip
    // group the target's own z.jpg and md5b are cleared too, leaving 0 names and 0 digests instead
    // of 2 and 1.
    void mergeGroupIntoFolder()
    {
        QFETCH(bool, isDir);
        NodeBinGroup g(8, "/g", {"a.jpg", "b.jpg"}, {md5a}, 2);
        g.bIsDir = isDir;
        NodeBinDir dst(1, "/x", {"z.jpg"}, {md5b}, 0);
        mergeNode(&g, &dst);
        QCOMPARE(dst.nId, 8);
        QCOMPARE(dst.strPath, QString("/g"));
        QCOMPARE(dst.lFileNames.size(), isDir ? 2 : 0);
        QCOMPARE(dst.lMd5s.size(), isDir ? 1 : 0);

        // A group merges into nothing of another family's folder or file class.
        NodeColorDir cd(1, "/x", {"z.jpg"}, {}, 0);
        mergeNode(&g, &cd);
        QCOMPARE(cd.nId, 1);
        QCOMPARE(cd.strPath, QString("/x"));
    }

    // The unit of the count depends on the class: bytes of the digest for a byte file item, bins
    // for a colour file item, and list entries for a group, where three names with two digests
    // count as 2. A null pointer or a plain Node counts as 0.
    void featureCounts()
    {
        const NodeBinFile computed(1, "/f", md5a, 0);
        QCOMPARE(featureCount(&computed), 16);
        const NodeBinFile notYet(1, "/f", QByteArray(), 0);
        QCOMPARE(featureCount(&notYet), 0);
        const NodeColorFile full(1, "/f", hist(1, 1.0f), 0);
        QCOMPARE(featureCount(&full), 1);
        const NodeColorFile empty;
        QCOMPARE(featureCount(&empty), 0);
        const NodeBinGroup g(1, "/g", {"a", "b", "c"}, {md5a, md5b}, 0);
        QCOMPARE(featureCount(&g), 2);
        const Node base;
        QCOMPARE(featureCount(&base), 0);
        QCOMPARE(featureCount(nullptr), 0);
    }

    void computeByteFeatures()
    {
        QTemporaryDir tmp;
        QVERIFY(writeFile(tmp.filePath("a.jpg"), "first"));
        QVERIFY(writeFile(tmp.filePath("b.jpg"), "second"));

        NodeBinFile f(1, tmp.filePath("b.jpg"), QByteArray(), 0);
        // Cleared first to show that computing a fingerprint leaves the changed flag alone.
        f.bChanged = false;
        computeFeature(&f, nullptr);
        QCOMPARE(f.baMd5, md5Of("second"));
        QVERIFY(!f.bChanged);
        // Starts with a digest so that the check proves a failed read clears the old value instead
        // of leaving a stale one behind.
        NodeBinFile missing(1, tmp.filePath("none.jpg"), md5a, 0);
        computeFeature(&missing, nullptr);
        QVERIFY(missing.baMd5.isEmpty());

        // computeFeature replaces the whole list with the key of the first name alone: two old
        // digests become one. The remaining names are left to computeMissingFeatures.
        NodeBinDir d(1, tmp.path(), {"a.jpg", "b.jpg"}, {md5a, md5b}, 0);
        computeFeature(&d, nullptr);
        QCOMPARE(d.lMd5s, QList<QByteArray>{md5Of("first")});
    }

    void computeMissingKeys()
    {
        QTemporaryDir tmp;
        QVERIFY(writeFile(tmp.filePath("a.jpg"), "A"));
        QVERIFY(writeFile(tmp.filePath("b.jpg"), "B"));
        NodeBinDir d(1, tmp.path(), {"a.jpg", "b.jpg", "gone.jpg"}, {md5a}, 0);
        // A file that is not there gives no key: the item cannot be
        // completed and keeps what it held.
        QVERIFY(!computeMissingFeatures(&d, nullptr));
        // All or nothing: b.jpg could be read, yet its digest is not added when gone.jpg fails, so
        // the list never holds a partial result.
        QCOMPARE(d.lMd5s, QList<QByteArray>{md5a});
        QVERIFY(writeFile(tmp.filePath("gone.jpg"), "C"));
        QVERIFY(computeMissingFeatures(&d, nullptr));
        // The first entry is now the digest of "A" and no longer md5a, so completing a short list
        // recomputes it from the start rather than appending to what was held.
        QCOMPARE(d.lMd5s, (QList<QByteArray>{md5Of("A"), md5Of("B"), md5Of("C")}));

        // With as many digests as names nothing counts as missing, so the list is left as it is
        // even though md5a does not match these files.
        NodeBinDir full(1, tmp.path(), {"a.jpg", "b.jpg", "gone.jpg"}, {md5a, md5a, md5a}, 0);
        QVERIFY(computeMissingFeatures(&full, nullptr));
        QCOMPARE(full.lMd5s, (QList<QByteArray>{md5a, md5a, md5a}));

        // A single file item has no list to complete; it is passed over, and its digest stays null
        // although a.jpg is readable.
        NodeBinFile f(1, tmp.filePath("a.jpg"), QByteArray(), 0);
        computeMissingFeatures(&f, nullptr);
        QVERIFY(f.baMd5.isNull());
    }

    void computeGroupKey_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("firstImage");
        QTest::newRow("FULL") << 3 << QByteArray("one");
        QTest::newRow("FRIST") << 1 << QByteArray("one");
        QTest::newRow("BOUND2") << 2 << QByteArray("one");
    }
    // Whatever the setting, the key is the digest of the first image in natural order, so p2.jpg
    // comes before p10.jpg and p1.jpg before both. The item's two old digests are replaced by that
    // single one.
    void computeGroupKey()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, firstImage);
        IniMng::instance()->setInt(GRP_SIM_TYPE, type);
        QTemporaryDir tmp;
        // Archive order differs from the natural order, in which p1.jpg is the
        // first image (notes.txt sorts before it but is no image).
        const QString zip = tmp.filePath("g.zip");
        QVERIFY(writeZip(zip, {{"p10.jpg", "ten"}, {"p2.jpg", "two"}, {"notes.txt", "txt"},
                               {"p1.jpg", "one"}, {"p3.jpg", "three"}, {"p4.jpg", "four"}}));
        NodeBinGroup g(1, zip, {"p1.jpg"}, {md5a, md5b}, 0);
        QVERIFY(!g.bIsDir);
        computeFeature(&g, nullptr);
        QCOMPARE(g.lMd5s, QList<QByteArray>{md5Of(firstImage)});

        // Only that image is read: a large image picked after it (the last
        // one in natural order) is not, whatever the type picks.
        constexpr qint64 kBig = qint64(200) << 20;
        QVERIFY(appendZipZeros(zip, "p99.jpg", kBig));
        // Must come after the archive is extended, otherwise memory used while writing the large
        // entry could hide what the read itself costs.
        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        // Emptied so that the next comparison can only pass if the key was computed again from the
        // extended archive.
        g.lMd5s.clear();
        computeFeature(&g, nullptr);
        QCOMPARE(g.lMd5s, QList<QByteArray>{md5Of(firstImage)});
        // The peak may grow by less than 50 MiB, a quarter of the 200 MiB entry, so unpacking
        // p99.jpg into memory even once would exceed the limit.
        QVERIFY2(peakMemory() - before < kBig / 4, qPrintable(QString::number(peakMemory() - before)));

        // A folder group: the first image of its names, skipping other files.
        QVERIFY(writeFile(tmp.filePath("readme.txt"), "r"));
        QVERIFY(writeFile(tmp.filePath("x.png"), "x"));
        // Here bIsDir is true straight from construction with an existing directory path, while
        // the zip path above gave false. Only the listed names are considered, so g.zip in the
        // same directory plays no part.
        NodeBinGroup folder(1, tmp.path(), {"readme.txt", "x.png"}, {}, 0);
        QVERIFY(folder.bIsDir);
        computeFeature(&folder, nullptr);
        QCOMPARE(folder.lMd5s, QList<QByteArray>{md5Of("x")});
    }

    void computeGroupKeyNone_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keyed");
        // A damaged setting is read as BOUND2, as the search reads it.
        QTest::newRow("NON") << 0 << "g.zip" << true;
        QTest::newRow("type 7") << 7 << "g.zip" << true;
        QTest::newRow("neither folder nor zip") << 3 << "g.rar" << false;
    }
    // The archive content is the same in all rows, so the g.rar row shows that the file name
    // decides whether a group can be read. When it cannot, the old md5a is removed and the list
    // ends up empty.
    void computeGroupKeyNone()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, keyed);
        IniMng::instance()->setInt(GRP_SIM_TYPE, type);
        QTemporaryDir tmp;
        QVERIFY(writeZip(tmp.filePath(name), {{"a.jpg", "a"}}));
        NodeBinGroup g(1, tmp.filePath(name), {"a.jpg"}, {md5a}, 0);
        computeFeature(&g, nullptr);
        QCOMPARE(g.lMd5s, keyed ? QList<QByteArray>{md5Of("a")} : QList<QByteArray>{});
    }

    void computeColourFeatures()
    {
        QTemporaryDir tmp;
        // A uniform picture makes the cells identical, and PNG is lossless, so the value 100 is
        // read back exactly.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(qRgb(100, 100, 100));
        QVERIFY(img.save(tmp.filePath("grey.png")));
        QVERIFY(writeFile(tmp.filePath("broken.png"), "not an image"));

        NodeColorFile f(1, tmp.filePath("grey.png"), FeatureColor(), 0);
        computeFeature(&f, nullptr);
        // Default grid 4x4, step 32: every cell holds level 3 of each channel.
        QMap<int, float> expected;
        // Level 3 is 100 / 32 rounded down. With nine levels per channel a cell spans 9 * 9 * 9 =
        // 729 keys, and 3 * 81 + 3 * 9 + 3 = 273 is the offset inside it, so the keys run from 273
        // to 15 * 729 + 273 = 11208. The weight 1/16 is exact in binary, which lets the maps be
        // compared directly.
        for (int c = 0; c < 16; ++c)
            expected.insert(c * 729 + 273, 1.0f / 16);
        QCOMPARE(f.featColor.mHist, expected);

        // The unreadable file is listed first on purpose: it still takes a slot with an empty
        // histogram, so entries stay aligned with names. Completion then adds grey.png at index 1,
        // unlike the byte folder above, where an absent file stops the whole completion.
        NodeColorDir d(1, tmp.path(), {"broken.png", "grey.png"}, {}, 0);
        computeFeature(&d, nullptr);
        QCOMPARE(d.lFeatures.size(), 1);
        QVERIFY(d.lFeatures.first().isEmpty());
        computeMissingFeatures(&d, nullptr);
        QCOMPARE(d.lFeatures.size(), 2);
        QVERIFY(d.lFeatures.at(0).isEmpty());
        QCOMPARE(d.lFeatures.at(1).mHist, expected);
    }
};

// Starts a QCoreApplication without a GUI, which is enough because QImage does not need a window
// system.
QTEST_GUILESS_MAIN(TestItemFactory)
#include "test_item_factory.moc"
