// Random mutations of older data files of the byte and the local-feature
// family, in every layout their readers take (the colour layouts of the
// magics the local-feature readers share included): no file crashes or
// hangs a reader, and whatever one accepts is a sound collection (every item
// under its path, in the KD-tree where the mode has one, pairs between two of
// its items) that survives a save and reload in the current format with the
// same items and pairs. Seeded, so every run checks the same cases;
// KIVO_FUZZ_ITERATIONS runs more of them.
#include "bin/BinFileFixture.h"
#include "bin/BinLegacyWriter.h"
#include "color/ColorLegacyWriter.h"
#include "localfeature/OpenCVLegacyFixture.h"
#include "localfeature/OpenCVLegacyWriter.h"
#include "support/LegacyRead.h"
#include "support/Mutation.h"

#include "bin/DataBinLegacyAccess.h"
#include "bin/DataBinLegacyFormat.h"
#include "bin/DataBinLegacyReader.h"
#include "localfeature/DataOpenCVLegacyAccess.h"
#include "localfeature/DataOpenCVLegacyFormat.h"
#include "localfeature/DataOpenCVLegacyReader.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// What a family gives the shared run: the unmutated file, a fresh collection
// of the mode, its reader of older files, what a save must keep and whether
// an item is in the mode's index.
struct Family
{
    QByteArray good;
    int goodItems = 0; // own items of the unmutated file
    quint32 seed = 0;
    std::function<std::unique_ptr<Data>()> make;
    std::function<LegacyRead::Read(Data &, const QByteArray &, const QString &, QString *)> read;
    std::function<QStringList(Data &)> content;
    std::function<bool(Data &, Node *)> indexed;
};

namespace Byte {

using namespace BinFixture;
using namespace BinFileFixture;
namespace W = BinLegacyWriter;

std::unique_ptr<Data> makeCollection(int mode)
{
    switch (mode) {
    case 1: return std::make_unique<FileProbe>();
    case 2: return std::make_unique<PlainProbe>();
    default: return std::make_unique<FullProbe>();
    }
}

W::Item itemFor(int mode, qint32 id, const QString &path, const QByteArray &md5,
                const QStringList &names = {"a.jpg"})
{
    W::Item i{id, path, QByteArray(), {}, {}};
    if (mode == 1) {
        i.md5 = md5;
    } else {
        i.names = names;
        for (int k = 0; k < names.size(); ++k)
            i.md5s.append(md5);
    }
    return i;
}

// A file with a bit of everything a reader decides on: relative and
// absolute paths, two spellings of one path, an empty digest, several pairs
// (one of them twice between the same items), padding and unknown ids.
QByteArray validFile(int mode, const QString &magic, const QString &base)
{
    W::File f = W::fileFor(magic, mode != 1);
    f.totalValue = 40;
    f.base = base;
    f.items = {itemFor(mode, 0, "a", md5("A")), itemFor(mode, 1, "b/c", md5("A"), {"1.jpg", "s/2.jpg"}),
               itemFor(mode, 2, "/abs/d", md5("B")), itemFor(mode, 3, "./b/../e", QByteArray()),
               itemFor(mode, 5, "x/../a", md5("A")), itemFor(mode, 6, "f", md5("B"))};
    f.pairs = {{0, "1:1", 2}, {1, "1:0", -1}, {2, "1:0", 0}, {3, "", 1}, {4, "1:1", 7}};
    f.digests = {{md5("A"), 0}, {md5("A"), 1}, {md5("B"), 2}, {md5("A"), 5}, {md5("B"), 6}, {md5("C"), 9}};
    f.link(0, 0, 1);
    f.link(1, 2, 6);
    f.link(2, 1, 3);
    f.link(3, 6, 0);
    f.link(4, 1, 0); // a second pair a-b/c
    if (f.triples)
        f.links.append({-1, -1, -1});
    return f.bytes();
}

// Every own item as "<path relative to the base> <record hex>", and every
// own pair as its two ends' relative paths, text and level; both sorted.
QStringList contentOf(Data &d)
{
    const QString base = d.dirBase();
    QStringList out;
    for (int i = 0; i < d.nodeCount(SetS); ++i) {
        Node *n = d.nodeAt(i, SetS);
        const QString path = n->strPath;
        n->strPath = storedItemPath(base, path);
        QByteArray rec;
        QBuffer buffer(&rec);
        buffer.open(QIODevice::WriteOnly);
        QDataStream s(&buffer);
        AuxStream::setup(s);
        n->write(s);
        out << QStringLiteral("item ") + n->strPath + QLatin1Char(' ') + QString::fromLatin1(rec.toHex());
        n->strPath = path;
    }
    for (Edge *e : d.edgeList(SetS)) {
        QList<Node *> ends;
        d.edgeNodes(e, ends);
        QStringList names;
        for (Node *n : ends)
            names << storedItemPath(base, n->strPath);
        names.sort();
        out << QStringLiteral("pair %1 %2 %3").arg(names.join(QLatin1Char('|')),
                                                   QString::fromLatin1(e->baValue.toHex()))
                   .arg(e->cLevel);
    }
    out.sort();
    return out;
}

Family family(int mode, const QString &magic, const QString &photos)
{
    Family f;
    f.good = validFile(mode, magic, photos);
    f.goodItems = 5; // the second spelling of a is dropped
    f.seed = quint32(qHash(magic) ^ quint32(mode));
    f.make = [mode] { return makeCollection(mode); };
    f.read = [mode](Data &data, const QByteArray &bytes, const QString &path, QString *why) {
        return LegacyRead::readOlder<DataBinLegacyFormat, DataBinLegacyReader>(
            data, *DataBinLegacyAccess::of(data).mutexSub, mode, bytes, path, why);
    };
    f.content = [](Data &d) { return contentOf(d); };
    f.indexed = [](Data &, Node *) { return true; }; // no tree of its own
    return f;
}

void useSettings(const QString &tmp)
{
    BinFixture::useSettings(tmp + "/dust");
    IniMng::instance()->setString(CACHE_MEM_PATH, tmp + "/cache");
    IniMng::instance()->setBool(LOAD_SAFE, false);
}

} // namespace Byte

namespace LocalFeature {

using namespace OpenCVLegacyFixture;
namespace W = OpenCVLegacyWriter;

// A file with a bit of everything a reader decides on: relative and
// absolute paths, two spellings of one path, an item without histograms,
// pairs twice between the same items, unknown ids and (4_0) a placeholder.
QByteArray validFile(int mode, const QString &version, const QString &base)
{
    W::File f = W::fileFor(W::magicOf(mode, version));
    f.totalValue = 40;
    f.base = base;
    const W::Hist h1{{1, 0.5}, {9, 0.5}}, h2{{4, 1.0}};
    auto item = [&](qint32 id, const QString &path, const QList<W::Hist> &hists) {
        W::Item i{id, path, {}, hists.mid(0, 1), 1};
        if (mode != 13) {
            i.hists = hists;
            for (int k = 0; k < hists.size(); ++k)
                i.names.append(QStringLiteral("%1.png").arg(k));
        }
        return i;
    };
    f.items = {item(0, "a", {h1, h2}), item(1, "b/c", {h2}), item(2, "/abs/d", {h1}), item(3, "./b/../e", {}),
               item(5, "x/../a", {h1}), item(6, "f", {h2, h1})};
    if (f.triples)
        f.items.append(item(8, QString(), {}));
    f.pairs = {{0, "0.91", 2}, {1, "0.80", -1}, {2, "0.75", 0}, {3, "", 1}, {4, "0.99", 7}};
    f.link(0, 0, 1);
    f.link(1, 2, 6);
    f.link(2, 1, 3);
    f.link(3, 6, 8);
    f.link(4, 1, 0); // a second pair a-b/c
    f.link(1, 2, 44);
    return f.bytes();
}

QByteArray colourFile(int mode, const QString &version, const QString &base)
{
    namespace C = ColorLegacyWriter;
    C::File f = C::fileFor(QStringLiteral("KIVO_%1_%2").arg(mode == 13 ? "CF" : "CDF", version));
    f.base = base;
    const C::Cells cells{{{1, 0.5f}}, {{2, 0.5f}}};
    f.items = {{0, "a", {}, {cells}, 1}, {1, "b", {}, {cells}, 1}, {2, "c", {}, {C::Cells()}, 1}};
    if (mode != 13) {
        for (C::Item &i : f.items)
            i.names = {"x.png"};
    }
    f.pairs = {{0, "0.90", 2}, {1, "0.50", 1}};
    f.link(0, 0, 1);
    f.link(1, 1, 2);
    return f.bytes();
}

Family family(int mode, const QString &version, bool colour, const QString &photos)
{
    Family f;
    f.good = colour ? colourFile(mode, version, photos) : validFile(mode, version, photos);
    f.goodItems = colour ? 3 : 5; // the second spelling of a is dropped
    f.seed = quint32(qHash(version) ^ quint32(mode) ^ (colour ? 0x55u : 0u));
    f.make = [mode]() -> std::unique_ptr<Data> { return collectionOf(mode); };
    f.read = [mode](Data &data, const QByteArray &bytes, const QString &path, QString *why) {
        auto &d = static_cast<DataModeBase &>(data);
        return LegacyRead::readOlder<DataOpenCVLegacyFormat, DataOpenCVLegacyReader>(
            d, DataOpenCVLegacyAccess::mutexOf(d), mode, bytes, path, why);
    };
    // Relative to the base: a base folder that is missing still after its
    // repair is repaired anew from the reloaded file's place.
    f.content = [](Data &d) { return contentOf(d, true); };
    f.indexed = [](Data &d, Node *n) { return inIndex(static_cast<DataModeBase &>(d), n); };
    return f;
}

} // namespace LocalFeature

} // namespace

class TestLegacyFuzz : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;

private slots:
    void initTestCase()
    {
        registerDataMode(typeid(BinFixture::PlainProbe), 2);
        registerDataMode(typeid(BinFixture::FullProbe), 3);
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(tmp->filePath("photos")));
    }

    void acceptedIsSoundAndSurvivesASave_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("version"); // the byte family's whole magic
        QTest::addColumn<bool>("colour");     // a local-feature mode read from a colour layout
        for (const char *v : {"4_0", "2_0", "1_1", "1_0"}) {
            QTest::addRow("byte BF %s", v) << "byte" << 1 << QStringLiteral("KIVO_BF_") + v << false;
            QTest::addRow("byte BDF %s", v) << "byte" << 3 << QStringLiteral("KIVO_BDF_") + v << false;
            QTest::addRow("byte BDP %s", v) << "byte" << 2 << QStringLiteral("KIVO_BDP_") + v << false;
        }
        QTest::newRow("byte BF from BDF 1_0") << "byte" << 1 << "KIVO_BDF_1_0" << false;
        for (int mode : {13, 14, 15})
            for (const char *v : {"4_0", "2_0", "1_0"})
                QTest::addRow("local features %s %s", OpenCVLegacyFixture::modeName(mode).constData(), v)
                    << "local features" << mode << QString(v) << false;
        for (int mode : {13, 15})
            for (const char *v : {"2_0", "1_0"})
                QTest::addRow("local features %s %s colour layout", OpenCVLegacyFixture::modeName(mode).constData(), v)
                    << "local features" << mode << QString(v) << true;
    }
    void acceptedIsSoundAndSurvivesASave()
    {
        QFETCH(QString, family);
        QFETCH(int, mode);
        QFETCH(QString, version);
        QFETCH(bool, colour);
        const QString photos = tmp->filePath("photos");
        const bool byte = family == "byte";
        if (byte)
            Byte::useSettings(tmp->path());
        else
            OpenCVLegacyFixture::useSettings(tmp->filePath("cache"));
        const Family f = byte ? Byte::family(mode, version, photos) : LocalFeature::family(mode, version, colour, photos);
        const QString dataPath = tmp->filePath("old.kivo");
        QRandomGenerator rng(f.seed);
        const int iterations = Mutation::iterations(2000);
        int accepted = 0;
        for (int i = 0; i < iterations; ++i) {
            const QByteArray bytes = i == 0 ? f.good : Mutation::mutated(f.good, rng);
            std::unique_ptr<Data> data = f.make();
            QString why;
            const LegacyRead::Read r = f.read(*data, bytes, dataPath, &why);
            QVERIFY2(i != 0 || r == LegacyRead::Read::Taken, qPrintable("the unmutated file is read: " + why));
            if (r != LegacyRead::Read::Taken)
                continue;
            ++accepted;
            if (i == 0)
                QCOMPARE(data->nodeCount(SetS), f.goodItems);
            for (int k = 0; k < data->nodeCount(SetS); ++k) {
                Node *n = data->nodeAt(k, SetS);
                QCOMPARE(data->nodeByPath(n->strPath), n);
                QVERIFY(f.indexed(*data, n));
            }
            for (int k = 0; k < data->edgeCount(SetS); ++k) {
                QList<Node *> ends;
                data->edgeNodes(data->edgeAt(k, SetS), ends);
                QCOMPARE(ends.size(), 2);
                QVERIFY(ends.at(0) != ends.at(1));
            }
            std::unique_ptr<Data> back = f.make();
            QVERIFY2(LegacyRead::saveAndReload(*data, *back, tmp->filePath("new.kivo"), &why),
                     qPrintable(QStringLiteral("case %1: %2").arg(i).arg(why)));
            const QStringList before = f.content(*data), after = f.content(*back);
            if (after != before) {
                qWarning().noquote() << "before:" << before.join(QLatin1String("\n  "));
                qWarning().noquote() << "after:" << after.join(QLatin1String("\n  "));
            }
            QVERIFY2(after == before, qPrintable(QStringLiteral("case %1").arg(i)));
        }
        qInfo("%d of %d mutated files were accepted", accepted, iterations);
        QVERIFY(accepted > 1);
    }
};

QTEST_GUILESS_MAIN(TestLegacyFuzz)
#include "test_legacy_fuzz.moc"
