// A Plain check folder item that holds its first picture's histogram only,
// and a group item that holds a sample, is completed when it is compared or
// edited. While its folder or archive is away (moved aside outside the
// program) nothing may be stored for the missing files: once they are back,
// the item must score as a fresh search scores it, in both histogram
// families and for folder and zip groups. So too while a file is there but
// cannot be read (a FIFO, a dangling link, a file no one may open).
//
// The completion reads and decodes pictures, which never happens while the
// collection's lock is held, whichever operation asks for it; and a run
// (a search, recheck or rebuild) fingerprints each picture once, also in a
// group that can store nothing or keeps names without a picture.
//
// A worker's whole read completes an item only as it was read and when it
// could be stored then; a stored completion rescores no pair against a
// partner that lacks its fingerprints (in the byte family too).
#include "app/AuxFile.h"
#include "bin/BinCollectionFixture.h"
#include "app/IniMng.h"
#include "color/DataColorDirPlain.h"
#include "core/Edge.h"
#include "core/NodeColorDir.h"
#include "core/NodeOpenCVDir.h"
#include "features/ImgFeatureOpenCV.h"
#include "core/NodeOpenCVGroup.h"
#include "features/GrpSimType.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVGroup.h"
#include "support/DecodeProbe.h"
#include "support/GroupFolders.h"
#include "support/ImageFamilies.h"
#include "support/OddFiles.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

using namespace GroupFolders;

void useSettings(bool firstOnly)
{
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setInt(NODE_LEVEL_DEF, 1);
    ini->setInt(EDGE_LEVEL_DEF, 1);
    ini->setInt(KDTREE_NLEAF, 0);
    ini->setString(SIM_VAL_FORMAT, QStringLiteral("%4.2f"));
    ini->setBool(DP_SIM_VAL_SINGLE, firstOnly);
}

// Two folders of three pictures each, two of them shared.
bool writeFolders(const QString &root, QString *a, QString *b)
{
    *a = root + "/a";
    *b = root + "/b";
    const QStringList family = ImageFamilies::writeFamily(root + "/made", "p", 41, 320, 240, "jpg");
    if (family.size() != 4 || !QDir().mkpath(*a) || !QDir().mkpath(*b))
        return false;
    const QStringList intoA{family[0], family[1], family[2]};
    const QStringList intoB{family[0], family[1], family[3]};
    for (const QString &f : intoA)
        if (!QFile::copy(f, *a + "/" + QFileInfo(f).fileName()))
            return false;
    for (const QString &f : intoB)
        if (!QFile::copy(f, *b + "/" + QFileInfo(f).fileName()))
            return false;
    return true;
}

// The local-feature collections detect with FAST (parameter set 2).
void configure(DataColorDirPlain &) {}
void configure(DataOpenCV<KDTreeOpenCV> &data) { data.setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release()); }
void configure(DataOpenCV<KDTreeOpenCV2> &data) { data.setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release()); }


// What the kinds differ in: a plain-check folder is built with its first
// histogram only unless whole; a group with its first sample (FRIST), and
// compared in full.
template <class D>
void useBuild(const D *, bool whole)
{
    useSettings(!whole);
}
void useBuild(const DataOpenCVGroup *, bool whole)
{
    useSettings(false);
    IniMng *ini = IniMng::instance();
    ini->setInt(GRP_SIM_TYPE_DEF, whole ? FULL : FRIST);
    ini->setInt(GRP_SIM_TYPE, FULL);
    ini->setDouble(VIEW_SIM_VAL_VALID, 0.8);
}

template <class D>
QByteArray scoreOf(D &data, Node *x, Node *y)
{
    return data.compareDirs(x, y, nullptr, nullptr);
}
QByteArray scoreOf(DataOpenCVGroup &data, Node *x, Node *y)
{
    return data.groupSimilarityLocked(x, y, nullptr, nullptr, nullptr);
}

template <class D>
QByteArray freshScore(const QString &a, const QString &b)
{
    useBuild(static_cast<const D *>(nullptr), true);
    D data;
    configure(data);
    Node *x = data.makeNode(a);
    Node *y = data.makeNode(b);
    const QByteArray text = x && y ? scoreOf(data, x, y) : QByteArray();
    data.clearCollection();
    data.freeRetired();
    return text;
}

// The stored item still holds what it held before: its names and its first
// histogram only.
template <class Item, class D>
void expectAsBefore(D &data, Node *n, const Item &before)
{
    Item now;
    data.copyNode(n, &now);
    QCOMPARE(now.lFileNames, before.lFileNames);
    QCOMPARE(now.lFeatures.size(), qsizetype(1));
    QVERIFY(now.lFeatures.first() == before.lFeatures.first());
}

// The stored item holds a histogram for each of its three pictures.
template <class Item, class D>
void expectWhole(D &data, Node *n)
{
    Item now;
    data.copyNode(n, &now);
    QCOMPARE(now.lFeatures.size(), qsizetype(3));
    for (const auto &f : std::as_const(now.lFeatures))
        QVERIFY(!f.isEmpty());
}

// Item a, built partly, is edited or compared while its folder or archive
// is moved aside; once it is back, a comparison gives a fresh search's text.
template <class D, class Item>
void checkAbsent(bool zipped, const QString &edit)
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QVERIFY(writeFolders(tmp.path(), &dirA, &dirB));
    QString pathA = dirA, pathB = dirB;
    if (zipped) {
        pathA = tmp.filePath("a.zip");
        pathB = tmp.filePath("b.zip");
        QVERIFY(zipOf(dirA, pathA) && zipOf(dirB, pathB));
    }
    const QByteArray expected = freshScore<D>(pathA, pathB);
    QVERIFY(!expected.isEmpty());
    // Well above what the first picture alone against three would give.
    QVERIFY2(expected.split('/').value(0).toDouble() > 0.5, expected.constData());

    useBuild(static_cast<const D *>(nullptr), false);
    IniMng::instance()->setString(DUST_PATH, tmp.filePath("dust"));
    D data;
    configure(data);
    Node *a = data.makeNode(pathA);
    Node *b = data.makeNode(pathB);
    QVERIFY(a && b);
    Item before;
    data.copyNode(a, &before);
    QCOMPARE(before.lFileNames.size(), qsizetype(3));
    QCOMPARE(before.lFeatures.size(), qsizetype(1));
    QVERIFY(!before.lFeatures.first().isEmpty());

    const QString aside = tmp.filePath("aside");
    QVERIFY(QDir().rename(pathA, aside));
    bool done = true;
    if (edit == "rename list") {
        QStringList to{before.lFileNames.at(1), before.lFileNames.at(0)};
        done = data.renameFileList(a, {before.lFileNames.at(0), before.lFileNames.at(1)}, to);
    } else if (edit == "rename") {
        QString to = "z.jpg";
        done = data.renameFile(a, before.lFileNames.at(2), to);
    } else if (edit == "move") {
        QStringList to{"moved.jpg"};
        done = data.moveFilesBetweenNodes(b, a, {"p_d.jpg"}, to);
    } else {
        // A comparison scores what it can but stores nothing.
        done = false;
        scoreOf(data, a, b);
    }
    QVERIFY(!done);
    expectAsBefore(data, a, before);
    if (QTest::currentTestFailed())
        return;
    if (!zipped) {
        QCOMPARE(QDir(aside).entryList(QDir::Files, QDir::Name), before.lFileNames);
        QCOMPARE(QDir(dirB).entryList(QDir::Files, QDir::Name), (QStringList{"p_a.jpg", "p_b.jpg", "p_d.jpg"}));
    }

    QVERIFY(QDir().rename(aside, pathA));
    QCOMPARE(scoreOf(data, a, b), expected);
    expectWhole<Item>(data, a);
    data.clearCollection();
    data.freeRetired();
}

// A pair made while a's last picture was away stands on a completion kept
// beside a; once a later completion is stored (the picture back, a refused
// edit of b completing its partner), the pair's text is a fresh search's.
template <class D, class Item>
void checkPairAfterAway()
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QVERIFY(writeFolders(tmp.path(), &dirA, &dirB));
    const QByteArray expected = freshScore<D>(dirA, dirB);
    useBuild(static_cast<const D *>(nullptr), false);
    IniMng::instance()->setString(DUST_PATH, tmp.filePath("dust"));
    D data;
    configure(data);
    Node *a = data.makeNode(dirA);
    Node *b = data.makeNode(dirB);
    QVERIFY(a && b);
    Item before;
    data.copyNode(a, &before);
    const QString last = dirA + "/" + before.lFileNames.last();
    QVERIFY(QDir().rename(last, tmp.filePath("aside")));
    Edge *e = data.compareAndLink(a, b, true);
    QVERIFY(QDir().rename(tmp.filePath("aside"), last));
    QVERIFY(e);
    const QByteArray whileAway = data.pairText(e);

    QString to = "z.jpg";
    QVERIFY(!data.renameFile(b, "none.jpg", to));
    expectWhole<Item>(data, a);
    e = data.findEdge(a, b);
    QVERIFY(e);
    QCOMPARE(data.pairText(e), expected);
    QVERIFY(data.pairText(e) != whileAway);
    data.clearCollection();
    data.freeRetired();
}

// What stands in a picture's (or an archive's) place while it cannot be read.
enum class Unreadable { Fifo, DanglingLink, NoOneOpens };

bool putUnreadable(const QString &path, Unreadable how)
{
    switch (how) {
    case Unreadable::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Unreadable::DanglingLink: return QFile::link(path + ".gone", path);
    case Unreadable::NoOneOpens: return OddFiles::makeNoOneOpens(path);
    }
    return false;
}

// Item a, built partly, is compared while its last picture (or its
// archive) is there but cannot be read: nothing is stored for it. Once the
// file is back, the item is completed.
template <class D, class Item>
void checkUnreadable(bool zipped, Unreadable how)
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QVERIFY(writeFolders(tmp.path(), &dirA, &dirB));
    QString pathA = dirA, pathB = dirB;
    if (zipped) {
        pathA = tmp.filePath("a.zip");
        pathB = tmp.filePath("b.zip");
        QVERIFY(zipOf(dirA, pathA) && zipOf(dirB, pathB));
    }
    useBuild(static_cast<const D *>(nullptr), false);
    D data;
    configure(data);
    Node *a = data.makeNode(pathA);
    Node *b = data.makeNode(pathB);
    QVERIFY(a && b);
    Item before;
    data.copyNode(a, &before);
    QCOMPARE(before.lFileNames.size(), qsizetype(3));
    QCOMPARE(before.lFeatures.size(), qsizetype(1));

    const QString away = zipped ? pathA : dirA + "/" + before.lFileNames.at(2);
    const QString aside = tmp.filePath("aside");
    QVERIFY(QDir().rename(away, aside));
    if (!putUnreadable(away, how))
        QSKIP("no file here that is regular and opens for no one");
    QVERIFY2(OddFiles::endsByItself(away, [&] { scoreOf(data, a, b); }), "the comparison waited on the FIFO");
    expectAsBefore(data, a, before);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(QFile::remove(away));
    QVERIFY(QDir().rename(aside, away));
    scoreOf(data, a, b);
    expectWhole<Item>(data, a);
    data.clearCollection();
    data.freeRetired();
}

// A collection that tells whether its own lock is free (tried, never
// waited for).
template <class D>
class Probed : public D
{
public:
    bool lockFree() const
    {
        if (!this->mutexSub.tryLock())
            return false;
        this->mutexSub.unlock();
        return true;
    }
};

// The local-feature detector (FAST) with its decodes counted; each decode
// notes whether the collection's lock was held.
template <class D>
std::unique_ptr<DecodeProbe> probeDecodes(Probed<D> &data, std::atomic<int> *underLock)
{
    auto config = ImgFeatureOpenCV::ofParameterSet(2);
    auto probe = std::make_unique<DecodeProbe>(*config);
    data.setImgFeature(config.release());
    probe->setOnDecode([&data, underLock] {
        if (!data.lockFree())
            ++*underLock;
    });
    return probe;
}

// Groups g0 and g1 (writeGroups) built partly, as a and b of a probed
// collection; the decodes are counted from then on.
struct TwoGroups
{
    QTemporaryDir tmp;
    Probed<DataOpenCVGroup> data;
    std::atomic<int> underLock{0};
    std::unique_ptr<DecodeProbe> probe;
    Node *a = nullptr;
    Node *b = nullptr;

    bool make()
    {
        const QStringList paths = writeGroups(tmp.path());
        if (paths.size() != 3)
            return false;
        useBuild(static_cast<const DataOpenCVGroup *>(nullptr), false);
        probe = probeDecodes(data, &underLock);
        a = data.makeNode(paths.at(0));
        b = data.makeNode(paths.at(1));
        probe->reset();
        return a && b;
    }
    ~TwoGroups()
    {
        data.clearCollection();
        data.freeRetired();
    }
};

// Item a, built partly, is completed by one operation of the collection:
// each of its pictures is decoded while the collection's lock is free, and
// the stored item is whole afterwards.
template <class D, class Item>
void checkNoDecodeUnderLock(bool zipped, const QString &call)
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QVERIFY(writeFolders(tmp.path(), &dirA, &dirB));
    QString pathA = dirA, pathB = dirB;
    if (zipped) {
        pathA = tmp.filePath("a.zip");
        pathB = tmp.filePath("b.zip");
        QVERIFY(zipOf(dirA, pathA) && zipOf(dirB, pathB));
    }
    useBuild(static_cast<const D *>(nullptr), false);
    Probed<D> data;
    std::atomic<int> underLock{0};
    const std::unique_ptr<DecodeProbe> probe = probeDecodes(data, &underLock);
    Node *a = data.makeNode(pathA);
    Node *b = data.makeNode(pathB);
    QVERIFY(a && b);
    // The folder pictures decide from here on.
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, false);
    probe->reset();

    Item copy;
    QString to = "z.jpg";
    QList<Node *> partners;
    if (call == "compare") {
        QVERIFY(!scoreOf(data, a, b).isEmpty());
    } else if (call == "similar") {
        QByteArray text;
        data.isSimilar(a, b, text);
        QVERIFY(!text.isEmpty());
    } else if (call == "link") {
        QVERIFY(data.compareAndLink(a, b, true));
    } else if (call == "recheck") {
        data.addEdge(a, b, new Edge(data.newEdgeId(), QByteArrayLiteral("1.00"), 1));
        data.updateNodeKeys(a, partners);
    } else if (call == "copy") {
        QVERIFY(data.completedCopy(a, &copy));
    } else if (zipped) {
        // A zip group's entries are no files: the edit refuses, completed.
        data.completedCopy(b, &copy);
        QVERIFY(!data.renameFile(a, copy.lFileNames.at(2), to));
    } else {
        data.copyNode(a, &copy);
        QVERIFY(data.renameFile(a, copy.lFileNames.at(2), to));
    }
    QVERIFY(probe->total() > 0);
    QCOMPARE(underLock.load(), 0);
    expectWhole<Item>(data, a);
    data.clearCollection();
    data.freeRetired();
}


// What a search's worker may hand over ahead of a comparison, against what
// the completion of item a then does with it.
enum class WholeRead {
    Fits,      // of the item as it is, every file there: taken, nothing read
    Stale,     // of the item before a new sample was written into it
    Refused,   // made while a picture was away (refused then), the picture back
    FileAway,  // made while a picture was away, which is still away
};

// Item a of two folders, built partly, gets a whole read offered while a
// run is open, and is then completed. The offered read holds the pictures'
// histograms in another order, so whether it was taken shows in what is
// stored; the disk's own histograms come from a collection that read the
// folder whole.
template <class D, class Item>
void checkWholeRead(WholeRead read)
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QVERIFY(writeFolders(tmp.path(), &dirA, &dirB));
    Item disk;
    {
        useBuild(static_cast<const D *>(nullptr), true);
        D full;
        configure(full);
        Node *n = full.makeNode(dirA);
        QVERIFY(n);
        full.copyNode(n, &disk);
        full.clearCollection();
        full.freeRetired();
    }
    QCOMPARE(disk.lFeatures.size(), qsizetype(3));
    QVERIFY(disk.lFeatures.at(0) != disk.lFeatures.at(1) && disk.lFeatures.at(1) != disk.lFeatures.at(2));

    useBuild(static_cast<const D *>(nullptr), false);
    D data;
    configure(data);
    Node *a = data.makeNode(dirA);
    QVERIFY(a);
    Item before;
    data.copyNode(a, &before);
    QCOMPARE(before.lFileNames, disk.lFileNames);
    QCOMPARE(before.lFeatures.size(), qsizetype(1));

    auto whole = std::make_unique<Item>(disk);
    bool storableThen = true;
    if (read == WholeRead::Fits || read == WholeRead::Stale) {
        whole->lFeatures = {disk.lFeatures.at(1), disk.lFeatures.at(2), disk.lFeatures.at(0)};
    } else {
        whole->lFeatures[2] = {};
        storableThen = false;
    }
    const QString last = dirA + "/" + disk.lFileNames.at(2);
    const QString aside = tmp.filePath("aside");
    {
        const DataModeBase::CompletionRun run(data);
        data.offerWholeRead(a, std::move(whole), storableThen);
        if (read == WholeRead::Stale) {
            Item resampled = before;
            resampled.lFeatures = {disk.lFeatures.at(1)};
            data.updateNode(a, &resampled);
        }
        if (read == WholeRead::FileAway)
            QVERIFY(QDir().rename(last, aside));
        const DataModeBase::CompletionHold hold(data, {a});
    }
    Item now;
    data.copyNode(a, &now);
    QCOMPARE(now.lFileNames, disk.lFileNames);
    switch (read) {
    case WholeRead::Fits:
        QVERIFY(now.lFeatures == (decltype(now.lFeatures){disk.lFeatures.at(1), disk.lFeatures.at(2), disk.lFeatures.at(0)}));
        break;
    case WholeRead::Stale:
        // Completed from the disk (a group reads its sample again too).
        QCOMPARE(now.lFeatures.size(), qsizetype(3));
        QVERIFY(now.lFeatures.at(0) == disk.lFeatures.at(1) || now.lFeatures.at(0) == disk.lFeatures.at(0));
        QVERIFY(now.lFeatures.mid(1) == disk.lFeatures.mid(1));
        break;
    case WholeRead::Refused:
        QVERIFY(now.lFeatures.size() == 1 || now.lFeatures == disk.lFeatures);
        break;
    case WholeRead::FileAway:
        QCOMPARE(now.lFeatures.size(), qsizetype(1));
        QVERIFY(QDir().rename(aside, last));
        break;
    }
    if (QTest::currentTestFailed())
        return;
    // Whatever was kept or stored, the next completion makes it whole.
    Item done;
    QVERIFY(data.completedCopy(a, &done));
    data.copyNode(a, &now);
    if (read != WholeRead::Fits)
        QVERIFY(now.lFeatures == disk.lFeatures || (read == WholeRead::Stale && now.lFeatures.mid(1) == disk.lFeatures.mid(1)));
    data.clearCollection();
    data.freeRetired();
}


// Items a and b of one collection, paired while a file of each was away;
// a's file comes back and a's completion is stored. b never changed and
// still lacks its fingerprints, with no completion of it at hand: the pair
// keeps the text it was made with rather than one scored against b's
// sample. whole tells whether a holds all its fingerprints.
void checkPartnerAway(Data &data, const QString &pathA, const QString &pathB, const QString &awayA,
                      const QString &awayB, const std::function<bool(Node *)> &whole)
{
    Node *a = data.makeNode(pathA);
    Node *b = data.makeNode(pathB);
    QVERIFY(a && b);
    QVERIFY(!whole(a) && !whole(b));
    QVERIFY(QDir().rename(awayA, awayA + ".aside"));
    QVERIFY(QDir().rename(awayB, awayB + ".aside"));
    Edge *e = data.compareAndLink(a, b, true);
    QVERIFY(e);
    const QByteArray made = data.pairText(e);
    QVERIFY(!made.isEmpty());
    QVERIFY(!whole(a) && !whole(b));

    QVERIFY(QDir().rename(awayA + ".aside", awayA));
    {
        const DataModeBase::CompletionHold hold(static_cast<DataModeBase &>(data), {a});
    }
    QVERIFY(whole(a));
    QVERIFY(!whole(b));
    e = static_cast<DataModeBase &>(data).findEdge(a, b);
    QVERIFY(e);
    QCOMPARE(data.pairText(e), made);
    data.clearCollection();
    data.freeRetired();
}

void checkBytePartnerAway(int kind)
{
    QTemporaryDir tmp;
    BinFixture::useSettings(tmp.filePath("dust"));
    using BinFixture::makeFolder;
    const QString p = makeFolder(tmp.path(), "P", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"c.jpg", "CCC"}});
    const QString r = makeFolder(tmp.path(), "R", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"d.jpg", "DDD"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FRIST)});
    const std::unique_ptr<DataBinKeyed> data = BinFixture::keyedOfKind(kind);
    data->setCacheNumber(0);
    checkPartnerAway(*data, p, r, p + "/b.jpg", r + "/b.jpg", [](Node *n) {
        const QList<QByteArray> digests = BinFixture::md5s(n);
        return digests.size() == 3 && !digests.contains(QByteArray());
    });
}

template <class D, class Item>
void checkHistogramPartnerAway()
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QVERIFY(writeFolders(tmp.path(), &dirA, &dirB));
    useBuild(static_cast<const D *>(nullptr), false);
    D data;
    configure(data);
    checkPartnerAway(data, dirA, dirB, dirA + "/p_b.jpg", dirB + "/p_b.jpg", [&data](Node *n) {
        Item copy;
        data.copyNode(n, &copy);
        return copy.lFeatures.size() == 3
               && std::none_of(copy.lFeatures.cbegin(), copy.lFeatures.cend(), [](const auto &f) { return f.isEmpty(); });
    });
}

} // namespace

Q_DECLARE_METATYPE(Unreadable)
Q_DECLARE_METATYPE(WholeRead)
Q_DECLARE_METATYPE(GroupFolders::GroupOddity)

class TestHistogramCompletion : public QObject
{
    Q_OBJECT

private slots:
    void absentFolderStoresNothing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("edit");
        for (const char *family : {"colour", "local features"})
            for (const char *edit : {"rename list", "rename", "move", "compare"})
                QTest::addRow("%s, %s", family, edit) << family << edit;
    }
    void absentFolderStoresNothing()
    {
        QFETCH(QString, family);
        QFETCH(QString, edit);
        if (family == "colour")
            checkAbsent<DataColorDirPlain, NodeColorDir>(false, edit);
        else
            checkAbsent<DataOpenCVDirPlain, NodeOpenCVDir>(false, edit);
    }

    void pairAfterAwayTakesStoredCompletion_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"colour folder", "local-feature folder", "folder group"})
            QTest::newRow(kind) << QString(kind);
    }
    void pairAfterAwayTakesStoredCompletion()
    {
        QFETCH(QString, kind);
        if (kind == "colour folder")
            checkPairAfterAway<DataColorDirPlain, NodeColorDir>();
        else if (kind == "local-feature folder")
            checkPairAfterAway<DataOpenCVDirPlain, NodeOpenCVDir>();
        else
            checkPairAfterAway<DataOpenCVGroup, NodeOpenCVGroup>();
    }

    void pairKeepsItsTextWhilePartnerLacks_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"byte plain check", "byte group", "colour folder", "local-feature folder", "folder group"})
            QTest::newRow(kind) << QString(kind);
    }
    void pairKeepsItsTextWhilePartnerLacks()
    {
        QFETCH(QString, kind);
        if (kind == "byte plain check")
            checkBytePartnerAway(1);
        else if (kind == "byte group")
            checkBytePartnerAway(2);
        else if (kind == "colour folder")
            checkHistogramPartnerAway<DataColorDirPlain, NodeColorDir>();
        else if (kind == "local-feature folder")
            checkHistogramPartnerAway<DataOpenCVDirPlain, NodeOpenCVDir>();
        else
            checkHistogramPartnerAway<DataOpenCVGroup, NodeOpenCVGroup>();
    }

    void absentGroupStoresNothing_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<QString>("edit");
        QTest::newRow("folder group, rename") << false << "rename";
        QTest::newRow("folder group, compare") << false << "compare";
        QTest::newRow("zip group, compare") << true << "compare";
    }
    void absentGroupStoresNothing()
    {
        QFETCH(bool, zipped);
        QFETCH(QString, edit);
        checkAbsent<DataOpenCVGroup, NodeOpenCVGroup>(zipped, edit);
    }

    void unreadableFileStoresNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Unreadable>("how");
        const QPair<const char *, Unreadable> hows[] = {{"FIFO", Unreadable::Fifo},
                                                         {"dangling link", Unreadable::DanglingLink},
                                                         {"opens for no one", Unreadable::NoOneOpens}};
        for (const char *kind : {"colour folder", "local-feature folder", "folder group", "zip group"})
            for (const auto &h : hows)
                QTest::addRow("%s, %s", kind, h.first) << kind << h.second;
    }
    void unreadableFileStoresNothing()
    {
        QFETCH(QString, kind);
        QFETCH(Unreadable, how);
        if (kind == "colour folder")
            checkUnreadable<DataColorDirPlain, NodeColorDir>(false, how);
        else if (kind == "local-feature folder")
            checkUnreadable<DataOpenCVDirPlain, NodeOpenCVDir>(false, how);
        else
            checkUnreadable<DataOpenCVGroup, NodeOpenCVGroup>(kind == "zip group", how);
    }

    // A worker's whole read completes the item only when it was made of the
    // item as it is now and could be stored when it was made: an empty
    // histogram of a picture that was away would stay for good.
    void wholeReadAgainstTheCompletion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<WholeRead>("read");
        const QPair<const char *, WholeRead> reads[] = {{"fits", WholeRead::Fits},
                                                         {"stale", WholeRead::Stale},
                                                         {"refused, picture back", WholeRead::Refused},
                                                         {"a picture away", WholeRead::FileAway}};
        for (const char *kind : {"colour folder", "local-feature folder", "folder group"})
            for (const auto &r : reads)
                QTest::addRow("%s, %s", kind, r.first) << kind << r.second;
    }
    void wholeReadAgainstTheCompletion()
    {
        QFETCH(QString, kind);
        QFETCH(WholeRead, read);
        if (kind == "colour folder")
            checkWholeRead<DataColorDirPlain, NodeColorDir>(read);
        else if (kind == "local-feature folder")
            checkWholeRead<DataOpenCVDirPlain, NodeOpenCVDir>(read);
        else
            checkWholeRead<DataOpenCVGroup, NodeOpenCVGroup>(read);
    }

    // Every operation that completes an item decodes its pictures with
    // the collection's lock free: the collection's views and the other
    // stages go on meanwhile.
    void noPictureDecodedUnderTheLock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("call");
        for (const char *kind : {"local-feature folder", "folder group", "zip group"})
            for (const char *call : {"compare", "similar", "link", "recheck", "copy", "rename"})
                QTest::addRow("%s, %s", kind, call) << kind << call;
    }
    void noPictureDecodedUnderTheLock()
    {
        QFETCH(QString, kind);
        QFETCH(QString, call);
        if (kind == "local-feature folder")
            checkNoDecodeUnderLock<DataOpenCVDirPlain, NodeOpenCVDir>(false, call);
        else
            checkNoDecodeUnderLock<DataOpenCVGroup, NodeOpenCVGroup>(kind == "zip group", call);
    }

    // Within a run, comparisons of g0 with the others and again fingerprint
    // each picture once, whether or not g0's completion could be stored (a
    // picture no one may open) or it keeps a name without a picture (a text
    // member, a damaged picture). The next run reads again what could not be
    // stored.
    void eachPictureDecodedOncePerRun_data()
    {
        QTest::addColumn<GroupOddity>("odd");
        QTest::addColumn<bool>("stored");
        QTest::newRow("pictures only") << GroupOddity::None << true;
        QTest::newRow("a damaged picture") << GroupOddity::DamagedPicture << true;
        QTest::newRow("a picture no one opens") << GroupOddity::NoOneOpens << false;
        QTest::newRow("zip with a text member") << GroupOddity::ZipWithText << true;
    }
    void eachPictureDecodedOncePerRun()
    {
        QFETCH(GroupOddity, odd);
        QFETCH(bool, stored);
        QTemporaryDir tmp;
        const QStringList paths = writeOddGroups(tmp.path(), odd);
        if (paths.isEmpty() && odd == GroupOddity::NoOneOpens)
            QSKIP("no file here that is regular and opens for no one");
        QCOMPARE(paths.size(), qsizetype(3));
        useBuild(static_cast<const DataOpenCVGroup *>(nullptr), false);
        Probed<DataOpenCVGroup> data;
        std::atomic<int> underLock{0};
        const std::unique_ptr<DecodeProbe> probe = probeDecodes(data, &underLock);
        QList<Node *> g;
        for (const QString &p : paths)
            g << data.makeNode(p);
        QVERIFY(g.at(0) && g.at(1) && g.at(2));
        QCOMPARE(probe->total(), 3); // the first picture of each
        probe->reset();
        {
            const DataModeBase::CompletionRun run(data);
            for (auto [x, y] : {std::pair{0, 1}, {0, 2}, {1, 2}, {0, 1}, {2, 0}})
                QVERIFY(!data.groupSimilarityLocked(g.at(x), g.at(y), nullptr, nullptr, nullptr).isEmpty());
            QCOMPARE(probe->most(), 1);
            QCOMPARE(probe->total(), 9);
        }
        QCOMPARE(underLock.load(), 0);
        NodeOpenCVGroup copy;
        QCOMPARE(data.completedCopy(g.at(0), &copy), stored);
        // Once the run has ended, only what could not be stored is read
        // again.
        QCOMPARE(probe->total(), stored ? 9 : 12);
        data.clearCollection();
        data.freeRetired();
    }

    // Re-filing a group that has no pair compares nothing, so it reads
    // nothing either: a search re-files every group it takes.
    void refilingWithoutPairsReadsNothing()
    {
        TwoGroups t;
        QVERIFY(t.make());
        QList<Node *> partners;
        t.data.updateNodeKeys(t.a, partners);
        QCOMPARE(t.probe->total(), 0);
        NodeOpenCVGroup now;
        t.data.copyNode(t.a, &now);
        QCOMPARE(now.lFeatures.size(), qsizetype(1));
    }

    // A group that a search re-reads while its completion is being made
    // keeps what the search gave it: the completion, made from what it held
    // before, is not stored.
    void itemChangedMeanwhileKeepsTheChange()
    {
        TwoGroups t;
        QVERIFY(t.make());
        NodeOpenCVGroup reread;
        t.data.copyNode(t.a, &reread);
        reread.lFileNames.removeLast();
        std::atomic<bool> changed{false};
        t.probe->setOnDecode([&] {
            if (!changed.exchange(true))
                t.data.updateNode(t.a, &reread);
        });
        t.data.groupSimilarityLocked(t.a, t.b, nullptr, nullptr, nullptr);
        QVERIFY(changed);
        NodeOpenCVGroup now;
        t.data.copyNode(t.a, &now);
        QCOMPARE(now.lFileNames, reread.lFileNames);
        QCOMPARE(now.lFeatures.size(), qsizetype(1));
        expectWhole<NodeOpenCVGroup>(t.data, t.b);
    }

    // A level the user sets while a completion is made stays: the stored
    // completion brings the fingerprints only.
    void levelSetMeanwhileIsKept()
    {
        TwoGroups t;
        QVERIFY(t.make());
        NodeOpenCVGroup raised;
        t.data.copyNode(t.a, &raised);
        const quint8 level = quint8(raised.cLevel + 3);
        raised.cLevel = level;
        std::atomic<bool> changed{false};
        t.probe->setOnDecode([&] {
            if (!changed.exchange(true))
                t.data.updateNode(t.a, &raised);
        });
        t.data.groupSimilarityLocked(t.a, t.b, nullptr, nullptr, nullptr);
        QVERIFY(changed);
        NodeOpenCVGroup now;
        t.data.copyNode(t.a, &now);
        QCOMPARE(now.cLevel, level);
        expectWhole<NodeOpenCVGroup>(t.data, t.a);
    }

    // A file that is there but gives no picture keeps its empty histogram,
    // as a search stores it, so the item is complete and edits go on.
    void fileWithoutPictureCompletes()
    {
        useSettings(true);
        QTemporaryDir tmp;
        const QString dir = tmp.filePath("f");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(ImageFamilies::basePicture(5, 320, 240).save(dir + "/1.jpg", "JPG", 90));
        QFile broken(dir + "/2.jpg");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        DataColorDirPlain data;
        Node *item = data.makeNode(dir);
        QVERIFY(item);
        NodeColorDir copy;
        QVERIFY(data.completedCopy(item, &copy));
        data.copyNode(item, &copy);
        QCOMPARE(copy.lFeatures.size(), qsizetype(2));
        QVERIFY(copy.lFeatures.at(1).isEmpty());
        QString to = "3.jpg";
        QVERIFY(data.renameFile(item, "2.jpg", to));
        data.clearCollection();
        data.freeRetired();
    }
};

QTEST_MAIN(TestHistogramCompletion)
#include "test_histogramcompletion.moc"
