// The byte file search and recheck on real trees: every duplicate pair is
// found and no other, texts by file name, progress by files, re-targets and
// rechecks with and without rehashing.
#include "BinFileFixture.h"

#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinFileReNode.h"
#include "bin/ThreadBinReEdge.h"
#include "pipeline/Pipeline.h"
#include "support/ReadGate.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <algorithm>

using namespace BinFixture;
using namespace BinFileFixture;

namespace {

// What a run emitted; the stages emit from their own threads.
struct Signals
{
    QMutex mutex;
    QList<Edge *> created;
    QList<Edge *> updated;
    QList<Node *> deleted;
    int views = 0;

    void watch(PipelineMaster &m)
    {
        QObject::connect(&m, &PipelineMaster::sig_newEdge, &m, [this](Edge *e) { add(created, e); },
                         Qt::DirectConnection);
        QObject::connect(&m, &PipelineMaster::sig_updateEdge, &m, [this](Edge *e) { add(updated, e); },
                         Qt::DirectConnection);
        QObject::connect(&m, &PipelineMaster::sig_deleteNode, &m, [this](Node *n) { add(deleted, n); },
                         Qt::DirectConnection);
        QObject::connect(
            &m, &PipelineMaster::sig_updateEdgeView, &m,
            [this](Node *, Node *) {
                QMutexLocker l(&mutex);
                ++views;
            },
            Qt::DirectConnection);
    }
    template <class T>
    void add(QList<T> &list, T v)
    {
        QMutexLocker l(&mutex);
        list.append(v);
    }
    bool quiet() const { return created.isEmpty() && updated.isEmpty() && deleted.isEmpty() && views == 0; }
};

void run(PipelineMaster &m, Signals *sig = nullptr)
{
    if (sig)
        sig->watch(m);
    m.start();
    QVERIFY(m.wait(60000));
}

void search(DataBinFile &data, const QStringList &targets, bool updateKnown, Signals *sig = nullptr)
{
    ThreadBinFile t(&data, targets, updateKnown);
    run(t, sig);
    QVERIFY(t.completed());
}

void recheck(DataBinFile &data, const QList<Node *> &items, int start, bool rehash, Signals *sig = nullptr,
             int *progVal = nullptr, int *progRange = nullptr)
{
    ThreadBinFileReNode t(&data, items, start, rehash);
    run(t, sig);
    if (progVal)
        *progVal = t.progVal();
    if (progRange)
        *progRange = t.progRange();
}

// The pairs of the collection as "pathA|pathB=text", paths relative to root.
QSet<QString> pairsOf(DataBinFile &data, const QString &root)
{
    QSet<QString> out;
    for (Edge *e : data.edgeList(SetAll)) {
        QList<Node *> ends;
        data.nodesOfEdge(e, ends);
        if (ends.size() != 2)
            continue;
        QString a = QDir(root).relativeFilePath(pathOf(data, ends.at(0)));
        QString b = QDir(root).relativeFilePath(pathOf(data, ends.at(1)));
        if (b < a)
            std::swap(a, b);
        out.insert(a + "|" + b + "=" + QString::fromLatin1(e->baValue));
    }
    return out;
}

// The distinct paths of the items held.
QSet<QString> heldPaths(DataBinFile &data)
{
    QSet<QString> out;
    for (int i = 0; i < data.nodeCount(SetS); ++i)
        out.insert(pathOf(data, data.nodeAt(i, SetS)));
    return out;
}

// The items as "path=id digest", paths relative to root.
QSet<QString> itemsOf(DataBinFile &data, const QString &root)
{
    QSet<QString> out;
    for (int i = 0; i < data.nodeCount(SetS); ++i) {
        Node *n = data.nodeAt(i, SetS);
        out.insert(QStringLiteral("%1=%2 %3")
                       .arg(QDir(root).relativeFilePath(pathOf(data, n)))
                       .arg(n->nId)
                       .arg(QString::fromLatin1(md5Of(data, n).toHex())));
    }
    return out;
}

// Each path held once; each pair between two held items of one digest.
void checkWhole(FileProbe &data)
{
    QCOMPARE(heldPaths(data).size(), data.nodeCount(SetS));
    for (Edge *e : data.edgeList(SetAll)) {
        QList<Node *> ends;
        data.nodesOfEdge(e, ends);
        QCOMPARE(ends.size(), 2);
        QVERIFY(data.holdsNode(ends.at(0), SetS) && data.holdsNode(ends.at(1), SetS));
        QCOMPARE(data.mFN.lowestKeyOf(ends.at(0)), data.mFN.lowestKeyOf(ends.at(1)));
    }
}

// Hands its items to the file mode's pair stage in one batch (one put of
// them all, taken together), as a busy search does.
class PairBatch : public BinSearchMaster
{
public:
    PairBatch(Data *data, const QList<Node *> &items)
        : BinSearchMaster(data, {}, false, BinKey::FileDigest), lItems(items)
    {
    }
    ~PairBatch() override { stopAndWait(); }

    QList<Node *> lItems;

protected:
    void runPipeline() override;
};

class PairBatchFeed : public SourceStage<Node *>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override { putAll(master<PairBatch>().lItems); }
};

void PairBatch::runPipeline()
{
    DataHold hold(pData);
    Pipeline p(*this);
    auto &items = p.addChannel<Node *>(int(lItems.size()) + 1);
    p.addStage<PairBatchFeed>(items);
    p.addStage<PairStage>(items);
    p.run(QThread::InheritPriority);
}

} // namespace

class TestBinFileSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void findsEveryDuplicateAndNoOther_data();
    void findsEveryDuplicateAndNoOther();
    void fileTargetGivesNoItem();
    void deepTreeIsSearched();
    void progressEndsAtTheRangeInFewSignals_data();
    void progressEndsAtTheRangeInFewSignals();
    void oneWorkItemGivesWhatOneWorkerGives_data();
    void oneWorkItemGivesWhatOneWorkerGives();
    void folderShapesGiveEachFileItsDigest_data();
    void folderShapesGiveEachFileItsDigest();
    void overlappingTargetsFileEachFileOnce_data();
    void overlappingTargetsFileEachFileOnce();
    void stopAtAnyMomentLeavesAWholeCollection_data();
    void stopAtAnyMomentLeavesAWholeCollection();
    void filingThatFailsMidBatchFreesEachItemOnce();
    void retargetOverUnchangedFilesIsQuiet();
    void retargetFollowsChangedFile();
    void vanishedCandidateIsRemoved();
    void batchItemRemovedByAnEarlierOneIsSkipped();
    void batchPairsEveryItemOnce_data();
    void batchPairsEveryItemOnce();
    void identicalFilesPairAsTheCapGives_data();
    void identicalFilesPairAsTheCapGives();
    void recheckWithoutRehash();
    void recheckWithRehash();
    void recheckFromStartIndex();
    void pairRebuild();

private:
    QString file(const QString &name, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
};

void TestBinFileSearch::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    root = tmp->filePath("tree");
    useSettings(tmp->filePath("dust"));
}

QString TestBinFileSearch::file(const QString &name, const QByteArray &bytes)
{
    const QString path = root + "/" + name;
    writeFile(path, bytes);
    return path;
}

void TestBinFileSearch::findsEveryDuplicateAndNoOther_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("one worker") << 1;
    QTest::newRow("three workers") << 3;
    QTest::newRow("eight workers") << 8;
}

void TestBinFileSearch::findsEveryDuplicateAndNoOther()
{
    QFETCH(int, workers);
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);

    // Groups of byte-equal images, some renamed, some in other folders, and
    // 40 singles spread over the folders a to e.
    file("a/x.jpg", "X");
    file("b/x.jpg", "X");
    file("b/deep/er/y.jpg", "X");
    file("c/p.png", "P");
    file("c/q.PNG", "P");
    file("d/p.png", "P");
    file("d/e.gif", "");
    file("e/e.gif", "");
    file("e/sub/note.txt", "X"); // no image: not searched
    file("f/sub/g.bmp", "G");    // a folder without direct images is walked into
    file("f/sub2/g.bmp", "G");
    for (int i = 0; i < 40; ++i)
        file(QStringLiteral("%1/single%2.jpg").arg(QChar('a' + i % 5)).arg(i), QByteArray::number(1000 + i));

    FileProbe data;
    ThreadBinFile t(&data, {root}, false);
    run(t);
    QVERIFY(t.completed());
    QCOMPARE(t.progRange(), 50);
    QCOMPARE(data.nodeCount(SetS), 50);
    QCOMPARE(data.dirBase(), root);

    const QSet<QString> expected{
        "a/x.jpg|b/x.jpg=1:1",        "a/x.jpg|b/deep/er/y.jpg=1:0", "b/deep/er/y.jpg|b/x.jpg=1:0",
        "c/p.png|c/q.PNG=1:0",        "c/p.png|d/p.png=1:1",         "c/q.PNG|d/p.png=1:0",
        "d/e.gif|e/e.gif=1:1",        "f/sub/g.bmp|f/sub2/g.bmp=1:1",
    };
    QCOMPARE(pairsOf(data, root), expected);
    QCOMPARE(data.edgeCount(SetAll), expected.size());
}

void TestBinFileSearch::fileTargetGivesNoItem()
{
    const QString f = file("a/x.jpg", "X");
    FileProbe data;
    search(data, {f}, false);
    QCOMPARE(data.nodeCount(SetAll), 0);
}

void TestBinFileSearch::deepTreeIsSearched()
{
    // A work item about as deep as a path can be (its paths just below the
    // 4,096-byte limit, about 2,000 levels): the walk descends it on a stage
    // thread's stack.
    const int levels = int(4000 - root.toUtf8().size()) / 2;
    QVERIFY(levels > 1000);
    QString deep = QStringLiteral("d");
    for (int i = 1; i < levels; ++i)
        deep += QStringLiteral("/d");
    QVERIFY(QDir().mkpath(root + "/" + deep));
    file("d/x.png", "X");
    file(deep + "/y.png", "X");
    FileProbe data;
    search(data, {root}, false);
    QCOMPARE(data.nodeCount(SetS), 2);
    QCOMPARE(pairsOf(data, root), QSet<QString>{deep + "/y.png|d/x.png=1:0"});
}

void TestBinFileSearch::progressEndsAtTheRangeInFewSignals_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<QString>("before");
    QTest::newRow("one worker") << 1 << QString();
    QTest::newRow("eight workers") << 8 << QString();
    QTest::newRow("eight workers, a part known") << 8 << QStringLiteral("f1");
}

void TestBinFileSearch::progressEndsAtTheRangeInFewSignals()
{
    // Thousands of small files: the view gets the final counts, the range
    // of all files, and far fewer signals than files (at most one per
    // interval of the run's time, the first and the final ones).
    QFETCH(int, workers);
    QFETCH(QString, before);
    const int files = 3000;
    for (int i = 0; i < files; ++i)
        file(QStringLiteral("f%1/i%2.png").arg(i % 30).arg(i), QByteArray::number(i % 2500));
    DataBinFile data;
    if (!before.isEmpty()) {
        IniMng::instance()->setBool(ZUD, false);
        search(data, {QDir(root).filePath(before)}, false);
    }
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);
    ThreadBinFile t(&data, {root}, false);
    QList<int> values, ranges;
    QObject receiver;
    connect(&t, &PipelineMaster::sig_progVal, &receiver, [&](int v) { values << v; }, Qt::QueuedConnection);
    connect(&t, &PipelineMaster::sig_progRange, &receiver, [&](int, int r) { ranges << r; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    run(t);
    const qint64 ms = clock.elapsed();
    QCoreApplication::sendPostedEvents();
    QVERIFY(t.completed());
    QCOMPARE(data.nodeCount(SetS), files);
    QCOMPARE(t.progRange(), files);
    QVERIFY(t.progVal() >= files && t.progVal() <= files + workers);
    QVERIFY(!ranges.isEmpty() && !values.isEmpty());
    QCOMPARE(ranges.last(), files);
    QCOMPARE(values.last(), t.progVal());
    const qint64 bound = 2 + ms / ThreadBinFile::kProgressIntervalMs;
    QVERIFY2(values.size() <= bound && ranges.size() <= bound,
             qPrintable(QStringLiteral("%1 value and %2 range signals in %3 ms")
                            .arg(values.size())
                            .arg(ranges.size())
                            .arg(ms)));
}

void TestBinFileSearch::oneWorkItemGivesWhatOneWorkerGives_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("updateKnown");
    QTest::newRow("new collection") << QString() << false;
    QTest::newRow("a part known") << QStringLiteral("f3") << false;
    QTest::newRow("re-target after changes") << QStringLiteral(".") << true;
}

void TestBinFileSearch::oneWorkItemGivesWhatOneWorkerGives()
{
    // A picture at the top makes the whole tree one work item, hashed by
    // every worker once their own input has ended. The items, their ids in
    // list order, the digests, the pairs and the progress are the ones one
    // worker gives. Before the search, before (if any) is searched and, for
    // a re-target, every fifth file changed.
    QFETCH(QString, before);
    QFETCH(bool, updateKnown);
    const QByteArray big(20000, 'z');
    file("top.png", big + "0");
    // Every file as it is first, or with every fifth changed.
    auto writeTree = [&](bool changed) {
        for (int i = 0; i < 400; ++i) {
            const bool change = changed && i % 5 == 0;
            file(QStringLiteral("f%1/i%2.png").arg(i % 20).arg(i),
                 big + QByteArray::number(change ? 1000 + i % 7 : i % 150));
        }
    };
    auto searchWith = [&](DataBinFile &data, int workers) {
        writeTree(false);
        if (!before.isEmpty()) {
            IniMng::instance()->setBool(ZUD, false);
            search(data, {QDir(root).filePath(before)}, false);
        }
        if (updateKnown)
            writeTree(true);
        IniMng::instance()->setBool(ZUD, workers > 1);
        IniMng::instance()->setInt(N_THREAD, workers);
        ThreadBinFile t(&data, {root}, updateKnown);
        run(t);
        QVERIFY(t.completed());
        QVERIFY2(t.progVal() >= t.progRange() && t.progVal() <= t.progRange() + workers,
                 qPrintable(QStringLiteral("%1 of %2").arg(t.progVal()).arg(t.progRange())));
    };
    FileProbe one;
    searchWith(one, 1);
    const QSet<QString> items = itemsOf(one, root);
    const QSet<QString> pairs = pairsOf(one, root);
    QCOMPARE(items.size(), 401);
    for (int i = 0; i < one.nodeCount(SetS); ++i) {
        Node *n = one.nodeAt(i, SetS);
        QCOMPARE(md5Of(one, n), md5(readFile(pathOf(one, n))));
    }

    for (int round = 0; round < 5; ++round) {
        FileProbe eight;
        searchWith(eight, 8);
        QCOMPARE(itemsOf(eight, root), items);
        QCOMPARE(pairsOf(eight, root), pairs);
        checkWhole(eight);
    }
}

void TestBinFileSearch::folderShapesGiveEachFileItsDigest_data()
{
    // Folders of a few files: one worker hashes the next folders' files in
    // the lanes beside the last ones of a folder, and hands them on when
    // their folder's turn comes. Shapes: files per folder and the size
    // range, and whether some files are known before (a part known, not
    // read again) or all are re-read after every third changed.
    QTest::addColumn<int>("workers");
    QTest::addColumn<QList<int>>("perFolder"); // files of each folder
    QTest::addColumn<int>("minSize");
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<int>("longFirst"); // the size of each folder's first file, 0: as the others
    QTest::addColumn<QString>("before");
    const QList<int> ones(40, 1), twos(30, 2), longAndShort(40, 6);
    QList<int> mixed;
    for (int i = 0; i < 24; ++i)
        mixed << 1 + (i * 7) % 5;
    const QList<int> longRun = QList<int>{150} + QList<int>(12, 3) + QList<int>{40} + QList<int>(8, 2);
    const struct
    {
        const char *name;
        QList<int> perFolder;
        int minSize, maxSize, longFirst;
        QList<int> workers;
    } shapes[] = {
        {"folders of one file", ones, 1, 200000, 0, {1, 8}},
        {"folders of two files", twos, 60000, 140000, 0, {1, 8}},
        {"folders of one to five files", mixed, 0, 100000, 0, {1, 8}},
        {"a folder longer than a run among short ones", longRun, 10, 5000, 0, {1, 8}},
        // Several workers take folders ahead to keep a long file company.
        {"folders of one long file and short ones", longAndShort, 0, 5000, 300000, {1, 8}},
    };
    for (const auto &shape : shapes) {
        for (const auto &[how, before] : {QPair<const char *, QString>{"new collection", QString()},
                                          {"a part known", QStringLiteral("d3")},
                                          {"re-target after changes", QStringLiteral(".")}}) {
            for (int workers : shape.workers) {
                QTest::addRow("%s, %s, %d worker(s)", shape.name, how, workers)
                    << workers << shape.perFolder << shape.minSize << shape.maxSize << shape.longFirst << before;
            }
        }
    }
}

void TestBinFileSearch::folderShapesGiveEachFileItsDigest()
{
    // Every file gets its own digest (a reference MD5 of its bytes), each
    // folder's new items take consecutive ids (handed on folder by folder,
    // in list order), and the pairs are those of equal bytes.
    QFETCH(int, workers);
    QFETCH(QList<int>, perFolder);
    QFETCH(int, minSize);
    QFETCH(int, maxSize);
    QFETCH(int, longFirst);
    QFETCH(QString, before);
    QRandomGenerator gen(quint32(perFolder.size() * 131 + maxSize));
    QMap<QString, QByteArray> bytesOf; // relative path: bytes
    for (int d = 0; d < perFolder.size(); ++d) {
        for (int i = 0; i < perFolder.at(d); ++i) {
            const QString name = QStringLiteral("d%1/f%2.jpg").arg(d).arg(i);
            QByteArray data;
            if (!bytesOf.isEmpty() && gen.bounded(6) == 0) {
                data = bytesOf.value(bytesOf.keys().at(gen.bounded(int(bytesOf.size()))));
            } else {
                const int size = i == 0 && longFirst > 0 ? longFirst : minSize + gen.bounded(maxSize - minSize + 1);
                data = QByteArray((size + 3) / 4 * 4, Qt::Uninitialized);
                gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
                data.truncate(size);
            }
            bytesOf.insert(name, data);
            file(name, data);
        }
    }
    FileProbe data;
    const bool retarget = before == QLatin1String(".");
    if (!before.isEmpty())
        search(data, {QDir(root).filePath(before)}, false);
    QSet<int> knownIds;
    for (int i = 0; i < data.nodeCount(SetS); ++i)
        knownIds.insert(data.nodeAt(i, SetS)->nId);
    if (retarget) {
        int k = 0;
        for (auto it = bytesOf.begin(); it != bytesOf.end(); ++it, ++k) {
            if (k % 3 == 0) {
                it.value().append("changed");
                file(it.key(), it.value());
            }
        }
    }
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);
    search(data, {root}, retarget);

    QCOMPARE(data.nodeCount(SetS), bytesOf.size());
    QMap<QString, QList<int>> newIdsOf; // folder: ids of its new items
    QMap<QString, Node *> itemOf;
    for (int i = 0; i < data.nodeCount(SetS); ++i) {
        Node *n = data.nodeAt(i, SetS);
        const QString rel = QDir(root).relativeFilePath(pathOf(data, n));
        QVERIFY2(bytesOf.contains(rel), qPrintable(rel));
        QVERIFY2(md5Of(data, n) == md5(bytesOf.value(rel)), qPrintable(rel));
        itemOf.insert(rel, n);
        if (!knownIds.contains(n->nId))
            newIdsOf[rel.section(QLatin1Char('/'), 0, 0)].append(n->nId);
    }
    if (workers == 1) {
        for (auto it = newIdsOf.begin(); it != newIdsOf.end(); ++it) {
            const QList<int> &ids = it.value();
            const auto [lo, hi] = std::minmax_element(ids.begin(), ids.end());
            QVERIFY2(*hi - *lo + 1 == ids.size(), qPrintable(it.key()));
        }
    }
    QSet<QString> expected;
    for (auto a = bytesOf.cbegin(); a != bytesOf.cend(); ++a) {
        for (auto b = std::next(a); b != bytesOf.cend(); ++b) {
            if (a.value() == b.value())
                expected.insert(qMin(a.key(), b.key()) + "|" + qMax(a.key(), b.key()));
        }
    }
    QSet<QString> paired;
    for (const QString &p : pairsOf(data, root))
        paired.insert(p.section(QLatin1Char('='), 0, 0));
    if (!retarget) // a re-target keeps the pairs its changed files made before
        QCOMPARE(paired, expected);
    checkWhole(data);
}

void TestBinFileSearch::overlappingTargetsFileEachFileOnce_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("one worker") << 1;
    QTest::newRow("eight workers") << 8;
}

void TestBinFileSearch::overlappingTargetsFileEachFileOnce()
{
    // The folders below a are walked once for each target that holds them:
    // their files reach the pair stage two or three times, hashed by
    // different workers before the first copy is filed. One item per file,
    // every copy counted, the pairs as for one target.
    QFETCH(int, workers);
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);
    for (int i = 0; i < 30; ++i)
        file(QStringLiteral("a/b/s%1.png").arg(i), QByteArray::number(i));
    file("a/b/x.png", "X");
    file("a/x.png", "X");
    file("c/x.png", "X");

    for (int round = 0; round < 5; ++round) {
        FileProbe data;
        ThreadBinFile t(&data, {root, root + "/a/b", root + "/a"}, false);
        run(t);
        QVERIFY(t.completed());
        QCOMPARE(data.nodeCount(SetS), 33);
        QCOMPARE(heldPaths(data).size(), 33);
        // Every copy counts; so does the end marker of a worker that got no
        // work item.
        QVERIFY2(t.progVal() >= t.progRange() && t.progVal() <= t.progRange() + workers,
                 qPrintable(QStringLiteral("%1 of %2").arg(t.progVal()).arg(t.progRange())));
        QCOMPARE(pairsOf(data, root), (QSet<QString>{"a/b/x.png|a/x.png=1:1", "a/b/x.png|c/x.png=1:1",
                                                      "a/x.png|c/x.png=1:1"}));
    }
}

void TestBinFileSearch::stopAtAnyMomentLeavesAWholeCollection_data()
{
    QTest::addColumn<int>("stopAtRead"); // 0: at once, before any file is read
    QTest::addColumn<bool>("oneWorkItem");
    QTest::addColumn<int>("workers");
    for (bool one : {false, true}) {
        for (int read : {0, 1, 20, 100, 300}) {
            QTest::newRow(qPrintable(QStringLiteral("read %1%2").arg(read).arg(one ? ", one work item" : "")))
                << read << one << 8;
        }
    }
    // One worker hashes the next folders' files ahead of their turn.
    for (int read : {1, 20, 100, 300})
        QTest::newRow(qPrintable(QStringLiteral("read %1, one worker").arg(read))) << read << false << 1;
}

void TestBinFileSearch::stopAtAnyMomentLeavesAWholeCollection()
{
    // A stop ends the run wherever its items are: hashed and on their way
    // to the pair stage, taken and not yet filed, or filed. The collection
    // keeps only whole items (each path once, each pair between two held
    // items of one digest), and the items never filed are freed with the
    // run (the sanitizer build reports any left). With one work item, the
    // stop also meets workers hashing for its owner. The stop comes while
    // the threads wait at the given read (they go on once it was asked for).
    QFETCH(int, stopAtRead);
    QFETCH(bool, oneWorkItem);
    QFETCH(int, workers);
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);
    const QByteArray big(20000, 'z');
    for (int i = 0; i < 400; ++i)
        file(QStringLiteral("f%1/i%2.png").arg(i % 20).arg(i), big + QByteArray::number(i % 150));
    const int files = oneWorkItem ? 401 : 400;
    if (oneWorkItem)
        file("top.png", big);

    FileProbe data;
    {
        std::atomic<int> reads{0};
        ReadGate gate([&] { return stopAtRead > 0 && ++reads >= stopAtRead; });
        ThreadBinFile t(&data, {root}, false);
        const auto opened = qScopeGuard([&] { gate.open(); }); // before t waits for its threads
        t.start();
        if (stopAtRead > 0)
            QVERIFY(QTest::qWaitFor([&] { return gate.waiting() > 0; }, 60000));
        t.slotStop();
        gate.open();
        QVERIFY(t.wait(60000));
    }
    checkWhole(data);
    QVERIFY(data.nodeCount(SetS) <= files);
    // Searched again to the end, the collection has every file once (the
    // pairs the stop cut off stay unmade: known files are passed over).
    search(data, {root}, false);
    QCOMPARE(data.nodeCount(SetS), files);
    checkWhole(data);
}

void TestBinFileSearch::filingThatFailsMidBatchFreesEachItemOnce()
{
    // Out of memory while the pair stage files a batch: the items the
    // collection took are its own, the rest are freed with the run (the
    // sanitizer build reports a double free or a leak), and the run ends
    // abnormally.
    struct FailingProbe : FileProbe
    {
        std::atomic<int> left{7};
        void indexNewItem_unlock(Node *item) override
        {
            if (--left == 0)
                throw std::bad_alloc();
            FileProbe::indexNewItem_unlock(item);
        }
    };
    for (int i = 0; i < 20; ++i)
        file(QStringLiteral("f/i%1.png").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i % 5));
    FailingProbe data;
    ThreadBinFile t(&data, {root}, false);
    run(t);
    QVERIFY(!t.completed());
    QCOMPARE(t.abortReason(), int(PipelineMaster::ABORT_STAGE_DIED));
    QVERIFY(data.nodeCount(SetS) >= 6);
    QCOMPARE(heldPaths(data).size(), data.nodeCount(SetS));
}

void TestBinFileSearch::retargetOverUnchangedFilesIsQuiet()
{
    file("a/x.jpg", "X");
    file("b/x.jpg", "X");
    file("b/z.jpg", "Z");
    FileProbe data;
    search(data, {root}, false);
    QCOMPARE(data.edgeCount(SetAll), 1);

    Signals sig;
    ThreadBinFile t(&data, {root}, true);
    run(t, &sig);
    QVERIFY(sig.quiet());
    QCOMPARE(t.progRange(), 3);
    QVERIFY(t.progVal() >= 3);
    QCOMPARE(data.edgeCount(SetAll), 1);
}

void TestBinFileSearch::retargetFollowsChangedFile()
{
    file("a/x.jpg", "X");
    file("b/x.jpg", "X");
    const QString z = file("b/z.jpg", "Z");
    FileProbe data;
    search(data, {root}, false);
    Node *zItem = data.nodeByPath(z);
    Node *ax = data.nodeByPath(root + "/a/x.jpg");
    QVERIFY(zItem && ax);

    // a/x.jpg now holds z's bytes: its pair with b/x.jpg goes, one with
    // b/z.jpg comes.
    file("a/x.jpg", "Z");
    Signals sig;
    search(data, {root}, true, &sig);
    QCOMPARE(md5Of(data, ax), md5("Z"));
    QCOMPARE(pairsOf(data, root), QSet<QString>{"a/x.jpg|b/z.jpg=1:0"});
    QCOMPARE(sig.created.size(), 1);
    QVERIFY(sig.views >= 1);
    QCOMPARE(data.nodesWithKey(md5("X")).size(), 1);
}

void TestBinFileSearch::vanishedCandidateIsRemoved()
{
    const QString gone = file("a/x.jpg", "X");
    FileProbe data;
    search(data, {root + "/a"}, false);
    Node *old = data.nodeByPath(gone);
    QVERIFY(old);
    QFile::remove(gone);
    file("b/x.jpg", "X");

    Signals sig;
    search(data, {root + "/b"}, false, &sig);
    QCOMPARE(sig.deleted, QList<Node *>{old});
    QVERIFY(!data.holdsNode(old, SetAll));
    QCOMPARE(data.nodeCount(SetAll), 1);
    QCOMPARE(data.edgeCount(SetAll), 0);
}

void TestBinFileSearch::batchItemRemovedByAnEarlierOneIsSkipped()
{
    // Both filed under one digest, b first; b's file has gone. The pair
    // stage looks the batch up at once, then a drops b as a vanished
    // candidate: b's turn must see that, not re-file a removed item.
    FileProbe data;
    Node *b = addFile(data, root + "/b/x.jpg", "k");
    Node *a = addFile(data, file("a/x.jpg", "X"), "k");
    QVERIFY(a && b);

    Signals sig;
    PairBatch t(&data, {a, b});
    run(t, &sig);
    QVERIFY(t.completed());
    QCOMPARE(sig.deleted, QList<Node *>{b});
    QVERIFY(!data.holdsNode(b, SetAll));
    QVERIFY(!data.mFN.holds(b));
    QCOMPARE(data.nodeCount(SetAll), 1);
    QCOMPARE(data.edgeCount(SetAll), 0);
    QCOMPARE(t.progVal(), 2); // every item taken counts, a removed one too
}

void TestBinFileSearch::batchPairsEveryItemOnce_data()
{
    // Indexes into the items a, c, d (a and d share a digest, c is alone).
    QTest::addColumn<QList<int>>("batch");
    QTest::newRow("pair first") << QList<int>{0, 2, 1};
    QTest::newRow("single first") << QList<int>{1, 0, 2};
    QTest::newRow("taken twice") << QList<int>{0, 0, 1, 2, 2};
    QTest::newRow("partner only") << QList<int>{2};
    QTest::newRow("single only") << QList<int>{1};
}

void TestBinFileSearch::batchPairsEveryItemOnce()
{
    QFETCH(QList<int>, batch);
    FileProbe data;
    const QList<Node *> items{addFile(data, file("a/x.jpg", "X"), "k"), addFile(data, file("c/c.jpg", "C"), "c"),
                              addFile(data, file("d/x.jpg", "X"), "k")};
    QList<Node *> taken;
    for (int i : std::as_const(batch))
        taken.append(items.at(i));

    Signals sig;
    PairBatch t(&data, taken);
    run(t, &sig);
    QVERIFY(t.completed());
    const bool paired = batch.contains(0) || batch.contains(2);
    QCOMPARE(sig.created.size(), paired ? 1 : 0);
    QCOMPARE(pairsOf(data, root), paired ? QSet<QString>{"a/x.jpg|d/x.jpg=1:1"} : QSet<QString>());
    QVERIFY(sig.deleted.isEmpty());
    QCOMPARE(t.progVal(), int(batch.size())); // every item taken, duplicates too
    QCOMPARE(data.nodeCount(SetAll), 3);
}

void TestBinFileSearch::identicalFilesPairAsTheCapGives_data()
{
    QTest::addColumn<int>("neMax");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("pairs");
    // 20 files of one content. Each file's candidates are the NE_MAX filed
    // last before it: each pairs with the K before it, K(K+1)/2 + (20-K-1)K
    // pairs for K = NE_MAX below 19, one chain, and all 190 without a cut.
    QTest::newRow("NE_MAX 10") << 10 << 1 << 55 + 9 * 10;
    QTest::newRow("NE_MAX 10, 8 workers") << 10 << 8 << 55 + 9 * 10;
    QTest::newRow("NE_MAX 3") << 3 << 1 << 6 + 16 * 3;
    QTest::newRow("NE_MAX 1") << 1 << 1 << 1 + 18;
    QTest::newRow("NE_MAX 19: every two") << 19 << 1 << 190;
    QTest::newRow("NE_MAX 0: no cut") << 0 << 1 << 190;
}

void TestBinFileSearch::identicalFilesPairAsTheCapGives()
{
    QFETCH(int, neMax);
    QFETCH(int, workers);
    QFETCH(int, pairs);
    IniMng::instance()->setInt(NE_MAX, neMax);
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);
    // One folder: its worker hashes all 20 (fewer than a batch of 32) before
    // the pair stage takes the first, and the pair stage files them at once:
    // each file still pairs only with the ones before it.
    const int n = 20;
    for (int i = 0; i < n; ++i)
        file(QStringLiteral("same/f%1.png").arg(i, 2, 10, QLatin1Char('0')), "same");

    FileProbe data;
    ThreadBinFile t(&data, {root}, false);
    run(t);
    QVERIFY(t.completed());
    QCOMPARE(data.nodeCount(SetS), n);
    const int k = neMax > 0 && neMax < n - 1 ? neMax : n - 1;
    auto name = [](int i) { return QStringLiteral("same/f%1.png").arg(i, 2, 10, QLatin1Char('0')); };
    QSet<QString> expected;
    for (int j = 0; j < n; ++j) {
        // Files are filed in name order.
        for (int i = qMax(0, j - k); i < j; ++i)
            expected.insert(name(i) + "|" + name(j) + "=1:0");
    }
    QCOMPARE(expected.size(), pairs);
    QCOMPARE(pairsOf(data, root), expected);
    QCOMPARE(data.edgeCount(SetAll), pairs);
}

void TestBinFileSearch::recheckWithoutRehash()
{
    const QString a = file("a/x.jpg", "X");
    const QString b = file("b/x.jpg", "X");
    const QString c = file("c/x.jpg", "X");
    FileProbe data;
    search(data, {root}, false);
    QCOMPARE(data.edgeCount(SetAll), 3);
    Node *itemC = data.nodeByPath(c);

    QFile::remove(c);
    file("b/x.jpg", "edited");
    Signals sig;
    recheck(data, {}, 0, false, &sig);
    QCOMPARE(sig.deleted, QList<Node *>{itemC});
    QCOMPARE(pairsOf(data, root), QSet<QString>{"a/x.jpg|b/x.jpg=1:1"});
    QCOMPARE(md5Of(data, data.nodeByPath(b)), md5("X"));
    QVERIFY(sig.created.isEmpty());
    Q_UNUSED(a);
}

void TestBinFileSearch::recheckWithRehash()
{
    file("a/x.jpg", "X");
    const QString b = file("b/x.jpg", "X");
    file("c/y.jpg", "Y");
    FileProbe data;
    search(data, {root}, false);
    Node *itemB = data.nodeByPath(b);

    file("b/x.jpg", "Y");
    Signals sig;
    recheck(data, {itemB}, 0, true, &sig);
    QCOMPARE(sig.deleted, QList<Node *>{itemB});
    QCOMPARE(sig.created.size(), 1);
    QCOMPARE(pairsOf(data, root), QSet<QString>{"b/x.jpg|c/y.jpg=1:0"});
    QVERIFY(data.holdsNode(itemB, SetS));
    QCOMPARE(md5Of(data, itemB), md5("Y"));

    // Unchanged now: nothing but progress.
    Signals again;
    recheck(data, {}, 0, true, &again);
    QVERIFY(again.quiet());
}

void TestBinFileSearch::recheckFromStartIndex()
{
    for (int i = 0; i < 10; ++i)
        file(QStringLiteral("a/%1.jpg").arg(i), QByteArray::number(i));
    FileProbe data;
    search(data, {root}, false);
    QCOMPARE(data.nodeCount(SetAll), 10);
    // The three items with the highest indexes are skipped: their files may
    // be gone, they stay.
    QList<Node *> skipped;
    for (int i = 7; i < 10; ++i)
        skipped.append(data.nodeAt(i, SetAll));
    for (int i = 0; i < 10; ++i)
        QFile::remove(pathOf(data, data.nodeAt(i, SetAll)));

    Signals sig;
    int val = 0, range = 0;
    recheck(data, {}, 3, false, &sig, &val, &range);
    QCOMPARE(range, 10);
    QCOMPARE(val, 11); // stage 2 took only the end marker, which counts too
    QCOMPARE(sig.deleted.size(), 7);
    QCOMPARE(data.nodeCount(SetAll), 3);
    for (Node *n : std::as_const(skipped))
        QVERIFY(data.holdsNode(n, SetS));
}

void TestBinFileSearch::pairRebuild()
{
    // Items filed without their pairs (a load, or pairs removed by the
    // user): the rebuild makes each missing pair once and drops vanished
    // items.
    FileProbe data;
    Node *a = data.makeNode(file("a/x.jpg", "X"));
    Node *b = data.makeNode(file("b/x.jpg", "X"));
    Node *c = data.makeNode(file("c/y.jpg", "X"));
    Node *gone = data.makeNode(file("d/x.jpg", "X"));
    data.makeNode(file("e/z.jpg", "Z"));
    QVERIFY(data.compareAndLink(a, b, false));
    QFile::remove(pathOf(data, gone));

    Signals sig;
    ThreadBinReEdge t(&data, {}, 0);
    run(t, &sig);
    QCOMPARE(sig.deleted, QList<Node *>{gone});
    QCOMPARE(sig.created.size(), 2);
    QCOMPARE(pairsOf(data, root),
             (QSet<QString>{"a/x.jpg|b/x.jpg=1:1", "a/x.jpg|c/y.jpg=1:0", "b/x.jpg|c/y.jpg=1:0"}));
    QCOMPARE(t.progRange(), 2);
    Q_UNUSED(c);
}

QTEST_GUILESS_MAIN(TestBinFileSearch)
#include "test_binfile_search.moc"
