// Random mutations of older byte data files, in each older layout: whatever a
// reader of older files accepts survives a save and reload in the current
// format with the same items and pairs. Seeded, so every run checks the same
// cases; KIVO_FUZZ_ITERATIONS runs more of them.
#include "BinFileFixture.h"
#include "BinLegacyWriter.h"
#include "support/LegacyRead.h"
#include "support/Mutation.h"

#include "bin/DataBinLegacyAccess.h"
#include "bin/DataBinLegacyFormat.h"
#include "bin/DataBinLegacyReader.h"
#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/DataFileWriter.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

using namespace BinFixture;
using namespace BinFileFixture;
namespace W = BinLegacyWriter;

namespace {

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

} // namespace

class TestBinLegacyFuzz : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;

private slots:
    void initTestCase()
    {
        registerDataMode(typeid(PlainProbe), 2);
        registerDataMode(typeid(FullProbe), 3);
        tmp = std::make_unique<QTemporaryDir>();
        useSettings(tmp->filePath("dust"));
        IniMng::instance()->setString(CACHE_MEM_PATH, tmp->filePath("cache"));
        IniMng::instance()->setBool(LOAD_SAFE, false);
        QVERIFY(QDir().mkpath(tmp->filePath("photos")));
    }

    void acceptedSurvivesSaveAndReload_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("magic");
        for (const char *v : {"4_0", "2_0", "1_1", "1_0"}) {
            QTest::addRow("BF %s", v) << 1 << QStringLiteral("KIVO_BF_") + v;
            QTest::addRow("BDF %s", v) << 3 << QStringLiteral("KIVO_BDF_") + v;
            QTest::addRow("BDP %s", v) << 2 << QStringLiteral("KIVO_BDP_") + v;
        }
        QTest::newRow("BF from BDF 1_0") << 1 << "KIVO_BDF_1_0";
    }
    void acceptedSurvivesSaveAndReload()
    {
        QFETCH(int, mode);
        QFETCH(QString, magic);
        const QString dataPath = tmp->filePath("old.kivo");
        const QByteArray good = validFile(mode, magic, tmp->filePath("photos"));
        QRandomGenerator rng(quint32(qHash(magic) ^ quint32(mode)));
        const int iterations = Mutation::iterations(2000);
        int accepted = 0;
        for (int i = 0; i < iterations; ++i) {
            const QByteArray bytes = i == 0 ? good : Mutation::mutated(good, rng);
            auto data = makeCollection(mode);
            QString why;
            const LegacyRead::Read r = LegacyRead::readOlder<DataBinLegacyFormat, DataBinLegacyReader>(
                *data, *DataBinLegacyAccess::of(*data).mutexSub, mode, bytes, dataPath, &why);
            QVERIFY2(i != 0 || r == LegacyRead::Read::Taken, "the unmutated file is read");
            if (r != LegacyRead::Read::Taken)
                continue;
            ++accepted;
            const QStringList before = contentOf(*data);
            if (i == 0)
                QCOMPARE(data->nodeCount(SetS), 5); // the second spelling of a is dropped

            auto back = makeCollection(mode);
            QVERIFY2(LegacyRead::saveAndReload(*data, *back, tmp->filePath("new.kivo"), &why),
                     qPrintable(QStringLiteral("case %1: %2").arg(i).arg(why)));
            const QStringList after = contentOf(*back);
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

QTEST_GUILESS_MAIN(TestBinLegacyFuzz)
#include "test_binlegacy_fuzz.moc"
