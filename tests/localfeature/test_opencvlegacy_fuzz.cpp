// Random mutations of older local-feature data files, in every layout the
// readers take (the colour layouts of the shared magics included): no file
// crashes or hangs a reader, and whatever one accepts is a sound collection
// (every item in the path index and the KD-tree, pairs between two of its
// items) that survives a save and reload in the current format. Seeded, so
// every run checks the same cases; KIVO_FUZZ_ITERATIONS runs more of them.
#include "OpenCVLegacyFixture.h"
#include "OpenCVLegacyWriter.h"
#include "color/ColorLegacyWriter.h"
#include "support/LegacyRead.h"
#include "support/Mutation.h"

#include "localfeature/DataOpenCVLegacyAccess.h"
#include "localfeature/DataOpenCVLegacyFormat.h"
#include "localfeature/DataOpenCVLegacyReader.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace OpenCVLegacyFixture;
namespace W = OpenCVLegacyWriter;

namespace {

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

} // namespace

class TestOpenCVLegacyFuzz : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;

private slots:
    void initTestCase()
    {
        tmp = std::make_unique<QTemporaryDir>();
        useSettings(tmp->filePath("cache"));
        QVERIFY(QDir().mkpath(tmp->filePath("photos")));
    }

    void acceptedIsSoundAndSurvivesASave_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("colour");
        for (int mode : {13, 14, 15})
            for (const char *v : {"4_0", "2_0", "1_0"})
                QTest::addRow("%s %s", modeName(mode).constData(), v) << mode << QString(v) << false;
        for (int mode : {13, 15})
            for (const char *v : {"2_0", "1_0"})
                QTest::addRow("%s %s colour layout", modeName(mode).constData(), v) << mode << QString(v) << true;
    }
    void acceptedIsSoundAndSurvivesASave()
    {
        QFETCH(int, mode);
        QFETCH(QString, version);
        QFETCH(bool, colour);
        const QString dataPath = tmp->filePath("old.kivo");
        const QString base = tmp->filePath("photos");
        const QByteArray good = colour ? colourFile(mode, version, base) : validFile(mode, version, base);
        QRandomGenerator rng(quint32(qHash(version) ^ quint32(mode) ^ (colour ? 0x55u : 0u)));
        const int iterations = Mutation::iterations(2000);
        int accepted = 0;
        for (int i = 0; i < iterations; ++i) {
            const QByteArray bytes = i == 0 ? good : Mutation::mutated(good, rng);
            auto data = collectionOf(mode);
            QString why;
            const LegacyRead::Read r = LegacyRead::readOlder<DataOpenCVLegacyFormat, DataOpenCVLegacyReader>(
                *data, DataOpenCVLegacyAccess::mutexOf(*data), mode, bytes, dataPath, &why);
            QVERIFY2(i != 0 || r == LegacyRead::Read::Taken, qPrintable("the unmutated file is read: " + why));
            if (r != LegacyRead::Read::Taken)
                continue;
            ++accepted;
            if (i == 0)
                QCOMPARE(data->nodeCount(SetS), colour ? 3 : 5); // the second spelling of a is dropped
            for (int k = 0; k < data->nodeCount(SetS); ++k) {
                Node *n = data->nodeAt(k, SetS);
                QCOMPARE(data->nodeByPath(n->strPath), n);
                QVERIFY(inIndex(*data, n));
            }
            for (int k = 0; k < data->edgeCount(SetS); ++k) {
                QList<Node *> ends;
                data->edgeNodes(data->edgeAt(k, SetS), ends);
                QCOMPARE(ends.size(), 2);
                QVERIFY(ends.at(0) != ends.at(1));
            }
            auto back = collectionOf(mode);
            QVERIFY2(LegacyRead::saveAndReload(*data, *back, tmp->filePath("new.kivo"), &why),
                     qPrintable(QStringLiteral("case %1: %2").arg(i).arg(why)));
            // Relative to the base: a base folder that is missing still after its
            // repair is repaired anew from the reloaded file's place.
            const QStringList before = contentOf(*data, true), after = contentOf(*back, true);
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

QTEST_GUILESS_MAIN(TestOpenCVLegacyFuzz)
#include "test_opencvlegacy_fuzz.moc"
