// A Plain check folder item that holds its first picture's histogram only,
// and a group item that holds a sample, is completed when it is compared or
// edited. While its folder or archive is away (moved aside outside the
// program) nothing may be stored for the missing files: once they are back,
// the item must score as a fresh search scores it, in both histogram
// families and for folder and zip groups. So too while a file is there but
// cannot be read (a FIFO, a dangling link, a file no one may open).
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "color/DataColorDirPlain.h"
#include "core/NodeColorDir.h"
#include "core/NodeOpenCVDir.h"
#include "features/ImgFeatureOpenCV.h"
#include "core/NodeOpenCVGroup.h"
#include "features/GrpSimType.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVGroup.h"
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

// The folder's pictures packed into an archive beside it.
bool zipOf(const QString &folder, const QString &zip)
{
    QList<ZipWriter::Entry> entries;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        entries.append({name, f.readAll()});
    }
    return ZipWriter::makeZip(zip, entries);
}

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

} // namespace

Q_DECLARE_METATYPE(Unreadable)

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
