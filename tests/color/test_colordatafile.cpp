// The colour collections in data files: the 32-byte header block with its
// settings (refused when out of range), and a save and load of each colour
// mode that brings back the items, their histograms, the pairs and the
// tree.
#include "ColorFixture.h"

#include "core/RecordBytes.h"

#include "app/AuxStream.h"
#include "color/ColorHeader.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/DataFileWriter.h"
#include "core/DataMode.h"
#include "core/ThreadDataLoad.h"
#include "core/Edge.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ColorFixture;

namespace {

// The header block in stream order: four 32-bit integers and two doubles, 4 * 4 + 2 * 8 = 32
// bytes. Nothing is checked here, so the tests can also build headers that must be refused.
QByteArray headerBytes(int size, int divX, int divY, int step, double view, double edge)
{
    return RecordBytes().i32(size).i32(divX).i32(divY).i32(step).dbl(view).dbl(edge).bytes;
}

// The mode numbers are those of modeId(): 4 for files, 5 for folders with the plain check, and 6,
// taken by default, for full folders. saveAndLoad() compares the two, so a change of numbering
// shows there.
std::unique_ptr<DataColor> collectionOf(int mode)
{
    switch (mode) {
    case 4: return std::make_unique<DataColorFile>();
    case 5: return std::make_unique<DataColorDirPlain>();
    default: return std::make_unique<DataColorDirFull>();
    }
}

// An item that fits the collection of the mode. A folder item gets a second picture with the fixed
// key 99, so its record holds a list of histograms and f is the first of them.
Node *itemOf(int mode, int id, const QString &path, const FeatureColor &f)
{
    if (mode == 4)
        return fileItem(id, path, f);
    return dirItem(id, path, {f, hist({{99, 1.0f}})});
}

// Gives back the histogram that itemOf() was handed. The cast tells the two item classes apart;
// for a folder only the first histogram is returned, so the one with key 99 is not compared.
FeatureColor histogramOf(const Node *n)
{
    if (auto *file = dynamic_cast<const NodeColorFile *>(n))
        return file->featColor;
    return static_cast<const NodeColorDir *>(n)->lFeatures.first();
}

} // namespace

// Headers are tested first through a bare stream, then inside whole files read by DataFileReader
// or by the load thread. Settings live in the one IniMng instance, which all the tests share, so a
// test that changes them relies on init() to put them back for the next one.
class TestColorDataFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void headerWritesTheSettings();
    void headerReadSetsTheSettings();
    void headerOutOfRangeIsRefused_data();
    void headerOutOfRangeIsRefused();
    void headerAtTheBoundsIsTaken_data();
    void headerAtTheBoundsIsTaken();
    void oversizedHeaderLeavesTheSettingsFile();
    void saveAndLoad_data();
    void saveAndLoad();
    void badHeaderRefusesTheFile();
    void failedLoadKeepsTheSettings_data();
    void failedLoadKeepsTheSettings();
    void settingsBeyondRangesSaveLoadableFiles_data();
    void settingsBeyondRangesSaveLoadableFiles();

private:
    // One folder for all tests of the class, so each test uses file names of its own. Data rows of
    // the same test write over each other's file.
    QTemporaryDir tmp;
};

void TestColorDataFile::init()
{
    // QtTest calls init() before each test and each data row. The tests of refused headers count
    // on the values this leaves: side 128, 4 x 4 cells, step 32, limits 0.8 and 0.7.
    useSettings();
    IniMng::instance()->setBool(LOAD_SAFE, false);
}

void TestColorDataFile::headerWritesTheSettings()
{
    IniMng *ini = IniMng::instance();
    // Six different values, so two fields written in the wrong order would change the bytes.
    ini->setInt(FC_NSIZE, 64);
    ini->setInt(FC_N_DIV_X, 2);
    ini->setInt(FC_N_DIV_Y, 3);
    ini->setInt(FC_COLOR_VAL_SAMP, 16);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.85);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.65);
    DataColorFile data;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    AuxStream::setup(out);
    data.writeHeader(out);
    QCOMPARE(bytes.size(), 32);
    QCOMPARE(bytes, headerBytes(64, 2, 3, 16, 0.85, 0.65));
}

void TestColorDataFile::headerReadSetsTheSettings()
{
    IniMng *ini = IniMng::instance();
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST, {0.8, 0.8, 0.8});
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, {0.7, 0.7, 0.7});
    DataColorDirFull data;
    // Picks the entry of the limit lists that belongs to this collection's view. With 1, the
    // header's 0.9 and 0.6 replace the middle entries and their neighbours stay.
    data.setCacheNumber(1);
    QDataStream in(headerBytes(64, 8, 4, 48, 0.9, 0.6));
    AuxStream::setup(in);
    data.readHeader(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader has to take exactly the 32 bytes; one field too few or too many would shift
    // everything that follows the header in a data file.
    QVERIFY(in.atEnd());
    QCOMPARE(IniMng::getInt(FC_NSIZE), 64);
    QCOMPARE(IniMng::getInt(FC_N_DIV_X), 8);
    QCOMPARE(IniMng::getInt(FC_N_DIV_Y), 4);
    QCOMPARE(IniMng::getInt(FC_COLOR_VAL_SAMP), 48);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), 0.9);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.6);
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST), (QList<double>{0.8, 0.9, 0.8}));
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.7, 0.6, 0.7}));

    // A collection of no view changes the global values only.
    DataColorDirFull loose;
    // No cache number is set on this collection. The edge limit 0.4 therefore reaches the global
    // value, while the list keeps the 0.6 from the first read.
    QDataStream again(headerBytes(32, 4, 4, 32, 0.5, 0.4));
    AuxStream::setup(again);
    loose.readHeader(again);
    QCOMPARE(IniMng::getInt(FC_NSIZE), 32);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.4);
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.7, 0.6, 0.7}));
}

void TestColorDataFile::headerOutOfRangeIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("colour step 0") << headerBytes(128, 4, 4, 0, 0.8, 0.7);
    QTest::newRow("size 0") << headerBytes(0, 4, 4, 32, 0.8, 0.7);
    QTest::newRow("huge size") << headerBytes(2000000000, 4, 4, 32, 0.8, 0.7);
    QTest::newRow("negative divisions") << headerBytes(128, -4, 4, 32, 0.8, 0.7);
    QTest::newRow("no columns") << headerBytes(128, 0, 2, 32, 0.8, 0.7);
    QTest::newRow("no rows") << headerBytes(128, 2, 0, 32, 0.8, 0.7);
    // The rows of cells may not outnumber the rows of pixels: 129 on a side of 128 is one too
    // many.
    QTest::newRow("more cells than pixels") << headerBytes(128, 4, 129, 32, 0.8, 0.7);
    QTest::newRow("limit above 1") << headerBytes(128, 4, 4, 32, 1.5, 0.7);
    // A NaN compares false with both ends of a range, so a check for "below 0 or above 1" would
    // let it through. This row demands that it is refused.
    QTest::newRow("limit not a number") << headerBytes(128, 4, 4, 32, 0.8, qQNaN());
    // Every value is in range, but 30 bytes leave only 6 of the 8 that the last double needs, so
    // the stream itself runs out.
    QTest::newRow("cut short") << headerBytes(128, 4, 4, 32, 0.8, 0.7).left(30);
    // Beyond the working size or the histogram size the settings can give.
    QTest::newRow("side above 1024") << headerBytes(1025, 4, 4, 32, 0.8, 0.7);
    QTest::newRow("4096 side, cells, step 256") << headerBytes(4096, 4096, 4096, 256, 0.8, 0.7);
    QTest::newRow("step above 256") << headerBytes(128, 4, 4, 257, 0.8, 0.7);
    // The size of the histogram is what counts here: at step 1 and side 128, 4 x 4 = 16 cells are
    // taken by the bounds test below, and 5 x 4 = 20 are not.
    QTest::newRow("no quantisation on 5 x 4 cells") << headerBytes(128, 5, 4, 1, 0.8, 0.7);
    QTest::newRow("no quantisation on 128 x 128 cells") << headerBytes(1024, 128, 128, 1, 0.8, 0.7);
    // More entries per picture than the settings can give: one per pixel.
    QTest::newRow("a cell per pixel of 1024") << headerBytes(1024, 1024, 1024, 256, 0.8, 0.7);
    // 257 * 257 = 66049 pixels, just past the 256 * 256 = 65536 that the bounds test takes with
    // the same cells and step.
    QTest::newRow("no quantisation, one entry above") << headerBytes(257, 4, 4, 1, 0.8, 0.7);
}

void TestColorDataFile::headerOutOfRangeIsRefused()
{
    QFETCH(QByteArray, bytes);
    DataColorFile data;
    QDataStream in(bytes);
    AuxStream::setup(in);
    data.readHeader(in);
    // A refusal is reported through the stream's status. The settings have to stay as init() left
    // them, even where a field is acceptable by itself, such as the 5 columns of the 5 x 4 row.
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(IniMng::getInt(FC_NSIZE), 128);
    QCOMPARE(IniMng::getInt(FC_N_DIV_X), 4);
    QCOMPARE(IniMng::getInt(FC_N_DIV_Y), 4);
    QCOMPARE(IniMng::getInt(FC_COLOR_VAL_SAMP), 32);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), 0.8);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.7);
}

// The accepting side of the ranges, as close to the refused rows as possible: 1024 against 1025
// for the side, 256 against 257 for the step. A limit that moves by one in either direction fails
// one of the two tests.
void TestColorDataFile::headerAtTheBoundsIsTaken_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("divX");
    QTest::addColumn<int>("divY");
    QTest::addColumn<int>("step");
    QTest::newRow("side 1024") << 1024 << 4 << 4 << 32;
    QTest::newRow("side 1") << 1 << 1 << 1 << 32;
    QTest::newRow("step 256") << 128 << 4 << 4 << 256;
    QTest::newRow("no quantisation on 4 x 4 cells") << 128 << 4 << 4 << 1;
    QTest::newRow("no quantisation, entries at the bound") << 256 << 4 << 4 << 1;
}

void TestColorDataFile::headerAtTheBoundsIsTaken()
{
    QFETCH(int, size);
    QFETCH(int, divX);
    QFETCH(int, divY);
    QFETCH(int, step);
    DataColorFile data;
    // The limits 0.9 and 0.6 are plain valid values, so the outcome depends on the four integers
    // alone.
    QDataStream in(headerBytes(size, divX, divY, step, 0.9, 0.6));
    AuxStream::setup(in);
    data.readHeader(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(IniMng::getInt(FC_NSIZE), size);
    QCOMPARE(IniMng::getInt(FC_N_DIV_X), divX);
    QCOMPARE(IniMng::getInt(FC_N_DIV_Y), divY);
    QCOMPARE(IniMng::getInt(FC_COLOR_VAL_SAMP), step);
}

void TestColorDataFile::oversizedHeaderLeavesTheSettingsFile()
{
    // A 79-byte file whose header asks for 4096-pixel sides and a cell per
    // pixel: refused as an unsupported format, and the settings file is
    // neither changed now nor at the next settings write.
    const QString path = tmp.filePath(QStringLiteral("huge.cf.kivo"));
    {
        RecordBytes r;
        // The 79 bytes are 26 for the magic (a 4-byte length and 11 UTF-16 characters), 1 for the
        // flag, 32 for the header, 4 for an integer, 4 for the empty string and 12 for the last
        // three integers.
        r.str(QStringLiteral("KIVO_CF_6_0")).boolean(true).raw(headerBytes(4096, 4096, 4096, 256, 0.8, 0.7));
        r.i32(0).str(QString()).i32(0).i32(0).i32(0);
        QCOMPARE(r.bytes.size(), 79);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(r.bytes);
    }
    const QString ini = tmp.filePath(QStringLiteral("kivo.ini"));
    // Saving first clears the modified flag and gives the bytes to compare with. Without it, the
    // changes made by init() would still count as unsaved and hide what the load does.
    QVERIFY(IniMng::instance()->save(ini));
    QVERIFY(!IniMng::instance()->isModified());
    QFile before(ini);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    before.close();

    DataColorFile data;
    ThreadDataLoad load(&data, path);
    // The spy records the signal directly in the loading thread, so no event loop is needed. It is
    // read only after wait(), when that thread has ended.
    QSignalSpy ends(&load, &DataLoadThread::sig_StatusProgressEnd);
    load.start();
    load.wait();
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toString(), QStringLiteral("ERR UnSupport Format huge.cf.kivo"));
    QCOMPARE(IniMng::getInt(FC_NSIZE), 128);
    QCOMPARE(IniMng::getInt(FC_N_DIV_X), 4);
    QVERIFY(!IniMng::instance()->isModified());
    // The flag alone would miss a value changed without being marked, so the settings are written
    // once more and compared byte for byte with the first save.
    QVERIFY(IniMng::instance()->save(ini));
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), stored);
}

void TestColorDataFile::saveAndLoad_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    QTest::newRow("file") << 4 << "KIVO_CF_6_0";
    QTest::newRow("folder, plain check") << 5 << "KIVO_CDP_6_0";
    QTest::newRow("folder, full") << 6 << "KIVO_CDF_6_0";
}

void TestColorDataFile::saveAndLoad()
{
    QFETCH(int, mode);
    QFETCH(QString, magic);
    const QString path = tmp.filePath(QStringLiteral("m%1.kivo").arg(mode));
    // Saved with 96 and set to 128 before the load, so the 96 found at the end can only have come
    // from the file.
    IniMng::instance()->setInt(FC_NSIZE, 96);
    const std::unique_ptr<DataColor> saved = collectionOf(mode);
    QList<Node *> items;
    // The first two histograms share key 1, with weights 1.0 and 0.9, and form the pair that is
    // saved. The third has only key 5 and is left unpaired, so exactly one edge is expected after
    // loading.
    const QList<FeatureColor> hists{hist({{1, 1.0f}}), hist({{1, 0.9f}, {2, 0.1f}}), hist({{5, 1.0f}})};
    for (int i = 0; i < hists.size(); ++i) {
        Node *n = itemOf(mode, saved->newNodeId(), QStringLiteral("/pics/%1").arg(i), hists.at(i));
        QVERIFY(saved->addNode(n, SetS));
        items << n;
    }
    Edge *e = saved->compareAndLink(items.at(0), items.at(1), false);
    QVERIFY(e);
    // The text is kept apart from the edge to compare it with the loaded one. Level 3 differs from
    // the default level 1 of useSettings(), so a load that merely made a new edge would be
    // noticed.
    const QByteArray text = e->baValue;
    e->cLevel = 3;
    QCOMPARE(modeId(saved.get()), mode);

    {
        // The inner block closes the file, and so flushes it, before the magic and the contents
        // are read from the same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString error;
        QCOMPARE(writeDataFile(&file, *saved, true, DataFileProgress(), &error), DataFileResult::Done);
    }
    QCOMPARE(readDataFileMagic(path), magic);

    IniMng::instance()->setInt(FC_NSIZE, 128);
    const std::unique_ptr<DataColor> loaded = collectionOf(mode);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        DataFileProgress progress;
        // Loading has two steps: read() goes through the file and tells how that went, and
        // commit() follows only after Done. The collection and the settings are examined after
        // both.
        DataFileReader reader(*loaded, path, DataFileFormat::version6(), progress);
        QCOMPARE(reader.read(&file), DataFileReader::Result::Done);
        reader.commit();
    }
    QCOMPARE(IniMng::getInt(FC_NSIZE), 96);
    QCOMPARE(loaded->nodeCount(SetS), 3);
    for (int i = 0; i < hists.size(); ++i) {
        Node *n = loaded->nodeByPath(QStringLiteral("/pics/%1").arg(i));
        QVERIFY(n);
        QVERIFY(histogramOf(n) == hists.at(i));
        // A loaded item must be found by the search tree as well as by its path; the candidate
        // search further down depends on that.
        QVERIFY(loaded->tree().contains(n));
    }
    Node *a = loaded->nodeByPath(QStringLiteral("/pics/0"));
    Node *b = loaded->nodeByPath(QStringLiteral("/pics/1"));
    Edge *back = loaded->findEdge(a, b);
    QVERIFY(back);
    QCOMPARE(back->baValue, text);
    QCOMPARE(int(back->cLevel), 3);
    QCOMPARE(loaded->edgeCount(SetAll), 1);
    QList<Node *> out;
    loaded->candidateNodes(a, out);
    QVERIFY(out.contains(b));

    // Both collections are emptied in the order that the fixtures' CollOf destructor uses. The
    // bare item and edge pointers above are not used past this point.
    saved->clearCollection();
    saved->freeRetired();
    loaded->clearCollection();
    loaded->freeRetired();
}

void TestColorDataFile::badHeaderRefusesTheFile()
{
    const QString path = tmp.filePath(QStringLiteral("bad.kivo"));
    {
        RecordBytes r;
        // The header is in range except for the colour step of 0, so that field alone decides the
        // result.
        r.str(QStringLiteral("KIVO_CF_6_0")).boolean(true).raw(headerBytes(128, 4, 4, 0, 0.8, 0.7));
        r.i32(0).str(QString()).i32(0).i32(0).i32(0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(r.bytes);
    }
    // Neither the default 32 nor the 0 in the file, so both a reset and a partly applied header
    // would be seen.
    IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, 16);
    DataColorFile data;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    DataFileProgress progress;
    DataFileReader reader(data, path, DataFileFormat::version6(), progress);
    QCOMPARE(reader.read(&file), DataFileReader::Result::Damaged);
    QCOMPARE(IniMng::getInt(FC_COLOR_VAL_SAMP), 16);
}

void TestColorDataFile::failedLoadKeepsTheSettings_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("damaged after the header") << false;
    QTest::newRow("stopped") << true;
}

// A sound header followed by a damaged body, or a load stopped before it
// takes anything: every setting the header names stays, the view's entry of
// the limit lists too (it differs from the global limits here). Each value
// of the header differs from the setting it would replace.
void TestColorDataFile::failedLoadKeepsTheSettings()
{
    QFETCH(bool, stopped);
    const QString path = tmp.filePath(QStringLiteral("failed.kivo"));
    {
        RecordBytes r;
        r.str(QStringLiteral("KIVO_CDF_6_0")).boolean(true).raw(headerBytes(64, 8, 2, 48, 0.9, 0.6));
        // The only difference between the two files. The stopped load gets an empty body; the
        // damaged one gets 0x7fffffff here with just two 32-bit zeros behind it, so the failure
        // comes after the header has been read.
        r.i32(0).str(QString()).i32(stopped ? 0 : 0x7fffffff).i32(0).i32(0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(r.bytes);
    }
    IniMng *ini = IniMng::instance();
    // The middle entries, 0.85 and 0.75, belong to the view chosen by setCacheNumber(1). They
    // differ from the global 0.8 and 0.7, so copying the global limits back into the lists would
    // not pass for leaving them alone.
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST, {0.8, 0.85, 0.8});
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, {0.7, 0.75, 0.7});
    DataColorDirFull data;
    data.setCacheNumber(1);
    ThreadDataLoad load(&data, path);
    // The stop is asked for before the thread starts, so the outcome does not depend on timing.
    if (stopped)
        load.slotStop();
    load.start();
    load.wait();
    QCOMPARE(load.outcome().kind, stopped ? DataFileOutcome::Kind::Stopped : DataFileOutcome::Kind::Damaged);
    QCOMPARE(IniMng::getInt(FC_NSIZE), 128);
    QCOMPARE(IniMng::getInt(FC_N_DIV_X), 4);
    QCOMPARE(IniMng::getInt(FC_N_DIV_Y), 4);
    QCOMPARE(IniMng::getInt(FC_COLOR_VAL_SAMP), 32);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), 0.8);
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.7);
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST), (QList<double>{0.8, 0.85, 0.8}));
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.7, 0.75, 0.7}));
}

// A settings file with a value the header ranges refuse: read, it gives the
// default, so the header a colour view saves with it loads back.
void TestColorDataFile::settingsBeyondRangesSaveLoadableFiles_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("side 100000") << QByteArray("FC_NSIZE=100000");
    // Needs the two values judged together: 32 columns do not fit in 16 pixels, though each number
    // could be valid beside another partner.
    QTest::newRow("columns finer than the side") << QByteArray("FC_NSIZE=16\nFC_N_DIV_X=32");
    QTest::newRow("step 0") << QByteArray("FC_COLOR_VAL_SAMP=0");
    QTest::newRow("edge limit 1.5") << QByteArray("VIEW_SIM_VAL_LIMIT_EDGE=1.5");
    QTest::newRow("view limit -1") << QByteArray("VIEW_SIM_VAL_LIMIT_VIEW=-1");
}

void TestColorDataFile::settingsBeyondRangesSaveLoadableFiles()
{
    QFETCH(QByteArray, lines);
    QTemporaryDir dir;
    const QString settings = dir.filePath("kivo.ini");
    {
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + lines + "\n");
    }
    // The values pass through the settings reader, not setInt(), because it is the reading that
    // has to replace them. Side 100000 kept as it stands would be written to the header and
    // refused there, being above 1024.
    QVERIFY(IniMng::instance()->load(settings));
    IniMng::clearIniPath();
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        AuxStream::setup(out);
        // Header writer and reader are called directly, without a collection or a file, so only
        // their agreement on the ranges is tested.
        writeColorHeader(out);
    }
    QDataStream in(header);
    AuxStream::setup(in);
    QVERIFY(readColorHeader(in, -1));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestColorDataFile)
#include "test_colordatafile.moc"
