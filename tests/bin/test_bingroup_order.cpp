// The group search finds the same groups, digests, pairs and texts whatever
// the order the groups reach the pair stage in: run after run, with one
// worker or several, and with the targets given in other orders. The
// fixture's groups share pictures in overlapping ways (through the pictures
// their sampling reads, and through pictures in the middle that only a
// completed group holds), and some pictures are shared by more groups than
// one group is compared with (NE_MAX).
#include "BinSearchFixture.h"

#include "app/AuxPath.h"
#include "bin/ThreadBinGroup.h"
#include "core/ThreadDataSave.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

// Every item as "path: name=digest ...", every pair as "path|path text",
// each list sorted.
QStringList snapshot(Data &d)
{
    QStringList items;
    for (int i = 0; i < d.nodeCount(SetAll); ++i) {
        Node *n = d.nodeAt(i, SetAll);
        QStringList parts;
        const QStringList listed = names(n);
        const QList<QByteArray> digests = md5s(n);
        for (int k = 0; k < listed.size(); ++k)
            parts << listed.at(k) + QLatin1Char('=') + QString::fromLatin1(digests.value(k).toHex());
        items << n->strPath + QStringLiteral(": ") + parts.join(QLatin1Char(' '));
    }
    items.sort();
    QStringList pairs;
    for (int i = 0; i < d.edgeCount(SetAll); ++i) {
        Edge *e = d.edgeAt(i, SetAll);
        QList<Node *> two;
        d.edgeNodes(e, two);
        if (two.size() != 2)
            continue;
        QStringList ends{two.at(0)->strPath, two.at(1)->strPath};
        ends.sort();
        pairs << ends.join(QLatin1Char('|')) + QLatin1Char(' ') + QString::fromLatin1(d.pairText(e));
    }
    pairs.sort();
    return items + QStringList{QStringLiteral("--")} + pairs;
}

// The data file the collection saves, as bytes.
QByteArray savedBytes(Data &d, const QString &path)
{
    ThreadDataSave save(&d, path, true);
    save.start();
    if (!save.wait(30000) || !save.outcome().isDone())
        return QByteArray();
    return readFile(path);
}

} // namespace

class TestBinGroupOrder : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString root;
    QString mixed; // the 40 groups
    QStringList targets;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        useSettings(QString());
        IniMng::instance()->setInt(NE_MAX, 4);
        root = absoluteCleanPath(tmp.path());
        mixed = root + QStringLiteral("/mixed");
        // 40 groups of one to eight pictures drawn from 30 contents: the
        // names put a picture at the front, in the middle or at the back.
        QRandomGenerator random(66);
        for (int g = 0; g < 40; ++g) {
            const int count = 1 + int(random.bounded(8));
            QList<QPair<QString, QByteArray>> files;
            for (int k = 0; k < count; ++k)
                files.append({QStringLiteral("%1.jpg").arg(k), img(int(random.bounded(30)))});
            targets << makeFolder(mixed, QStringLiteral("g%1").arg(g, 2, 10, QLatin1Char('0')), files);
        }
    }
    void cleanupTestCase() { IniMng::destroy(); }

    void samePairsInAnyOrder_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("shuffled"); // the targets one by one, in an order of their own per run
        QTest::newRow("1 worker") << 1 << false;
        QTest::newRow("1 worker, targets shuffled") << 1 << true;
        QTest::newRow("4 workers") << 4 << false;
        QTest::newRow("4 workers, targets shuffled") << 4 << true;
    }
    void samePairsInAnyOrder()
    {
        QFETCH(int, workers);
        QFETCH(bool, shuffled);
        // What one worker finds over the whole folder is the reference; the
        // same targets give the same data file too (the same ids).
        QStringList reference;
        QByteArray referenceFile;
        {
            DataBinGroup d;
            ThreadBinGroup m(&d, {mixed}, false);
            m.setConfig(config(1));
            QVERIFY(runToEnd(m));
            QVERIFY(m.completed());
            reference = snapshot(d);
            referenceFile = savedBytes(d, root + QStringLiteral("/reference.dat"));
        }
        QVERIFY(!referenceFile.isEmpty());
        QVERIFY(reference.indexOf(QStringLiteral("--")) == 40);
        QVERIFY(reference.size() > 41);
        QRandomGenerator random(quint32(workers) * 7 + quint32(shuffled));
        for (int run = 0; run < 4; ++run) {
            QStringList given{mixed};
            if (shuffled) {
                given = targets;
                std::shuffle(given.begin(), given.end(), random);
            }
            DataBinGroup d;
            ThreadBinGroup m(&d, given, false);
            m.setConfig(config(workers, 2));
            QVERIFY(runToEnd(m));
            QVERIFY(m.completed());
            QCOMPARE(snapshot(d), reference);
            if (!shuffled)
                QVERIFY(savedBytes(d, root + QStringLiteral("/run.dat")) == referenceFile);
        }
    }

    // X and Y share only a picture in their middle, which their sampling
    // does not read; each shares a sampled picture with a partner of its
    // own (X2, Y2), whose comparison completes it. X and Y pair whichever
    // of the four comes first.
    void middlePictureFoundInAnyOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        QStringList roles{"X", "X2", "Y", "Y2"};
        std::sort(roles.begin(), roles.end());
        do
            QTest::newRow(qPrintable(roles.join(QLatin1Char(' ')))) << roles;
        while (std::next_permutation(roles.begin(), roles.end()));
    }
    void middlePictureFoundInAnyOrder()
    {
        QFETCH(QStringList, order);
        const QHash<QString, QList<int>> pictures{{"X", {1, 2, 100, 3, 4}},
                                                  {"X2", {1, 5, 6, 7, 8}},
                                                  {"Y", {11, 12, 100, 13, 14}},
                                                  {"Y2", {11, 15, 16, 17, 18}}};
        const QString top = root + QStringLiteral("/middle") + order.join(QString());
        QHash<QString, QString> folderOf;
        for (int i = 0; i < order.size(); ++i) {
            QList<QPair<QString, QByteArray>> files;
            const QList<int> &contents = pictures.value(order.at(i));
            for (int k = 0; k < contents.size(); ++k)
                files.append({QStringLiteral("%1.jpg").arg(k), img(contents.at(k))});
            folderOf.insert(order.at(i), makeFolder(top, QStringLiteral("g%1").arg(i), files));
        }
        DataBinGroup d;
        ThreadBinGroup m(&d, {top}, false);
        m.setConfig(config(1));
        QVERIFY(runToEnd(m));
        QVERIFY(m.completed());
        const auto paired = [&](const QString &a, const QString &b) {
            Node *x = d.nodeByPath(folderOf.value(a));
            Node *y = d.nodeByPath(folderOf.value(b));
            return x && y && d.edgeBetween(x, y, SetAll);
        };
        QVERIFY(paired("X", "X2"));
        QVERIFY(paired("Y", "Y2"));
        QVERIFY(paired("X", "Y"));
        QCOMPARE(d.edgeCount(SetAll), 3);
    }
};

QTEST_GUILESS_MAIN(TestBinGroupOrder)
#include "test_bingroup_order.moc"
