// The same disk gives the same item whichever path makes it: a search, a
// makeNode after an edit or undo, a data-file load, a mode conversion and a
// folder<->zip conversion's read-back all hold the same names in the same
// order and the same fingerprints, for every family and item kind. The
// expected names come from the disk: the image files below the folder,
// relative to it, in plain order of the paths.
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinGroup.h"
#include "color/ThreadColorSearch.h"
#include "core/DataTransfer.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeFactory.h"
#include "core/NodeOpenCVList.h"
#include "core/SameFiles.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "features/GrpSimType.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "platform/FileSystem.h"
#include "support/ImageFamilies.h"
#include "support/ModeCollections.h"
#include "support/PairPaths.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "views/GroupConversion.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

enum Mode { BDP = 2, BDF = 3, CDP = 5, CDF = 6, OCVDP = 14, OCVDF = 15, BG = 17, OCVG = 19 };

using ModeCollections::collectionOf;

std::unique_ptr<PipelineMaster> searchOf(int mode, Data *d, const QStringList &targets)
{
    switch (mode) {
    case BDP: return std::make_unique<ThreadBinDirPlain>(d, targets, false);
    case BDF: return std::make_unique<ThreadBinDirFull>(d, targets, false);
    case CDP: return std::make_unique<ThreadColorDirPlain>(d, targets, false);
    case CDF: return std::make_unique<ThreadColorDirFull>(d, targets, false);
    case OCVDP: return std::make_unique<ThreadOpenCVDirPlain>(d, targets, false);
    case OCVDF: return std::make_unique<ThreadOpenCVDirFull>(d, targets, false);
    case BG: return std::make_unique<ThreadBinGroup>(d, targets, false);
    case OCVG: return std::make_unique<ThreadOpenCVGroup>(d, targets, false);
    default: return nullptr;
    }
}

// Each fingerprint of an item as bytes, in its order.
template <class F>
QList<QByteArray> bytesOf(const QList<F> &list)
{
    QList<QByteArray> out;
    for (const F &f : list) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << f;
        out.append(b);
    }
    return out;
}

struct Made
{
    QStringList names;
    QList<QByteArray> prints;
};

Made madeOf(const Data &d, Node *n)
{
    Made m;
    if (!n)
        return m;
    std::unique_ptr<Node> copy(cloneNode(n));
    d.copyNode(n, copy.get());
    m.names = copy->fileNames();
    if (auto *b = dynamic_cast<NodeBinDir *>(copy.get()))
        m.prints = b->lMd5s;
    else if (auto *g = dynamic_cast<NodeBinGroup *>(copy.get()))
        m.prints = g->lMd5s;
    else if (auto *c = dynamic_cast<NodeColorDir *>(copy.get()))
        m.prints = bytesOf(c->lFeatures);
    else if (auto *o = dynamic_cast<NodeOpenCVList *>(copy.get()))
        m.prints = bytesOf(o->lFeatures);
    return m;
}

// Same names in the same order, and the fingerprints that both hold are the
// same (a plain kind may hold its first one only until it is compared).
QString difference(const Made &expected, const Made &got)
{
    if (expected.names != got.names)
        return QStringLiteral("names %1 against %2")
            .arg(got.names.join(QLatin1Char(',')), expected.names.join(QLatin1Char(',')));
    if (got.prints.isEmpty())
        return QStringLiteral("no fingerprint");
    const qsizetype n = qMin(expected.prints.size(), got.prints.size());
    for (qsizetype k = 0; k < n; ++k) {
        if (expected.prints.at(k) != got.prints.at(k))
            return QStringLiteral("fingerprint %1 differs").arg(k);
    }
    return QString();
}

bool runToEnd(PipelineMaster &m)
{
    PipelineConfig cfg = PipelineConfig::fromSettings();
    cfg.nWorkers = 1;
    m.setConfig(cfg);
    m.start();
    return m.wait(120000) && m.completed();
}

// The image files below the folder, relative to it, in plain path order:
// what every item of the folder must list.
QStringList namesOnDisk(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg"))
            out.append(QDir(folder).relativeFilePath(path));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The pictures of the item: names whose listing order (the folder's own
// files first, then its sub-folders) and path order differ, and more than a
// BOUND2 sample reads.
const QStringList kNames{QStringLiteral("z.png"),   QStringLiteral("a/b.png"),   QStringLiteral("B/c.jpg"),
                         QStringLiteral("a/B/d.jpg"), QStringLiteral("m.jpg"),     QStringLiteral("a/e.png")};

QByteArray picture(int k)
{
    return ImageFamilies::encodedPicture(quint32(40 + k), 96, 72, kNames.at(k).endsWith("png") ? "PNG" : "JPG");
}

void makeItemFolder(const QString &folder)
{
    for (int k = 0; k < kNames.size(); ++k)
        TestFiles::writeFile(folder + QLatin1Char('/') + kNames.at(k), picture(k));
    TestFiles::writeFile(folder + QStringLiteral("/readme.txt"), "not a picture");
}

void makeItemArchive(const QString &archive)
{
    QList<ZipWriter::Entry> entries;
    for (int k = 0; k < kNames.size(); ++k)
        entries.append({kNames.at(k), picture(k)});
    ZipWriter::makeZip(archive, entries, true);
}

// The mode a folder item of the mode converts to, and back.
int siblingOf(int mode)
{
    switch (mode) {
    case BDP: return BDF;
    case BDF: return BDP;
    case CDP: return CDF;
    case CDF: return CDP;
    case OCVDP: return OCVDF;
    case OCVDF: return OCVDP;
    case BG: return BDF;
    case OCVG: return OCVDF;
    default: return 0;
    }
}

} // namespace

class TestItemMakers : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        IniMng *ini = IniMng::instance();
        ini->setDefaults();
        ini->setInt(NE_MAX, 10);
        ini->setInt(NODE_LEVEL_DEF, 1);
        ini->setInt(EDGE_LEVEL_DEF, 1);
        ini->setInt(KDTREE_NLEAF, 0);
        ini->setBool(DP_SIM_VAL_SINGLE, true);
        // A sample that reads the front and the back: the order decides
        // which pictures it reads.
        ini->setInt(GRP_SIM_TYPE, BOUND2);
        ini->setInt(GRP_SIM_TYPE_DEF, BOUND2);
    }
    void cleanupTestCase() { IniMng::destroy(); }

    void sameItemFromEveryMaker_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("archive");
        QTest::newRow("byte plain folder") << int(BDP) << false;
        QTest::newRow("byte full folder") << int(BDF) << false;
        QTest::newRow("colour plain folder") << int(CDP) << false;
        QTest::newRow("colour full folder") << int(CDF) << false;
        QTest::newRow("local-feature plain folder") << int(OCVDP) << false;
        QTest::newRow("local-feature full folder") << int(OCVDF) << false;
        QTest::newRow("byte group folder") << int(BG) << false;
        QTest::newRow("byte group archive") << int(BG) << true;
        QTest::newRow("local-feature group folder") << int(OCVG) << false;
        QTest::newRow("local-feature group archive") << int(OCVG) << true;
    }

    void sameItemFromEveryMaker()
    {
        QFETCH(int, mode);
        QFETCH(bool, archive);
        const QString root = tmp.path() + QStringLiteral("/%1-%2").arg(mode).arg(archive);
        const QString target = root + QStringLiteral("/t");
        const QString path = target + (archive ? QStringLiteral("/item.zip") : QStringLiteral("/item"));
        QDir().mkpath(target);
        if (archive)
            makeItemArchive(path);
        else
            makeItemFolder(path);

        // The search.
        std::unique_ptr<Data> searched = collectionOf(mode);
        {
            std::unique_ptr<PipelineMaster> search = searchOf(mode, searched.get(), {target});
            QVERIFY(runToEnd(*search));
        }
        Node *found = searched->nodeByPath(path);
        QVERIFY2(found, "the search made no item");
        const Made bySearch = madeOf(*searched, found);
        if (!archive) {
            QCOMPARE(bySearch.names, namesOnDisk(path));
        } else {
            QStringList members = kNames;
            std::sort(members.begin(), members.end(), naturalLess);
            QCOMPARE(bySearch.names, members);
        }

        // makeNode, as an edit or an undo makes the item anew.
        std::unique_ptr<Data> made = collectionOf(mode);
        Node *byMake = made->makeNode(path);
        QVERIFY(byMake);
        QString fault = difference(bySearch, madeOf(*made, byMake));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("makeNode: ") + fault));

        // A data-file load of what the search stored.
        const QString file = root + QStringLiteral("/saved.kivo");
        {
            ThreadDataSave save(searched.get(), file, true);
            save.start();
            QVERIFY(save.wait(60000));
            QVERIFY(save.outcome().isDone());
        }
        std::unique_ptr<Data> loaded = collectionOf(mode);
        {
            ThreadDataLoad load(loaded.get(), file);
            load.start();
            QVERIFY(load.wait(60000));
            QVERIFY(load.outcome().isDone());
        }
        fault = difference(bySearch, madeOf(*loaded, loaded->nodeByPath(path)));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("data-file load: ") + fault));

        // A mode conversion into the sibling mode gives what that mode's
        // search gives (an archive group has no folder form).
        if (!archive) {
            const int to = siblingOf(mode);
            std::unique_ptr<Data> sibling = collectionOf(to);
            {
                std::unique_ptr<PipelineMaster> search = searchOf(to, sibling.get(), {target});
                QVERIFY(runToEnd(*search));
            }
            const Made bySiblingSearch = madeOf(*sibling, sibling->nodeByPath(path));
            QCOMPARE(bySiblingSearch.names, namesOnDisk(path));
            std::unique_ptr<Data> converted = collectionOf(to);
            bool notThere = false;
            Node *carried = transferNode(searched.get(), converted.get(), found, &notThere);
            QVERIFY2(carried, "the mode conversion carried nothing");
            fault = difference(bySiblingSearch, madeOf(*converted, carried));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("mode conversion: ") + fault));
        }

        // A group's folder<->zip conversion reads its result back as a
        // search of the new form lists it.
        if (mode == BG || mode == OCVG) {
            GroupConversion c;
            c.strSource = path;
            c.bToZip = !archive;
            QStringList readBack;
            convertGroupOnDisk(&c, [&](const QString &, const QStringList &images) {
                readBack = images;
                return true;
            });
            QVERIFY(c.bDone);
            // The source out of the search's way (a dot-name is not
            // searched), so that no comparison completes the new form.
            QVERIFY(QFile::rename(path, target + QStringLiteral("/.source")));
            std::unique_ptr<Data> fresh = collectionOf(mode);
            {
                std::unique_ptr<PipelineMaster> search = searchOf(mode, fresh.get(), {target});
                QVERIFY(runToEnd(*search));
            }
            Node *again = fresh->nodeByPath(c.strTarget);
            QVERIFY2(again, "no search item of the converted form");
            if (archive) {
                QStringList relative;
                for (const QString &f : std::as_const(readBack))
                    relative.append(QDir(c.strTarget).relativeFilePath(f));
                QCOMPARE(relative, namesOnDisk(c.strTarget));
                QCOMPARE(relative, madeOf(*fresh, again).names);
            }
            std::unique_ptr<Data> remade = collectionOf(mode);
            fault = difference(madeOf(*fresh, again), madeOf(*remade, remade->makeNode(c.strTarget)));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("conversion read-back: ") + fault));
        }
    }

    // Every path samples a group of a view's collection by that view's
    // type, also where the current setting says another or the entry is
    // damaged: the search, makeNode and a mode conversion into the group
    // mode hold the same sample. Six pictures: FRIST reads 1, BOUND2 4,
    // FULL 6.
    void oneSampleTypeForEveryPath_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("sampled");
        for (int mode : {int(BG), int(OCVG)}) {
            const char *family = mode == BG ? "byte" : "local-feature";
            QTest::addRow("%s, view's entry not the current", family) << mode << 1 << 3 << 0 << 6;
            QTest::addRow("%s, damaged entry", family) << mode << 1 << 7 << 0 << 4;
            QTest::addRow("%s, past the list's end", family) << mode << 3 << 1 << 5 << 4; // the _DEF value
            QTest::addRow("%s, no view", family) << mode << 1 << 3 << -1 << 4; // the _DEF value
        }
    }

    void oneSampleTypeForEveryPath()
    {
        QFETCH(int, mode);
        QFETCH(int, current);
        QFETCH(int, entry);
        QFETCH(int, view);
        QFETCH(int, sampled);
        IniMng *ini = IniMng::instance();
        ini->setInt(GRP_SIM_TYPE, current);
        ini->setIntList(GRP_SIM_TYPE_LIST, {entry});
        const auto restore = qScopeGuard([ini] {
            ini->setInt(GRP_SIM_TYPE, BOUND2);
            ini->setIntList(GRP_SIM_TYPE_LIST, {BOUND2});
        });
        const QString root = tmp.path() + QStringLiteral("/sample-%1-%2-%3").arg(mode).arg(entry).arg(view);
        const QString target = root + QStringLiteral("/t");
        const QString path = target + QStringLiteral("/item");
        QDir().mkpath(target);
        makeItemFolder(path);
        auto collection = [view](int m) {
            std::unique_ptr<Data> d = collectionOf(m);
            d->setCacheNumber(view);
            return d;
        };

        std::unique_ptr<Data> searched = collection(mode);
        {
            std::unique_ptr<PipelineMaster> search = searchOf(mode, searched.get(), {target});
            QVERIFY(runToEnd(*search));
        }
        const Made bySearch = madeOf(*searched, searched->nodeByPath(path));
        QCOMPARE(bySearch.prints.size(), sampled);

        std::unique_ptr<Data> made = collection(mode);
        const Made byMake = madeOf(*made, made->makeNode(path));
        QCOMPARE(byMake.prints.size(), sampled);
        QVERIFY2(difference(bySearch, byMake).isEmpty(), qPrintable(difference(bySearch, byMake)));

        // From the plain-check folder mode, whose item holds one fingerprint:
        // the conversion samples the rest.
        const int plain = mode == BG ? BDP : OCVDP;
        std::unique_ptr<Data> folders = collection(plain);
        {
            std::unique_ptr<PipelineMaster> search = searchOf(plain, folders.get(), {target});
            QVERIFY(runToEnd(*search));
        }
        std::unique_ptr<Data> converted = collection(mode);
        bool notThere = false;
        Node *carried = transferNode(folders.get(), converted.get(), folders->nodeByPath(path), &notThere);
        QVERIFY2(carried, "the mode conversion carried nothing");
        const Made byConversion = madeOf(*converted, carried);
        QVERIFY2(difference(bySearch, byConversion).isEmpty(), qPrintable(difference(bySearch, byConversion)));
    }

    // x holds three pictures; z the first again as a link (or a second hard
    // link) of x's, and real copies of the others. The entry that is one
    // file with x's is no match of it: the pair's text is not the one a
    // real copy in its place gives.
    void oneFileIsNoCopyOfItself_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hard");
        const struct { int mode; const char *name; } modes[] = {
            {CDP, "colour plain"}, {CDF, "colour full"}, {OCVDP, "local-feature plain"},
            {OCVDF, "local-feature full"}, {OCVG, "local-feature group"}};
        for (const auto &m : modes) {
            QTest::addRow("%s, symbolic link", m.name) << m.mode << false;
            QTest::addRow("%s, hard link", m.name) << m.mode << true;
        }
    }

    void oneFileIsNoCopyOfItself()
    {
        QFETCH(int, mode);
        QFETCH(bool, hard);
        const QString root = tmp.path() + QStringLiteral("/onefile-%1-%2").arg(mode).arg(hard);
        const QString target = root + QStringLiteral("/t");
        QVERIFY(QDir().mkpath(target + "/x") && QDir().mkpath(target + "/z"));
        const QStringList names{"p1.jpg", "p2.jpg", "p3.jpg"};
        for (int k = 0; k < names.size(); ++k) {
            const QByteArray bytes = ImageFamilies::encodedPicture(quint32(70 + k), 96, 72, "JPG");
            QVERIFY(TestFiles::writeFile(target + "/x/" + names.at(k), bytes));
            if (k > 0)
                QVERIFY(TestFiles::writeFile(target + "/z/" + names.at(k), bytes));
        }
        const QByteArray original = QFile::encodeName(target + "/x/p1.jpg");
        const QByteArray again = QFile::encodeName(target + "/z/p1.jpg");
        std::unique_ptr<Data> d;
        auto textOfXZ = [&] {
            d = collectionOf(mode);
            std::unique_ptr<PipelineMaster> search = searchOf(mode, d.get(), {target});
            if (!runToEnd(*search))
                return QByteArray("run failed");
            return pairTexts(*d, true).value(QStringLiteral("x|z"));
        };
        // The two folders compared as a pair step compares them.
        auto compared = [&] {
            Node *x = d->nodeByPath(target + "/x"), *z = d->nodeByPath(target + "/z");
            QByteArray text;
            if (!x || !z)
                return QByteArray("no x or z");
            if (mode == OCVG)
                d->isSimilar(std::min(x, z), std::max(x, z), text);
            else
                text = d->compareDirs(std::min(x, z), std::max(x, z), nullptr, nullptr);
            return text;
        };
        QVERIFY(hard ? ::link(original.constData(), again.constData()) == 0
                     : ::symlink(original.constData(), again.constData()) == 0);
        const QByteArray linked = textOfXZ();
        // Within one run, the program puts a real copy in the link's place:
        // the run's next comparison sees it.
        QByteArray linkedInRun, copiedInRun;
        {
            FileIdSnapshot run;
            const FileIdSnapshot::Use use(run);
            linkedInRun = compared();
            QVERIFY(Platform::renameNoReplace(target + "/z/p1.jpg", root + "/p1.jpg"));
            QVERIFY(Platform::copyFile(target + "/x/p1.jpg", target + "/z/p1.jpg", false));
            copiedInRun = compared();
        }
        const QByteArray copied = textOfXZ();
        QVERIFY2(!copied.isEmpty(), "no pair of x and a real copy of it");
        QVERIFY2(linked != copied, qPrintable(QStringLiteral("a link counts as a copy: %1").arg(QString(linked))));
        // A full check makes no pair of two folders that share two of three
        // pictures, but scores them as any pair step does.
        if (!linked.isEmpty())
            QCOMPARE(linkedInRun, linked);
        QVERIFY(linkedInRun != copiedInRun);
        QCOMPARE(copiedInRun, copied);
    }
};

QTEST_GUILESS_MAIN(TestItemMakers)
#include "test_item_makers.moc"
