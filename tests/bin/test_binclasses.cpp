// A digest class (files, or plain- or full-check folders of one content) is one
// connected group of pairs whatever the pair stage takes at once, and the
// pairs are the same from run to run and with any number of workers. NE_MAX
// bounds each item's pairs with the items before it; it never cuts a class
// apart.
#include "BinPairsFixture.h"
#include "BinSearchFixture.h"

#include "app/IniMng.h"
#include "bin/DataBinDirFull.h"
#include "bin/DataBinDirPlain.h"
#include "bin/DataBinFile.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinFile.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace BinFixture;
using namespace BinSearchFixture;
using namespace BinPairsFixture;

namespace {

enum class Mode { File, Plain, Full };

struct RunResult
{
    QSet<QString> pairs; // "a|b=text", paths relative to the root, a < b
    QSet<QString> items;
};

// The pairs and items of a collection, paths relative to root.
RunResult resultOf(Data &data, const QString &root)
{
    RunResult r;
    for (int i = 0; i < data.nodeCount(SetS); ++i)
        r.items.insert(relativePath(data, data.nodeAt(i, SetS), root));
    r.pairs = relativePairs(data, root, true);
    return r;
}

// The number of groups the pairs form among the members (a member without
// a pair is a group of its own).
int groupsAmong(const QSet<QString> &members, const QSet<QString> &pairs)
{
    QHash<QString, QString> up;
    for (const QString &m : members)
        up.insert(m, m);
    std::function<QString(const QString &)> top = [&](const QString &m) {
        const QString u = up.value(m);
        if (u == m)
            return m;
        const QString t = top(u);
        up[m] = t;
        return t;
    };
    for (const QString &p : pairs) {
        const QStringList ends = p.section('=', 0, 0).split('|');
        if (ends.size() != 2 || !members.contains(ends.at(0)) || !members.contains(ends.at(1)))
            continue;
        up[top(ends.at(0))] = top(ends.at(1));
    }
    QSet<QString> tops;
    for (const QString &m : members)
        tops.insert(top(m));
    return int(tops.size());
}

} // namespace

class TestBinClasses : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void classIsOneGroup_data();
    void classIsOneGroup();

private:
    RunResult search(Mode mode, int workers, int bufNode);

    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
};

void TestBinClasses::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    root = tmp->filePath("tree");
    useSettings(tmp->filePath("dust"));
}

namespace {

template <class D, class T>
RunResult searchWith(const QString &root, const PipelineConfig &c)
{
    D data;
    T t(&data, {root}, false);
    t.setConfig(c);
    if (!runToEnd(t) || !t.completed())
        return {};
    return resultOf(data, root);
}

} // namespace

RunResult TestBinClasses::search(Mode mode, int workers, int bufNode)
{
    PipelineConfig c = config(workers);
    c.nBufNode = bufNode;
    switch (mode) {
    case Mode::File:
        return searchWith<DataBinFile, ThreadBinFile>(root, c);
    case Mode::Plain:
        return searchWith<DataBinDirPlain, ThreadBinDirPlain>(root, c);
    case Mode::Full:
        break;
    }
    return searchWith<DataBinDirFull, ThreadBinDirFull>(root, c);
}

void TestBinClasses::classIsOneGroup_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("bufNode"); // room between the workers and the pair stage
    // The pair stage takes up to 256 items at once; with room for one it
    // takes one at a time.
    for (int copies : {11, 12, 257, 300}) {
        for (int buf : {1, 64, 10000}) {
            QTest::addRow("files, %d copies, room %d", copies, buf) << int(Mode::File) << copies << 4 << buf;
        }
    }
    QTest::addRow("plain folders, 100 copies") << int(Mode::Plain) << 100 << 4 << 10000;
    QTest::addRow("plain folders, 300 copies, room 1") << int(Mode::Plain) << 300 << 4 << 1;
    QTest::addRow("full folders, 100 copies") << int(Mode::Full) << 100 << 4 << 10000;
    QTest::addRow("full folders, 300 copies, room 1") << int(Mode::Full) << 300 << 4 << 1;
}

void TestBinClasses::classIsOneGroup()
{
    QFETCH(int, mode);
    QFETCH(int, copies);
    QFETCH(int, workers);
    QFETCH(int, bufNode);
    const int neMax = IniMng::getInt(NE_MAX);
    QVERIFY(neMax > 0 && neMax < copies);
    // Folders of one copy each of the same 10,000 bytes; in the file mode
    // each also holds two files of its own.
    const QByteArray same(10000, 's');
    QSet<QString> members;
    for (int i = 0; i < copies; ++i) {
        const QString dir = QStringLiteral("d%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString copy = dir + (mode == int(Mode::File) ? "/copy.png" : QString());
        QVERIFY(writeFile(root + "/" + dir + "/copy.png", same));
        if (mode == int(Mode::File)) {
            QVERIFY(writeFile(root + "/" + dir + "/own1.png", img(2 * i)));
            QVERIFY(writeFile(root + "/" + dir + "/own2.png", img(2 * i + 1)));
        }
        members.insert(copy);
    }

    const RunResult first = search(Mode(mode), 1, bufNode);
    QCOMPARE(first.items.size(), mode == int(Mode::File) ? 3 * copies : copies);
    QCOMPARE(groupsAmong(members, first.pairs), 1);
    // Each copy pairs with the NE_MAX before it: no more, no fewer.
    int expected = 0;
    for (int i = 0; i < copies; ++i)
        expected += qMin(i, neMax);
    QCOMPARE(first.pairs.size(), expected);
    for (int run = 0; run < 2; ++run) {
        const RunResult again = search(Mode(mode), workers, bufNode);
        QCOMPARE(again.items, first.items);
        QCOMPARE(again.pairs, first.pairs);
    }
}

QTEST_GUILESS_MAIN(TestBinClasses)
#include "test_binclasses.moc"
