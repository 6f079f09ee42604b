// The byte group collection: filings by sampling type, the completing
// comparison with its boundary filings, zip groups, groups that lost their
// images, the key operations of the recheck, and how names and digests
// pair through edits.
#include "BinCollectionFixture.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "core/Sampling.h"
#include "core/ZipFixture.h"
#include "support/GroupFolders.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

#include <QScopeGuard>
#include <QtTest>

#include <unistd.h>

using namespace BinFixture;

namespace {

QList<QByteArray> tags(int n)
{
    QList<QByteArray> out;
    for (int i = 1; i <= n; ++i)
        out.append(tag(i));
    return out;
}

QList<QString> jpgs(int n)
{
    QList<QString> out;
    for (int i = 1; i <= n; ++i)
        out.append(QString("%1.jpg").arg(i));
    return out;
}

} // namespace

class TestDataBinGroup : public QObject
{
    Q_OBJECT

private slots:
    void init() { useSettings(QString()); }

    void filingsByType_data();
    void filingsByType();
    void shortTypeListUsesDefault();
    void boundaryFiling();
    void completionRefilesChangedGroup();
    void completionStoredOnlyWhenThere_data();
    void completionStoredOnlyWhenThere();
    void completionOutsideTheLockOncePerRun_data();
    void completionOutsideTheLockOncePerRun();
    void zipGroupNamesFollowImages();
    void zipGroupReadsOnlyHashedMembers_data();
    void zipGroupReadsOnlyHashedMembers();
    void groupWithoutImagesKeepsCallerInCharge();
    void keyOperations();
    void nodesOfEdgeUnfilesBrokenPair();
    void digestsStayWithTheirFiles_data();
    void digestsStayWithTheirFiles();
    void makeNodeRefuses();
};

void TestDataBinGroup::filingsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("filed"); // filings per digest d1..dn

    QTest::newRow("BOUND2 of 5") << int(BOUND2) << 5 << QList<int>{1, 1, 0, 1, 1};
    QTest::newRow("BOUND2 of 3") << int(BOUND2) << 3 << QList<int>{1, 2, 1};
    QTest::newRow("BOUND2 of 2") << int(BOUND2) << 2 << QList<int>{1, 2};
    QTest::newRow("BOUND2 of 1") << int(BOUND2) << 1 << QList<int>{1};
    QTest::newRow("FRIST") << int(FRIST) << 5 << QList<int>{1, 0, 0, 0, 0};
    QTest::newRow("FULL") << int(FULL) << 5 << QList<int>{1, 1, 1, 1, 1};
    // A damaged setting is read as BOUND2, as every path reads it.
    QTest::newRow("NON") << int(NON) << 5 << QList<int>{1, 1, 0, 1, 1};
    QTest::newRow("type 7") << 7 << 5 << QList<int>{1, 1, 0, 1, 1};
    QTest::newRow("FRIST without digests") << int(FRIST) << 0 << QList<int>{};
}

void TestDataBinGroup::filingsByType()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QList<int>, filed);
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {2, 2, type});
    GroupProbe data;
    data.setCacheNumber(2);
    auto *g = new NodeBinGroup(data.newNodeId(), "/t/g", jpgs(count), tags(count), 1);
    QVERIFY(data.addNode(g, 1));
    QList<int> got;
    for (int i = 1; i <= count; ++i)
        got.append(data.filings(tag(i), g));
    QCOMPARE(got, filed);
    data.updateNodeIndex(g);
    for (int i = 1; i <= count; ++i)
        QCOMPARE(data.filings(tag(i), g) > 0, filed.at(i - 1) > 0);
}

void TestDataBinGroup::shortTypeListUsesDefault()
{
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FULL)});
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, FRIST);
    GroupProbe data;
    data.setCacheNumber(3);
    QCOMPARE(data.groupSimType(), int(FRIST));
    data.setCacheNumber(0);
    QCOMPARE(data.groupSimType(), int(FULL));
}

void TestDataBinGroup::boundaryFiling()
{
    QTemporaryDir tmp;
    QList<QPair<QString, QByteArray>> nine, three;
    for (int i = 1; i <= 9; ++i)
        nine.append({QString("%1.jpg").arg(i), QByteArray("img") + QByteArray::number(i)});
    for (int i = 4; i <= 6; ++i)
        three.append({QString("%1.jpg").arg(i), QByteArray("img") + QByteArray::number(i)});
    const QString b = makeFolder(tmp.path(), "B", nine);
    const QString a = makeFolder(tmp.path(), "A", three);
    auto d = [](int i) { return md5(QByteArray("img") + QByteArray::number(i)); };

    GroupProbe data;
    Node *nb = data.makeNode(b);
    Node *na = data.makeNode(a);
    QCOMPARE(md5s(nb), (QList<QByteArray>{d(1), d(2), d(8), d(9)}));
    QCOMPARE(data.filings(na), 4);

    QCOMPARE(data.compareKeys(na, nb), QByteArray("0:1..100"));
    QCOMPARE(md5s(nb).size(), 9);
    QList<int> filedB;
    for (int i = 1; i <= 9; ++i)
        filedB.append(data.filings(d(i), nb));
    QCOMPARE(filedB, (QList<int>{1, 1, 1, 0, 0, 0, 1, 1, 1}));
    QCOMPARE(data.filings(na), 4);
}

void TestDataBinGroup::completionRefilesChangedGroup()
{
    // The group's first image changed after it was filed; the comparison
    // that completes its digests files it under the new ones only.
    QTemporaryDir tmp;
    QList<QPair<QString, QByteArray>> five;
    for (int i = 1; i <= 5; ++i)
        five.append({QString("%1.jpg").arg(i), QByteArray("img") + QByteArray::number(i)});
    const QString g = makeFolder(tmp.path(), "G", five);
    const QString p = makeFolder(tmp.path(), "P", {{"2.jpg", "img2"}});
    auto d = [](int i) { return md5(QByteArray("img") + QByteArray::number(i)); };

    GroupProbe data;
    Node *ng = data.makeNode(g);
    Node *np = data.makeNode(p);
    QCOMPARE(data.filings(d(1), ng), 1);
    QVERIFY(writeFile(g + "/1.jpg", "changed"));

    QVERIFY(!data.compareKeys(ng, np).isEmpty());
    QCOMPARE(md5s(ng), (QList<QByteArray>{md5("changed"), d(2), d(3), d(4), d(5)}));
    QCOMPARE(data.filings(d(1), ng), 0);
    QVERIFY(data.nodesWithKey(d(1)).isEmpty());
    QCOMPARE(data.filings(md5("changed"), ng), 1);
    for (const QByteArray &key : data.mFN.keysOf(ng))
        QVERIFY(md5s(ng).contains(key));
}

void TestDataBinGroup::completionStoredOnlyWhenThere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("missing"); // a file or the archive is moved aside first
    QTest::newRow("folder, picture moved away") << "folder" << true;
    QTest::newRow("folder moved away") << "folder gone" << true;
    QTest::newRow("folder listing another file first, picture moved away") << "other file" << true;
    QTest::newRow("archive moved away") << "zip" << true;
    QTest::newRow("archive with a member left out for its name") << "zip left out" << false;
    QTest::newRow("folder with a picture whose name is not UTF-8") << "not utf-8" << false;
}

// A group holding its first digest only is completed by its first
// comparison. While a picture (or the archive) is not there to read the
// comparison stores nothing, nor files the group under what it read: the
// empty digest would stay, and the group miss its copies once the file is
// back. A stand-in for a picture no path names, or for a member left out
// of the listing, gives an empty digest for good: stored at once.
void TestDataBinGroup::completionStoredOnlyWhenThere()
{
    QFETCH(QString, kind);
    QFETCH(bool, missing);
    QTemporaryDir tmp;
    const QList<QPair<QString, QByteArray>> three{{"1.jpg", "img1"}, {"2.jpg", "img2"}, {"3.jpg", "img3"}};
    QString path = makeFolder(tmp.path(), "G", three);
    QString away = path + "/3.jpg";
    QByteArray raw;
    const auto removeRaw = qScopeGuard([&] {
        if (!raw.isEmpty())
            ::unlink(raw.constData());
    });
    if (kind == "folder gone") {
        away = path;
    } else if (kind == "zip" || kind == "zip left out") {
        path = tmp.path() + "/G.zip";
        away = path;
        QList<ZipWriter::Entry> members{{"1.jpg", "img1"}, {"2.jpg", "img2"}};
        members.append(ZipWriter::Entry{kind == "zip" ? "3.jpg" : "../3.jpg", "img3"});
        QVERIFY(ZipWriter::makeZip(path, members));
    } else if (kind == "not utf-8") {
        QVERIFY(QFile::remove(path + "/3.jpg"));
        raw = QFile::encodeName(path) + "/3\xfe.jpg";
        QVERIFY(TestFiles::writeRaw(raw, "img3"));
    }
    const QString p = makeFolder(tmp.path(), "P", {{"1.jpg", "img1"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FRIST)});
    const QList<QByteArray> first{md5("img1")};

    GroupProbe data;
    data.setCacheNumber(0);
    Node *g = nullptr;
    if (kind == "other file") {
        // As a recheck lists a folder group: every file below it.
        QVERIFY(writeFile(path + "/0.txt", "text"));
        g = new NodeBinGroup(data.newNodeId(), path, {"0.txt", "1.jpg", "2.jpg", "3.jpg"}, first, 1);
        QVERIFY(data.addNode(g, 1));
        data.updateNodeIndex(g);
    } else {
        g = data.makeNode(path);
    }
    Node *np = data.makeNode(p);
    QVERIFY(g && np);
    QCOMPARE(md5s(g), first);
    const QStringList listed = names(g);
    QCOMPARE(data.filings(g), 1);

    const QString aside = tmp.path() + "/aside";
    if (missing) {
        QVERIFY(QDir().rename(away, aside));
        data.compareKeys(g, np);
        QCOMPARE(md5s(g), first);
        QCOMPARE(names(g), listed);
        QCOMPARE(data.filings(g), 1);
        QVERIFY(QDir().rename(aside, away));
    }
    data.compareKeys(g, np);
    const QByteArray last = kind == "zip left out" || kind == "not utf-8" ? QByteArray() : md5("img3");
    QCOMPARE(md5s(g), (QList<QByteArray>{md5("img1"), md5("img2"), last}));
}

void TestDataBinGroup::completionOutsideTheLockOncePerRun_data()
{
    QTest::addColumn<QString>("odd");
    QTest::addColumn<bool>("stored");
    QTest::newRow("folder") << "none" << true;
    QTest::newRow("folder with a picture no one opens") << "no one opens" << false;
    QTest::newRow("archive with a text member") << "zip" << true;
}

// A group's files are hashed without the collection's lock, once per run
// (a search, recheck or rebuild) however often it is compared, also when
// nothing could be stored; the next run hashes again only what could not
// be stored.
void TestDataBinGroup::completionOutsideTheLockOncePerRun()
{
    QFETCH(QString, odd);
    QFETCH(bool, stored);
    QTemporaryDir tmp;
    const QList<QPair<QString, QByteArray>> three{{"1.jpg", "img1"}, {"2.jpg", "img2"}, {"3.jpg", "img3"}};
    QString path = makeFolder(tmp.path(), "G", three);
    if (odd == "no one opens" && !OddFiles::makeNoOneOpens(path + "/4.jpg"))
        QSKIP("no file here that is regular and opens for no one");
    if (odd == "zip") {
        path = tmp.path() + "/G.zip";
        QVERIFY(ZipWriter::makeZip(path, {{"0.txt", "text"}, {"1.jpg", "img1"}, {"2.jpg", "img2"}, {"3.jpg", "img3"}}));
    }
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FRIST)});
    GroupProbe data;
    data.setCacheNumber(0);
    Node *g = data.makeNode(path);
    Node *h = data.makeNode(makeFolder(tmp.path(), "H", {{"1.jpg", "img1"}, {"5.jpg", "img5"}}));
    Node *k = data.makeNode(makeFolder(tmp.path(), "K", {{"1.jpg", "img1"}}));
    QVERIFY(g && h && k);
    {
        const DataModeBase::CompletionRun run(data);
        for (auto [x, y] : {std::pair{g, h}, {g, k}, {h, k}, {h, g}})
            QVERIFY(!data.compareKeys(x, y).isEmpty());
    }
    QCOMPARE(data.completions.value(path), 1);
    QCOMPARE(data.completions.value(tmp.path() + "/H"), 1);
    QCOMPARE(data.completionsUnderLock, 0);
    QCOMPARE(md5s(g).size(), stored ? qsizetype(3) : qsizetype(1));
    data.compareKeys(g, k);
    QCOMPARE(data.completions.value(path), stored ? 1 : 2);
}

void TestDataBinGroup::zipGroupNamesFollowImages()
{
    QTemporaryDir tmp;
    const QString zip = tmp.path() + "/Z.zip";
    // The text entry sorts first, before the images.
    QVERIFY(writeZip(zip, {{"b.jpg", "X"}, {"a.txt", "text"}, {"c.jpg", "X"}}));
    const QString f = makeFolder(tmp.path(), "F", {{"b.jpg", "X"}, {"c.jpg", "X"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FRIST)});
    GroupProbe data;
    data.setCacheNumber(0);
    Node *nz = data.makeNode(zip);
    Node *nf = data.makeNode(f);
    QVERIFY(nz && nf);
    QVERIFY(!static_cast<NodeBinGroup *>(nz)->bIsDir);
    QCOMPARE(names(nz).size(), 3);
    QCOMPARE(md5s(nz).size(), 1);

    // The names compared are those of the images, at the digests' places.
    QCOMPARE(data.compareKeys(nz, nf), QByteArray("1:1:0"));
    QCOMPARE(md5s(nz), (QList<QByteArray>{md5("X"), md5("X")}));
    QCOMPARE(names(nz).size(), 3);
    // Completed once: the archive is not read again.
    QVERIFY(QFile::remove(zip));
    QCOMPARE(data.compareKeys(nz, nf), QByteArray("1:1:0"));
    QCOMPARE(md5s(nz).size(), 2);
}

void TestDataBinGroup::zipGroupReadsOnlyHashedMembers_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("FRIST") << int(FRIST);
    QTest::newRow("BOUND2") << int(BOUND2);
    QTest::newRow("FULL") << int(FULL);
}

// A group's keys, names and completed digests are those of reading every
// member whole, while a large member that is never hashed is never read: the
// peak memory of making, completing and refreshing stays far below its size.
void TestDataBinGroup::zipGroupReadsOnlyHashedMembers()
{
    QFETCH(int, type);
    constexpr qint64 kBig = qint64(200) << 20;
    QTemporaryDir tmp;
    const QList<QPair<QString, QByteArray>> members{
        {"5.jpg", "E"}, {"1.jpg", "A"}, {"n.txt", "t"}, {"3.jpg", "C"}, {"2.jpg", "B"}, {"4.jpg", "D"}};
    const QString plain = tmp.path() + "/plain.zip";
    const QString big = tmp.path() + "/big.zip";
    QVERIFY(writeZip(plain, members));
    QVERIFY(writeZip(big, members));
    QVERIFY(appendZipZeros(big, "big.bin", kBig));
    const QString f = makeFolder(tmp.path(), "F", {{"1.jpg", "A"}, {"2.jpg", "B"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {type});
    IniMng::instance()->setInt(GRP_SIM_TYPE, type);

    // What reading every member whole gives.
    QList<ZipEntry> whole;
    QVERIFY(zipEntryList(plain, &whole, true, true));
    QList<QByteArray> sampled, all;
    sampleZipEntryKeys(whole, &sampled, type);
    sampleZipEntryKeys(whole, &all, FULL);
    QStringList wholeNames;
    for (const ZipEntry &e : std::as_const(whole))
        wholeNames.append(e.strName);
    QStringList bigNames = wholeNames;
    bigNames.insert(bigNames.indexOf("n.txt"), "big.bin");

    GroupProbe data;
    data.setCacheNumber(0);
    Node *np = data.makeNode(plain);
    QVERIFY(np);
    QCOMPARE(md5s(np), sampled);
    QCOMPARE(names(np), wholeNames);

    QVERIFY(resetPeakMemory());
    const qint64 before = peakMemory();
    QVERIFY(before > 0);
    Node *nb = data.makeNode(big);
    Node *nf = data.makeNode(f);
    QVERIFY(nb && nf);
    QCOMPARE(md5s(nb), sampled);
    QCOMPARE(names(nb), bigNames);
    NodeBinGroup copy(*static_cast<NodeBinGroup *>(nb));
    copy.lMd5s.clear();
    data.refreshKeys(copy);
    QCOMPARE(copy.lMd5s, sampled);
    data.compareKeys(nb, nf);
    QCOMPARE(md5s(nb), all);
    QCOMPARE(names(nb), bigNames);
    QVERIFY2(peakMemory() - before < kBig / 4, qPrintable(QString::number(peakMemory() - before)));
}

void TestDataBinGroup::groupWithoutImagesKeepsCallerInCharge()
{
    QTemporaryDir tmp;
    const QString a = makeFolder(tmp.path(), "A", {{"1.jpg", "P"}, {"2.jpg", "Q"}, {"3.jpg", "R"}});
    const QString b = makeFolder(tmp.path(), "B", {{"1.jpg", "P"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FRIST)});
    GroupProbe data;
    data.setCacheNumber(0);
    Node *na = data.makeNode(a);
    Node *nb = data.makeNode(b);
    Edge *e = data.compareAndLink(na, nb, false);
    QVERIFY(e);
    // B lists more names than it has digests (as a group loaded with a
    // sample only), and its folder lost its image.
    NodeBinGroup copy(*static_cast<NodeBinGroup *>(nb));
    copy.lFileNames = {"1.jpg", "gone.jpg"};
    data.updateNode(nb, &copy);
    QVERIFY(QFile::remove(b + "/1.jpg"));

    // The comparison says empty and leaves the pair to its caller.
    QVERIFY(data.compareKeys(na, nb).isEmpty());
    QCOMPARE(data.findEdge(na, nb), e);
    e->cLevel = 2;
    QVERIFY(!data.removeEdgeBetween(na, nb));
    e->cLevel = 1;
    // The pair-making step drops it, once.
    QList<Node *> out;
    data.updateNodeKeys(nb, out);
    QVERIFY(!data.findEdge(na, nb));
    QCOMPARE(data.edgeCount(SetAll), 0);
    QCOMPARE(data.retiredCount(), 1);
    QVERIFY(out.contains(na));
}

void TestDataBinGroup::keyOperations()
{
    GroupProbe data;
    auto *g = new NodeBinGroup(data.newNodeId(), "/t/g", {}, {}, 1);
    QVERIFY(data.addNode(g, 1));
    data.insertKey(tag(1), g);
    data.insertKey(tag(1), g);
    QCOMPARE(data.filings(tag(1), g), 1);
    QVERIFY(data.hasKey(tag(1), g));
    data.removeKey(tag(1), g);
    QVERIFY(!data.hasKey(tag(1), g));
    QCOMPARE(data.filings(g), 0);
}

void TestDataBinGroup::nodesOfEdgeUnfilesBrokenPair()
{
    GroupProbe data;
    auto *x = new NodeBinGroup(data.newNodeId(), "/t/x", {"1.jpg"}, {tag(1)}, 1);
    auto *y = new NodeBinGroup(data.newNodeId(), "/t/y", {"1.jpg"}, {tag(1)}, 1);
    data.addNode(x, 1);
    data.addNode(y, 1);
    Edge *good = data.compareAndLink(x, y, false);
    auto *broken = new Edge(data.newEdgeId(), "1:1:0", 1);
    data.sEs.append(broken);
    data.mNEs.insert(x, broken);
    data.markSorted();
    QList<Node *> out;
    data.nodesOfEdge(broken, out);
    QVERIFY(out.isEmpty());
    QVERIFY(!data.containsEdge(broken, SetAll));
    QVERIFY(!data.flagSorted());
    QCOMPARE(data.retiredCount(), 1); // kept until the view lets go
    data.nodesOfEdge(good, out);
    QCOMPARE(out.size(), 2);
    Edge stranger(77, "1:1:1", 1);
    data.nodesOfEdge(&stranger, out);
    QVERIFY(out.isEmpty());
    QCOMPARE(data.retiredCount(), 1);
}

void TestDataBinGroup::makeNodeRefuses()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/file.txt", "x");
    makeFolder(tmp.path(), "noimages", {{"a.txt", "x"}});
    GroupProbe data;
    QVERIFY(!data.makeNode(tmp.path() + "/file.txt"));
    QVERIFY(!data.makeNode(tmp.path() + "/noimages"));
    QVERIFY(!data.makeNode(tmp.path() + "/missing.zip"));
    QCOMPARE(data.nodeCount(SetAll), 0);
}

void TestDataBinGroup::digestsStayWithTheirFiles_data()
{
    QTest::addColumn<bool>("renamedBack");
    QTest::newRow("renamed to a name without a picture suffix") << false;
    QTest::newRow("and renamed back") << true;
}

// A folder group's picture names carry its digests (a recheck or an edit
// may list other files too): a file renamed to another suffix takes its
// digest out of the pairing, renamed back it is read again, and the pair
// texts the edits leave are those of a collection made afresh.
void TestDataBinGroup::digestsStayWithTheirFiles()
{
    QFETCH(bool, renamedBack);
    QTemporaryDir tmp;
    const QString g = makeFolder(tmp.path(), "G", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"c.jpg", "CCC"}});
    const QString r = makeFolder(tmp.path(), "R", {{"a.jpg", "AAA"}, {"b2.jpg", "BBB"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FULL)});
    GroupProbe data;
    data.setCacheNumber(0);
    Node *ng = data.makeNode(g);
    Node *nr = data.makeNode(r);
    QVERIFY(ng && nr);
    QVERIFY(data.compareAndLink(ng, nr, true));

    auto check = [&](const char *step) {
        QStringList pictures;
        for (const QString &name : names(ng)) {
            if (isImageFile(name))
                pictures.append(name);
        }
        const QList<QByteArray> held = md5s(ng);
        QVERIFY2(held.size() == pictures.size(), step);
        for (qsizetype k = 0; k < held.size(); ++k)
            QVERIFY2(held.at(k) == md5(readFile(g + "/" + pictures.at(k))), step);
        // The file view shows each listed name with its own file's digest.
        NodeBinGroup copy;
        data.copyNode(ng, &copy);
        const QList<QByteArray> rows = data.digestsByName(copy);
        QVERIFY2(rows.size() == copy.lFileNames.size(), step);
        for (qsizetype k = 0; k < rows.size(); ++k) {
            const QString name = copy.lFileNames.at(k);
            QVERIFY2(rows.at(k) == (isImageFile(name) ? md5(readFile(g + "/" + name)) : QByteArray()), step);
        }
        GroupProbe fresh;
        fresh.setCacheNumber(0);
        Node *fg = fresh.makeNode(g);
        Node *fr = fresh.makeNode(r);
        QVERIFY(fg && fr);
        const Edge *e = data.findEdge(ng, nr);
        QVERIFY2(e && e->baValue == fresh.compareKeys(fg, fr), step);
    };
    QString to = "0plain";
    QVERIFY(data.renameFile(ng, "c.jpg", to));
    check("c.jpg renamed to 0plain");
    to = "b2.jpg";
    QVERIFY(data.renameFile(ng, "b.jpg", to));
    check("b.jpg renamed to b2.jpg");
    if (renamedBack) {
        to = "c.jpg";
        QVERIFY(data.renameFile(ng, "0plain", to));
        check("0plain renamed back to c.jpg");
    }
}

QTEST_GUILESS_MAIN(TestDataBinGroup)
#include "test_databingroup.moc"
