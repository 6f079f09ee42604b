// The local-feature data-file header against the view's detector
// configuration: a load that is refused or stopped leaves every member of it
// (and the detector) as it was, and a header asking for fingerprint
// parameters beyond the program's ranges is refused.
#include "OpenCVFixture.h"
#include "core/RecordBytes.h"

#include "app/IniMng.h"
#include "core/DataFile.h"
#include "core/DataMode.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "support/ImageFamilies.h"
#include "support/LoadRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The detector set of the default File mode (FAST), whose histogram list in
// the settings is empty.
constexpr int kFast = 2;

enum class Kind { File, DirFull, DirPlain, Group };

// The caller keeps the raw pointer it passes in: the tests read the configuration through it again
// after a load, so they rely on the collection holding this same object and keeping it alive.
std::unique_ptr<Data> collectionOf(Kind kind, ImgFeatureOpenCV *config)
{
    // Takes the concrete unique_ptr by value, so setImgFeature is called on the concrete type
    // before the pointer is moved out as a Data.
    auto give = [config](auto d) -> std::unique_ptr<Data> {
        d->setImgFeature(config);
        return d;
    };
    switch (kind) {
    case Kind::File: return give(std::make_unique<DataOpenCVFile>());
    case Kind::DirFull: return give(std::make_unique<DataOpenCVDirFull>());
    case Kind::DirPlain: return give(std::make_unique<DataOpenCVDirPlain>());
    case Kind::Group: return give(std::make_unique<DataOpenCVGroup>());
    }
    // Reached just for a value outside the enum, since the four cases above all return.
    return nullptr;
}

// A configuration that differs from what the settings name for its set:
// another detector and every histogram value changed, as a view has after
// loading a file of its own.
ImgFeatureOpenCV *liveConfiguration()
{
    auto *config = new ImgFeatureOpenCV();
    // The set is selected before the detector is made from explicit lists. The second list runs in
    // the order the header uses: width 200, height 160, grid 6 by 5, 4 orientation bins, limit 30,
    // area 0.8, smoothing mode 3.
    config->selectDetector(kFast);
    config->createDetector({"FAST", "10"}, {"200", "160", "6", "5", "4", "30", "0.8", "3"});
    return config;
}

// Each member, and a fingerprint that shows which detector is in force.
struct Seen
{
    // Integers and the flag are widened to double so that one list comparison covers them. The
    // first eight follow the order of the header's histogram list. The detector's own arguments,
    // such as the 10 in {"FAST", "10"}, are not among them, so a change there can show in the
    // fingerprint alone.
    QList<double> members;
    QMap<int, float> fingerprint;
    bool operator==(const Seen &o) const { return members == o.members && fingerprint == o.fingerprint; }
};

Seen seen(const ImgFeatureOpenCV &c, const QString &picture)
{
    Seen s;
    s.members = {double(c.nMaxSizeW), double(c.nMaxSizeH), double(c.nWDiv), double(c.nHDiv),
                 double(c.nADiv),     double(c.nLimit),    c.dSizeLimitRate,  double(c.nGaussian),
                 double(c.iDetector), double(c.bSmooth3D)};
    FeatureOpenCV f;
    // The result of the call is not looked at, so a picture that gives no keypoints leaves an
    // empty map. Two empty maps compare equal, which is why failedLoadKeepsConfiguration first
    // checks that its fingerprint holds something.
    ImgFeatureOpenCV::getFeatureFromFile(picture, c, &f);
    s.fingerprint = f.mHist;
    return s;
}

QByteArray headerBytes(const QStringList &detector, const QStringList &histogram)
{
    RecordBytes r;
    r.i32(qint32(detector.size()));
    for (const QString &s : detector)
        r.str(s);
    r.i32(qint32(histogram.size()));
    for (const QString &s : histogram)
        r.str(s);
    r.dbl(0.9).dbl(0.6);
    return r.bytes;
}

// A whole data file of the collection's mode without items; damaged: an item
// count the file cannot hold.
QByteArray fileBytes(const Data &d, const QByteArray &header, bool damaged)
{
    RecordBytes r;
    // The magic comes from the collection's own mode, so one helper serves all four kinds and the
    // load gets past the magic to the header.
    r.str(dataFileMagic(modeId(&d), QStringLiteral("6_0"))).boolean(true).raw(header);
    // When damaged, the count is 2147483647 with just two 32-bit zeros left behind it. The header
    // before it is whole, so the failure comes after the header has been read.
    r.i32(0).str(QString()).i32(damaged ? 0x7fffffff : 0).i32(0).i32(0);
    return r.bytes;
}

// Each value differs from the live configuration's (and the limits of
// headerBytes from the settings').
const QStringList kDamagingList{"64", "64", "4", "4", "2", "10", "0.5", "1"};

} // namespace

class TestOpenCVHeader : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; a failed check here ends the run, as seen() needs the picture
    // for its fingerprints.
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        picture = tmp.filePath("picture.png");
        QVERIFY(ImageFamilies::basePicture(7, 320, 240).save(picture));
    }
    // Runs before every data row, because the tests write limits into the shared IniMng instance
    // and one of them loads a whole settings file into it.
    void init() { OpenCVFixture::useSettings(); }

    void failedLoadKeepsConfiguration_data();
    void failedLoadKeepsConfiguration();
    void headerBeyondRangesRefused_data();
    void headerBeyondRangesRefused();
    void headerAtRangeBoundsTaken_data();
    void headerAtRangeBoundsTaken();
    void oversizedFileRefused();
    void settingsBeyondRangesSaveLoadableFiles_data();
    void settingsBeyondRangesSaveLoadableFiles();

private:
    // True when the file opened and took all the bytes. Opening for writing truncates, so rows can
    // reuse one name, and the file is closed on return, before the caller loads it.
    bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir tmp;
    QString picture;
};

void TestOpenCVHeader::failedLoadKeepsConfiguration_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("detector");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("stopped");
    const QPair<const char *, Kind> kinds[] = {
        {"file", Kind::File}, {"dir full", Kind::DirFull}, {"dir plain", Kind::DirPlain}, {"group", Kind::Group}};
    // Three rows for each of the four kinds, twelve in all. A row is either damaged or stopped,
    // not both, since the test expects exactly one outcome from it.
    for (const auto &k : kinds) {
        QTest::addRow("%s, damaged body", k.first) << k.second << QStringList() << true << false;
        QTest::addRow("%s, damaged body, other detector", k.first)
            << k.second << QStringList{"ORB"} << true << false;
        QTest::addRow("%s, stopped", k.first) << k.second << QStringList{"FAST", "5"} << false << true;
    }
}

void TestOpenCVHeader::failedLoadKeepsConfiguration()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, detector);
    QFETCH(bool, damaged);
    QFETCH(bool, stopped);
    ImgFeatureOpenCV *config = liveConfiguration();
    std::unique_ptr<Data> d = collectionOf(kind, config);
    d->setCacheNumber(1);
    IniMng *ini = IniMng::instance();
    // The middle entry differs from its neighbours in both lists, so a load that overwrites or
    // reorders entries shows in the list comparisons at the end.
    const QList<double> views{0.8, 0.85, 0.8};
    const QList<double> edges{0.7, 0.75, 0.7};
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST, views);
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, edges);
    // Taken after the limits are set and before the load, so the load is the one step between the
    // two snapshots.
    const Seen before = seen(*config, picture);
    QVERIFY(!before.fingerprint.isEmpty());

    const QString path = tmp.filePath("failed.kivo");
    QVERIFY(writeFile(path, fileBytes(*d, headerBytes(detector, kDamagingList), damaged)));
    const LoadRun::Run r = LoadRun::load(*d, path, stopped);
    QCOMPARE(r.outcome.kind, stopped ? DataFileOutcome::Kind::Stopped : DataFileOutcome::Kind::Damaged);

    const Seen after = seen(*config, picture);
    // Members and fingerprint are compared apart: the numbers could be put back while another
    // detector stays in force, as with the row that asks for FAST with 5 in place of 10.
    QCOMPARE(after.members, before.members);
    QCOMPARE(after.fingerprint, before.fingerprint);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), 0.8);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.7);
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST), views);
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), edges);
}

void TestOpenCVHeader::headerBeyondRangesRefused_data()
{
    // Lists are positional and may stop early; the offending value is mostly the last one given.
    // Several rows sit one step outside the values that headerAtRangeBoundsTaken accepts, such as
    // 1025 against 1024, 361 against 360 and 1001 against 1000.
    QTest::addColumn<QStringList>("histogram");
    QTest::newRow("working size 30000 x 30000") << QStringList{"30000", "30000"};
    QTest::newRow("working size 6000 x 6000") << QStringList{"6000", "6000"};
    QTest::newRow("width 1025") << QStringList{"1025", "256"};
    QTest::newRow("height 0") << QStringList{"256", "0"};
    QTest::newRow("negative width") << QStringList{"-256", "256"};
    // The three counts multiply to about 2.1e19, more than 64 bits hold, so a check made on the
    // product alone could wrap round and pass.
    QTest::newRow("grid 100000 x 100000, 2147483647 bins")
        << QStringList{"256", "256", "100000", "100000", "2147483647"};
    QTest::newRow("no grid columns") << QStringList{"256", "256", "0"};
    QTest::newRow("no grid rows") << QStringList{"256", "256", "10", "0"};
    QTest::newRow("1025 grid columns") << QStringList{"256", "256", "1025", "10"};
    QTest::newRow("1025 grid rows") << QStringList{"256", "256", "10", "1025"};
    QTest::newRow("no orientation bins") << QStringList{"256", "256", "10", "10", "0"};
    QTest::newRow("361 orientation bins") << QStringList{"256", "256", "10", "10", "361"};
    QTest::newRow("limit 1001") << QStringList{"256", "256", "10", "10", "8", "1001"};
    QTest::newRow("no keypoint counted") << QStringList{"256", "256", "10", "10", "8", "0"};
    QTest::newRow("negative area") << QStringList{"256", "256", "10", "10", "8", "40", "-0.01"};
    QTest::newRow("area above the picture") << QStringList{"256", "256", "10", "10", "8", "40", "1.5"};
    // Comparisons with NaN are false, so a check written as "below 0 or above 1" would let this
    // value through.
    QTest::newRow("area not a number") << QStringList{"256", "256", "10", "10", "8", "40", "nan"};
    QTest::newRow("smoothing mode -1") << QStringList{"256", "256", "10", "10", "8", "40", "0.9", "-1"};
    QTest::newRow("smoothing mode 4") << QStringList{"256", "256", "10", "10", "8", "40", "0.9", "4"};
    // The height has to be checked whatever becomes of a width that is not a number.
    QTest::newRow("unconvertible width, huge height") << QStringList{"wide", "30000"};
}

void TestOpenCVHeader::headerBeyondRangesRefused()
{
    QFETCH(QStringList, histogram);
    ImgFeatureOpenCV *config = liveConfiguration();
    DataOpenCVDirFull data;
    data.setCacheNumber(1);
    data.setImgFeature(config);
    const Seen before = seen(*config, picture);
    const QList<double> edges = IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST);
    QDataStream in(headerBytes({"ORB"}, histogram));
    AuxStream::setup(in);
    // Neither 0.9 nor 0.6, the limits in the header, so a limit stored before the refusal would be
    // caught below.
    IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.5);
    data.readHeader(in);
    // The refusal is read from the stream's status, which is what a caller of readHeader has to
    // check.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(seen(*config, picture).members, before.members);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.5);
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), edges);

    // The configuration's own reader refuses the same lists.
    QDataStream lists(headerBytes({"ORB"}, histogram));
    // A fresh stream is needed: the first has been read from and keeps its error status.
    AuxStream::setup(lists);
    config->read(lists);
    QCOMPARE(lists.status(), QDataStream::ReadCorruptData);
    QCOMPARE(seen(*config, picture).members, before.members);
}

void TestOpenCVHeader::headerAtRangeBoundsTaken_data()
{
    QTest::addColumn<QStringList>("histogram");
    // Rows here must give all eight values, because the test compares the whole list with eight
    // members.
    QTest::newRow("largest") << QStringList{"1024", "1024", "1024", "1024", "360", "1000", "1", "3"};
    QTest::newRow("smallest") << QStringList{"1", "1", "1", "1", "1", "1", "0", "0"};
    QTest::newRow("defaults") << QStringList{"256", "256", "10", "10", "8", "40", "0.90", "0"};
}

void TestOpenCVHeader::headerAtRangeBoundsTaken()
{
    QFETCH(QStringList, histogram);
    DataOpenCVFile data;
    // Starting from the live values means a header value that was ignored shows up, for example as
    // width 200 instead of 1024.
    data.setImgFeature(liveConfiguration());
    QDataStream in(headerBytes({}, histogram));
    AuxStream::setup(in);
    data.readHeader(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    const ImgFeatureOpenCV &c = *data.imgFeature();
    const QList<double> members{double(c.nMaxSizeW), double(c.nMaxSizeH), double(c.nWDiv), double(c.nHDiv),
                                double(c.nADiv),     double(c.nLimit),    c.dSizeLimitRate, double(c.nGaussian)};
    QList<double> expected;
    // Expected values come from the same strings, so "0.90" is compared as the number 0.9.
    for (const QString &s : histogram)
        expected << s.toDouble();
    QCOMPARE(members, expected);
}

// What the user sees: the file is refused as a format this program does not
// take, and the view keeps fingerprinting as before.
void TestOpenCVHeader::oversizedFileRefused()
{
    ImgFeatureOpenCV *config = liveConfiguration();
    DataOpenCVFile data;
    data.setImgFeature(config);
    const Seen before = seen(*config, picture);
    const QString path = tmp.filePath("huge.kivo");
    // The body is whole here, so the refusal rests on the 30000 by 30000 working size alone.
    QVERIFY(writeFile(path, fileBytes(data, headerBytes({}, {"30000", "30000"}), false)));
    const LoadRun::Run r = LoadRun::load(data, path);
    QCOMPARE(r.outcome.kind, DataFileOutcome::Kind::Damaged);
    QCOMPARE(r.ends, QStringList{"ERR UnSupport Format huge.kivo"});
    QVERIFY(seen(*config, picture) == before);
}

// A settings file with a value the header ranges refuse: read, it gives the
// default, so the header a view saves with it loads back.
void TestOpenCVHeader::settingsBeyondRangesSaveLoadableFiles_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("edge limit 1.5") << QByteArray("VIEW_SIM_VAL_LIMIT_EDGE=1.5");
    QTest::newRow("view limit -0.5") << QByteArray("VIEW_SIM_VAL_LIMIT_VIEW=-0.5");
    QTest::newRow("detector set sides 100000") << QByteArray("USER2_FS=100000, 100000, 10, 10, 8, 40, 0.9, 0");
    QTest::newRow("detector set area 3") << QByteArray("USER2_FS=256, 256, 10, 10, 8, 40, 3, 0");
}

void TestOpenCVHeader::settingsBeyondRangesSaveLoadableFiles()
{
    QFETCH(QByteArray, line);
    const QString settings = tmp.filePath("kivo.ini");
    QVERIFY(writeFile(settings, "[General]\n" + line + "\n"));
    // The settings must be loaded before ofParameterSet below, which builds the configuration to
    // be saved.
    QVERIFY(IniMng::instance()->load(settings));
    IniMng::clearIniPath();
    DataOpenCVFile saved;
    saved.setImgFeature(ImgFeatureOpenCV::ofParameterSet(kFast).release());
    QVERIFY(saved.imgFeature());
    QByteArray header;
    {
        // The writing stream lives in its own block, so it is gone before the bytes are read back.
        QDataStream out(&header, QIODevice::WriteOnly);
        AuxStream::setup(out);
        saved.writeHeader(out);
    }
    DataOpenCVFile loaded;
    loaded.setImgFeature(liveConfiguration());
    QDataStream in(header);
    AuxStream::setup(in);
    loaded.readHeader(in);
    // Checks that the saved header is accepted, not which values replaced the refused ones.
    QCOMPARE(in.status(), QDataStream::Ok);
}

// Runs on a QCoreApplication without a display, so tests added here cannot use widgets or QPixmap.
QTEST_GUILESS_MAIN(TestOpenCVHeader)
#include "test_opencvheader.moc"
