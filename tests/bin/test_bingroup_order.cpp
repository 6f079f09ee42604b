// The group search finds the same groups, digests, pairs and texts whatever
// the order the groups reach the pair stage in: run after run, with one
// worker or several, and with the targets given in other orders. The
// fixture's groups share pictures in overlapping ways (through the pictures
// their sampling reads, and through pictures in the middle that only a
// completed group holds), and some pictures are shared by more groups than
// one group is compared with (NE_MAX). Without that cap, the pairs are
// those of the groups that share a picture, computed from the fixture.
#include "BinSearchFixture.h"

#include "app/AuxPath.h"
#include "bin/ThreadBinGroup.h"
#include "core/ThreadDataSave.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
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

// Every pair as "name|name" of its two folders.
QSet<QString> pairedFolders(Data &d)
{
    QSet<QString> out;
    for (int i = 0; i < d.edgeCount(SetAll); ++i) {
        QList<Node *> two;
        d.edgeNodes(d.edgeAt(i, SetAll), two);
        if (two.size() != 2)
            continue;
        QStringList ends{QFileInfo(two.at(0)->strPath).fileName(), QFileInfo(two.at(1)->strPath).fileName()};
        ends.sort();
        out.insert(ends.join(QLatin1Char('|')));
    }
    return out;
}

// The pairs a search must find among folders named g00, g01, ... (or g0,
// g1, ... with width 1) that hold the given pictures: those that share one.
QSet<QString> sharingFolders(const QList<QList<int>> &pictures, int width)
{
    QSet<QString> out;
    const auto name = [width](int g) { return QStringLiteral("g%1").arg(g, width, 10, QLatin1Char('0')); };
    for (int x = 0; x < pictures.size(); ++x)
        for (int y = x + 1; y < pictures.size(); ++y)
            for (int p : pictures.at(x))
                if (pictures.at(y).contains(p))
                    out.insert(name(x) + QLatin1Char('|') + name(y));
    return out;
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
    QList<QList<int>> contents; // of each group, by its number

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
            contents.append(QList<int>());
            for (int k = 0; k < count; ++k) {
                contents.last().append(int(random.bounded(30)));
                files.append({QStringLiteral("%1.jpg").arg(k), img(contents.last().last())});
            }
            targets << makeFolder(mixed, QStringLiteral("g%1").arg(g, 2, 10, QLatin1Char('0')), files);
        }
    }
    void cleanupTestCase() { IniMng::destroy(); }

    void samePairsInAnyOrder_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("shuffled"); // the targets one by one, in an order of their own per run
        QTest::addColumn<int>("cap");       // NE_MAX; 0 compares each group with every sharing one
        for (int cap : {4, 0}) {
            for (int workers : {1, 4}) {
                for (bool shuffled : {false, true})
                    QTest::addRow("%d worker%s%s%s", workers, workers == 1 ? "" : "s",
                                  shuffled ? ", targets shuffled" : "", cap ? "" : ", no cap")
                        << workers << shuffled << cap;
            }
        }
    }
    void samePairsInAnyOrder()
    {
        QFETCH(int, workers);
        QFETCH(bool, shuffled);
        QFETCH(int, cap);
        IniMng::instance()->setInt(NE_MAX, cap);
        const auto restore = qScopeGuard([] { IniMng::instance()->setInt(NE_MAX, 4); });
        // Groups pair when they share a picture; without a cap every such
        // pair is found. What one worker finds over the whole folder is the
        // reference; the same targets give the same data file too (the same
        // ids).
        const QSet<QString> sharing = sharingFolders(contents, 2);
        QStringList reference;
        QByteArray referenceFile;
        {
            DataBinGroup d;
            ThreadBinGroup m(&d, {mixed}, false);
            m.setConfig(config(1));
            QVERIFY(runToEnd(m));
            QVERIFY(m.completed());
            reference = snapshot(d);
            const QSet<QString> found = pairedFolders(d);
            if (cap == 0)
                QCOMPARE(found, sharing);
            else
                QVERIFY(found.size() < sharing.size() && sharing.contains(found));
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

    // The groups are paired in path order, each once it and all others are
    // filed. g0 holds in its middle, unsampled, the picture that g1 holds
    // sampled; neither finds a partner when paired. g2's comparison
    // completes g3, which then shares with g0 the picture g0 samples; g3's
    // comparison completes g0, which must then be filed under its middle
    // picture and looked up again to be paired with g1.
    void candidateCompletedLaterIsPairedAgain()
    {
        const QList<QList<int>> pictures{{60, 2, 100, 3, 4}, {100, 21}, {1, 9}, {1, 50, 60, 70, 80}};
        const QString top = root + QStringLiteral("/completed");
        QStringList folders;
        for (int g = 0; g < pictures.size(); ++g) {
            QList<QPair<QString, QByteArray>> files;
            for (int k = 0; k < pictures.at(g).size(); ++k)
                files.append({QStringLiteral("%1.jpg").arg(k), img(pictures.at(g).at(k))});
            folders << makeFolder(top, QStringLiteral("g%1").arg(g), files);
        }
        DataBinGroup d;
        ThreadBinGroup m(&d, {top}, false);
        m.setConfig(config(1));
        QVERIFY(runToEnd(m));
        QVERIFY(m.completed());
        // The pairs are the groups that share a picture.
        const QSet<QString> expected = sharingFolders(pictures, 1);
        QCOMPARE(expected, (QSet<QString>{"g0|g1", "g0|g3", "g2|g3"}));
        QCOMPARE(pairedFolders(d), expected);
    }
};

QTEST_GUILESS_MAIN(TestBinGroupOrder)
#include "test_bingroup_order.moc"
