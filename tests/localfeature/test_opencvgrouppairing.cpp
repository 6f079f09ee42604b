// How a local-feature folder group pairs its names with its histograms
// through edits and completions: only the picture names carry one, each
// its own file's, whatever a rename to or from another suffix and the
// completions of refused edits did in between.
#include "OpenCVFixture.h"

#include "app/AuxPath.h"
#include "localfeature/DataOpenCVGroup.h"
#include "support/ImageFamilies.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace OpenCVFixture;

namespace {

// The histogram of each picture name of the group, paired by position among
// the picture names; empty when the group holds another count.
QHash<QString, FeatureOpenCV> histogramsByName(DataOpenCVGroup &data, Node *item)
{
    NodeOpenCVGroup copy;
    data.copyNode(item, &copy);
    QList<QString> carrying;
    for (const QString &name : std::as_const(copy.lFileNames)) {
        if (isImageFile(name))
            carrying.append(name);
    }
    QHash<QString, FeatureOpenCV> out;
    if (carrying.size() != copy.lFeatures.size())
        return out;
    for (qsizetype k = 0; k < carrying.size(); ++k)
        out.insert(carrying.at(k), copy.lFeatures.at(k));
    return out;
}

} // namespace

class TestOpenCVGroupPairing : public QObject
{
    Q_OBJECT

private slots:
    void init() { useSettings(); }

    void histogramsStayWithTheirFiles_data();
    void histogramsStayWithTheirFiles();
    void archiveNotMovedIntoAFolderGroup();
};

void TestOpenCVGroupPairing::histogramsStayWithTheirFiles_data()
{
    QTest::addColumn<bool>("renamedBack");
    QTest::newRow("renamed to a name without a picture suffix") << false;
    QTest::newRow("and renamed back") << true;
}

// A group {a, b, c}: c.png becomes "0plain", a rename that is refused
// completes the group, b.png becomes b2.png (and "0plain" c.png again).
void TestOpenCVGroupPairing::histogramsStayWithTheirFiles()
{
    QFETCH(bool, renamedBack);
    QTemporaryDir tmp;
    const QString dir = tmp.path() + "/g";
    QVERIFY(QDir().mkpath(dir));
    for (int k = 0; k < 3; ++k) {
        const QString name = QString(QChar('a' + k)) + ".png";
        QVERIFY(TestFiles::writeFile(dir + "/" + name,
                                     ImageFamilies::encodedPicture(quint32(9001 + 17 * k), 96, 72, "PNG")));
    }
    DataOpenCVGroup data;
    data.setImgFeature(fastDetector());
    Node *item = data.makeNode(dir);
    QVERIFY(item);

    QString to = "0plain";
    QVERIFY(data.renameFile(item, "c.png", to));
    to = "d.png";
    QVERIFY(!data.renameFile(item, "none.png", to));
    to = "b2.png";
    QVERIFY(data.renameFile(item, "b.png", to));
    if (renamedBack) {
        to = "c.png";
        QVERIFY(data.renameFile(item, "0plain", to));
    }

    // The same folder as a group made afresh.
    DataOpenCVGroup fresh;
    fresh.setImgFeature(fastDetector());
    Node *made = fresh.makeNode(dir);
    QVERIFY(made);
    const QHash<QString, FeatureOpenCV> expected = histogramsByName(fresh, made);
    QCOMPARE(expected.size(), renamedBack ? 3 : 2);
    for (const FeatureOpenCV &f : expected)
        QVERIFY(!f.isEmpty());
    const QHash<QString, FeatureOpenCV> held = histogramsByName(data, item);
    QCOMPARE(QStringList(held.keys()).size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(held.value(it.key()) == it.value(), qPrintable(it.key() + " holds another file's histogram"));

    // The file view's rows: each listed name with its own histogram, none
    // for "0plain".
    NodeOpenCVGroup copy;
    data.copyNode(item, &copy);
    const QList<FeatureOpenCV> rows = data.featuresByName(copy);
    QCOMPARE(rows.size(), copy.lFileNames.size());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QString name = copy.lFileNames.at(k);
        QVERIFY2(rows.at(k) == expected.value(name), qPrintable(name + " shows another file's histogram"));
    }
}

// An archive group renamed into a folder group's folder (under a picture
// name) would leave that folder holding a picture it does not list: refused,
// as for a folder; beside it the rename goes ahead.
void TestOpenCVGroupPairing::archiveNotMovedIntoAFolderGroup()
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + "/g";
    QVERIFY(QDir().mkpath(dir));
    const QByteArray a = ImageFamilies::encodedPicture(9101, 96, 72, "PNG");
    const QByteArray b = ImageFamilies::encodedPicture(9102, 96, 72, "PNG");
    QVERIFY(TestFiles::writeFile(dir + "/a.png", a) && TestFiles::writeFile(dir + "/b.png", b));
    const QString zip = tmp.path() + "/z.zip";
    QVERIFY(ZipWriter::makeZip(zip, {{"a.png", a}, {"b.png", b}}));
    DataOpenCVGroup data;
    data.setImgFeature(fastDetector());
    Node *folder = data.makeNode(dir);
    Node *archive = data.makeNode(zip);
    QVERIFY(folder && archive);

    QString to = dir + "/z.png";
    QVERIFY(!data.renameNode(archive, to));
    QVERIFY(QFileInfo::exists(zip));
    QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"a.png", "b.png"}));
    to = tmp.path() + "/y.zip";
    QVERIFY(data.renameNode(archive, to));
    QVERIFY(QFileInfo::exists(tmp.path() + "/y.zip"));
}

QTEST_GUILESS_MAIN(TestOpenCVGroupPairing)
#include "test_opencvgrouppairing.moc"
