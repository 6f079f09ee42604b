// The mode conversion carries an item's fingerprints as they are only while
// they are still true of its files: two searched groups (or folders) A and
// B hold the same three pictures; with files of A removed, rewritten, added
// or renamed since, A is not carried and is counted among the items not carried, so
// the destination shows no exact copy of B that A no longer is. With every
// file as it was both are carried with the pair the source had.
#include "bin/BinSearchFixture.h"

#include "bin/DataBinFile.h"
#include "bin/ThreadBinGroup.h"
#include "color/DataColorFile.h"
#include "core/DataMode.h"
#include "pipeline/ThreadDataTr.h"
#include "support/ImageFamilies.h"

#include <QTest>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

const QList<QPair<QString, QByteArray>> kFiles{
    {"p1.jpg", "first-picture-bytes"}, {"p2.jpg", "second-picture-bytes"}, {"p3.jpg", "third-picture-bytes"}};

std::unique_ptr<Data> collectionOf(int mode)
{
    switch (mode) {
    case 2: return std::make_unique<DataBinDirPlain>();
    case 3: return std::make_unique<DataBinDirFull>();
    case 17: return std::make_unique<DataBinGroup>();
    default: return nullptr;
    }
}

QByteArray pairText(Data &d, const QString &a, const QString &b)
{
    Node *x = d.nodeByPath(a);
    Node *y = d.nodeByPath(b);
    Edge *e = x && y ? d.edgeBetween(x, y, SetAll) : nullptr;
    return e ? d.pairText(e) : QByteArray();
}

} // namespace

class TestDataTransferFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir *root = nullptr;

private slots:
    void init()
    {
        root = new QTemporaryDir;
        useSettings(root->filePath("dust"));
    }
    void cleanup()
    {
        delete root;
        root = nullptr;
        IniMng::destroy();
    }

    void changedFilesAreNotCarried_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("merged"); // the destination holds A's path already
        const struct
        {
            const char *name;
            int from, to;
        } conversions[] = {{"group to full", 17, 3}, {"group to plain", 17, 2}, {"full to plain", 3, 2},
                           {"full to group", 3, 17}, {"plain to full", 2, 3}};
        for (const auto &c : conversions) {
            for (const char *disk : {"files removed", "a file rewritten", "a file added", "a file renamed",
                                     "all there"}) {
                QTest::addRow("%s, %s", c.name, disk) << c.from << c.to << QString::fromLatin1(disk) << false;
                if (c.to != 17)
                    QTest::addRow("%s, %s, merged", c.name, disk) << c.from << c.to << QString::fromLatin1(disk)
                                                                    << true;
            }
        }
    }
    void changedFilesAreNotCarried()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, disk);
        QFETCH(bool, merged);
        IniMng::instance()->setInt(GRP_SIM_TYPE, BOUND2);
        const QString dirA = makeFolder(root->path(), "A", kFiles);
        const QString dirB = makeFolder(root->path(), "B", kFiles);
        std::unique_ptr<Data> source = collectionOf(from);
        std::unique_ptr<Data> destination = collectionOf(to);
        QVERIFY(source && destination);
        if (from == 17) {
            // The group view's search: the pair's comparison gives both
            // groups every picture's digest.
            ThreadBinGroup search(source.get(), {root->path()}, false);
            search.setConfig(config(2));
            QVERIFY(runToEnd(search));
            QVERIFY(search.completed());
        } else {
            Node *a = source->makeNode(dirA);
            Node *b = source->makeNode(dirB);
            QVERIFY(a && b);
            QVERIFY(source->compareAndLink(a, b, false));
        }
        const QByteArray sourceText = pairText(*source, dirA, dirB);
        QVERIFY(!sourceText.isEmpty());
        Node *own = merged ? destination->makeNode(dirA) : nullptr;
        QVERIFY(!merged || own);
        const QStringList ownNames = own ? names(own) : QStringList();
        const QList<QByteArray> ownDigests = own ? md5s(own) : QList<QByteArray>();

        if (disk == "files removed") {
            QVERIFY(QFile::remove(dirA + "/p2.jpg"));
            QVERIFY(QFile::remove(dirA + "/p3.jpg"));
        } else if (disk == "a file rewritten") {
            // As long as it was: only its bytes tell.
            QVERIFY(writeFile(dirA + "/p3.jpg", "THIRD-PICTURE-BYTES"));
        } else if (disk == "a file added") {
            // Only A holds it: a search now finds A no copy of B.
            QVERIFY(writeFile(dirA + "/p4.jpg", "fourth-picture-bytes"));
        } else if (disk == "a file renamed") {
            QVERIFY(QFile::rename(dirA + "/p2.jpg", dirA + "/p2b.jpg"));
        }

        ThreadDataTr thread(source.get(), destination.get());
        thread.start();
        QVERIFY(thread.wait(30000));
        const bool carried = disk == "all there";
        QCOMPARE(thread.leftOutCount(), carried ? 0 : 1);
        QVERIFY(destination->containsPath(dirB));
        if (!carried) {
            Node *now = destination->nodeByPath(dirA);
            QCOMPARE(now, own);
            if (now) {
                // The destination's own item is not written over (a plain
                // check's is completed by its own comparisons, with B).
                QCOMPARE(names(now), ownNames);
                if (to == 3)
                    QCOMPARE(md5s(now), ownDigests);
            }
            QVERIFY(pairText(*destination, dirA, dirB).isEmpty() || merged);
            return;
        }
        QVERIFY(destination->containsPath(dirA));
        QCOMPARE(pairText(*destination, dirA, dirB), sourceText);
    }

    // A picture that the destination holds under its path already keeps its
    // digest through the merge only while the file still gives it: with the
    // file rewritten since, it is not carried, so it shows no exact copy of
    // a picture that holds its old bytes (the destination's own item is
    // left as it was, as with folders).
    void rewrittenFileIsNotMergedAsItWas_data()
    {
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("rewritten") << true;
        QTest::newRow("as it was") << false;
    }
    void rewrittenFileIsNotMergedAsItWas()
    {
        QFETCH(bool, rewritten);
        const QString x = root->filePath("x.jpg");
        const QString y = root->filePath("y.jpg");
        QVERIFY(ImageFamilies::basePicture(11, 160, 120).save(x, "JPG", 90));
        QVERIFY(QFile::copy(x, y));
        const QByteArray before = readFile(x);
        DataColorFile source;
        QVERIFY(source.makeNode(x) && source.makeNode(y));
        DataBinFile destination;
        Node *own = destination.makeNode(x);
        QVERIFY(own);
        if (rewritten) {
            QVERIFY(ImageFamilies::basePicture(12, 160, 120).save(x, "JPG", 90));
            QVERIFY(readFile(x) != before);
        }

        ThreadDataTr thread(&source, &destination);
        thread.start();
        QVERIFY(thread.wait(30000));
        QCOMPARE(thread.leftOutCount(), rewritten ? 1 : 0);
        QVERIFY(destination.containsPath(y));
        QCOMPARE(destination.nodeByPath(x), own);
        if (!rewritten)
            QVERIFY(!pairText(destination, x, y).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDataTransferFiles)
#include "test_data_transfer_files.moc"
