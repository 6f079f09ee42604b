// Random mutations of valid data files: every read must end (no crash, no
// hang, no allocation by a count the file cannot hold), and either leave the
// collection exactly as it was or file a consistent load. Seeded, so every
// run checks the same cases; KIVO_FUZZ_ITERATIONS runs more of them.
#include "DataFileFixture.h"

#include "app/IniMng.h"
#include "core/DataFile.h"
#include "core/DataFileReader.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace DataFileTest;

namespace {

FileBytes validFile(const QString &version)
{
    FileBytes f;
    f.magic = "KIVO_BDF_" + version;
    f.base = "/fuzz/base";
    // The items cover a path below the base, a nested one, one outside of it, an absolute one and
    // one with no names. Id 4 is left out, so the ids are not a plain count.
    f.item(0, "a").item(1, "b/c", {"1.jpg", "sub/2.jpg"}).item(2, "../out");
    f.item(3, "d", {}).item(5, "/abs/e").item(6, "f", {"x.png"}, false);
    f.pair(0, "1:1:1", 2).pair(1, "0:0..50", 255).pair(2, "1:0").pair(3, "", 1);
    // One link for each of the four pairs, the last filled with -1 as for a pair without two ends.
    f.triple(0, 0, 1).triple(1, 2, 1).triple(2, 5, 3).triple(-1, -1, -1);
    return f;
}

// Returns a changed copy and leaves the input alone. Every choice comes from the caller's
// generator, so adding, dropping or moving a draw changes all the cases after it.
QByteArray mutated(const QByteArray &good, QRandomGenerator &rng)
{
    QByteArray b = good;
    // An earlier cut may have left nothing, and the changes below need a byte to index; 1 to 8
    // equal bytes take its place.
    if (b.isEmpty())
        return QByteArray(1 + rng.bounded(8), char(rng.bounded(256)));
    // Gives a position from 0 to n - 1. The range is raised to at least 1, so n = 0 gives 0.
    auto at = [&](qsizetype n) { return qsizetype(rng.bounded(int(qMax<qsizetype>(1, n)))); };
    switch (rng.bounded(6)) {
    case 0: // a few bytes changed
        for (int k = 1 + rng.bounded(4); k > 0; --k)
            b[at(b.size())] = char(rng.bounded(256));
        break;
    case 1: // cut
        b.truncate(at(b.size()));
        break;
    case 2: // bytes inserted
        // The extra position allows bytes to be added after the last one.
        b.insert(at(b.size() + 1), QByteArray(1 + rng.bounded(8), char(rng.bounded(256))));
        break;
    case 3: { // a count or id replaced by a telling value
        static const quint32 values[] = {0, 1, 2, 0xffffffff, 0x7fffffff, 0x80000000, 0x10000, 5};
        const quint32 v = values[rng.bounded(8)];
        const qsizetype pos = at(qMax<qsizetype>(1, b.size() - 3));
        // Written with the highest byte first, as QDataStream does by default: 0x10000 becomes 00
        // 01 00 00. The position need not be the start of a field, and the second condition stops
        // at the end of short data.
        for (int k = 0; k < 4 && pos + k < b.size(); ++k)
            b[pos + k] = char(v >> (24 - 8 * k));
        break;
    }
    case 4: // a span removed
        b.remove(at(b.size()), 1 + rng.bounded(16));
        break;
    default: { // a span repeated elsewhere
        const qsizetype from = at(b.size());
        // A copy, so the insertion that shifts the data cannot change it.
        const QByteArray span = b.mid(from, 1 + rng.bounded(24));
        b.insert(at(b.size() + 1), span);
        break;
    }
    }
    return b;
}

// What every filed load must hold to.
QString inconsistency(TestCollection &d)
{
    const DataFileAccess::Fields f = DataFileAccess::fields(d);
    QMutexLocker lock(&f.mutex);
    QSet<int> ids;
    for (Node *n : f.sNs) {
        // Ids are unique and below the counter, so the next new id cannot meet one in use.
        if (ids.contains(n->nId) || n->nId < 0 || n->nId >= f.uniNID)
            return QStringLiteral("item id %1").arg(n->nId);
        ids.insert(n->nId);
        if (f.mPathNode.value(n->strPath) != n)
            return QStringLiteral("path index of ") + n->strPath;
        if (!hasSafeItemNames(n))
            return QStringLiteral("names of ") + n->strPath;
    }
    // Each item was found under its own path above, so equal sizes mean that the path index holds
    // nothing else.
    if (f.mPathNode.size() != f.sNs.size())
        return QStringLiteral("path index size");
    for (const Edge *e : f.sEs) {
        // Each pair needs two different ends, both of them filed items; self pairs are not
        // accepted from a file.
        const QList<Node *> ends = f.mNEs.keysOf(e);
        if (ends.size() != 2 || ends.at(0) == ends.at(1) || !f.sNs.contains(ends.at(0))
            || !f.sNs.contains(ends.at(1)))
            return QStringLiteral("pair %1").arg(e->nId);
    }
    // With two entries found for each pair, an equal total rules out entries for pairs that are
    // not filed.
    if (f.mNEs.size() != 2 * f.sEs.size())
        return QStringLiteral("pair index size");
    return QString();
}

} // namespace

class TestDataFileFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, QDir::tempPath() + "/kivo-fuzz-cache-none");
        ini->setBool(LOAD_SAFE, false);
    }

    void mutatedFiles_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("6_0") << "6_0";
        QTest::newRow("5_0") << "5_0";
    }
    void mutatedFiles()
    {
        QFETCH(QString, version);
        const DataFileFormat format =
            version == "6_0" ? DataFileFormat::version6() : DataFileFormat::version5();
        const QByteArray good = validFile(version).bytes();
        // A value that is no number counts as 0 iterations, and the test then fails at its last
        // check.
        const int iterations = qEnvironmentVariableIsSet("KIVO_FUZZ_ITERATIONS")
                                   ? qEnvironmentVariableIntValue("KIVO_FUZZ_ITERATIONS")
                                   : 40000;
        QRandomGenerator rng(version == "6_0" ? 20261215 : 5015);
        const DataFileProgress progress;
        int loaded = 0;
        for (int i = 0; i < iterations; ++i) {
            QByteArray bytes = i == 0 ? good : mutated(good, rng);
            if (rng.bounded(4) == 0)
                bytes = mutated(bytes, rng); // two at once now and then
            IndexingCollection d;
            d.add(SetS, "/fuzz/base/a"); // the file's first item is a duplicate
            d.add(SetS, "/held/x"); // takes id 1
            // Taken after both items are in, as the state a failed read has to leave behind.
            const QString before = stateOf(d);

            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            DataFileReader reader(d, "/fuzz/x.bdf.kivo", format, progress);
            // Reading only prepares the load. The collection changes in commit, which is called
            // for a finished read alone.
            const DataFileReader::Result r = reader.read(&buffer);
            if (i == 0)
                QCOMPARE(r, DataFileReader::Result::Done);
            if (r != DataFileReader::Result::Done) {
                // The message is the number of the case, which the fixed seed reproduces.
                QVERIFY2(stateOf(d) == before, qPrintable(QString::number(i)));
                continue;
            }
            reader.commit();
            ++loaded;
            const QString why = inconsistency(d);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("case %1: %2").arg(i).arg(why)));
        }
        qInfo("%d of %d mutated files were read", loaded, iterations);
        // At least two files must have been accepted, otherwise the consistency checks would have
        // had next to nothing to look at.
        QVERIFY(loaded > 1);
    }
};

QTEST_GUILESS_MAIN(TestDataFileFuzz)
#include "test_data_file_fuzz.moc"
