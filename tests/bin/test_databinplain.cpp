// The plain-check byte folder collection: filing by the first file, the
// completing comparison, candidates by filing order and the re-filing.
#include "BinCollectionFixture.h"

#include <QtTest>

using namespace BinFixture;

// Checks a folder collection that files each folder under the digest of its first file alone and
// reads the remaining files only when a comparison needs them. Some tests write real folders to a
// temporary directory and let makeNode read them; the others pass ready-made digests through
// addDir, so filing, lookup and re-filing can be checked without files. Each test builds its own
// PlainProbe, so the settings singleton is the state they share.
class TestDataBinDirPlain : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, so a value one test writes to IniMng is
    // followed by a fresh useSettings call before the next.
    void init() { useSettings(QString()); }

    void firstFilesEqualCompletesAndCompares();
    void fileViewRowsOfFirstDigestOnly();
    void firstFilesDifferNoPair();
    void completedItemIsNotReadAgain();
    void candidatesNewestFilingFirst();
    void updateNodeKeysAfterFirstFileChanged();
    void filedOnceUnderFirstDigest();
    void itemWithoutDigests();
};

void TestDataBinDirPlain::firstFilesEqualCompletesAndCompares()
{
    QTemporaryDir tmp;
    const QString p = makeFolder(tmp.path(), "P", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}});
    const QString q = makeFolder(tmp.path(), "Q", {{"a.jpg", "AAA"}, {"c.jpg", "CCC"}});
    PlainProbe data;
    Node *np = data.makeNode(p);
    Node *nq = data.makeNode(q);
    // Both names are known at this point but only one digest is held: b.jpg stays unhashed until
    // compareKeys needs it.
    QCOMPARE(md5s(np), QList<QByteArray>{md5("AAA")});
    QCOMPARE(names(np), (QStringList{"a.jpg", "b.jpg"}));

    QList<Node *> out;
    // The return value is the digest looked up, while out receives the other nodes filed under it,
    // without nq itself.
    QCOMPARE(data.candidateNodes(nq, out), md5("AAA"));
    QCOMPARE(out, QList<Node *>{np});
    QCOMPARE(data.compareKeys(np, nq), QByteArray("0:0..50"));
    QCOMPARE(md5s(np), (QList<QByteArray>{md5("AAA"), md5("BBB")}));
    QCOMPARE(md5s(nq), (QList<QByteArray>{md5("AAA"), md5("CCC")}));
    QVERIFY(np->bChanged);
    // Each folder was hashed once, without the collection's lock.
    QCOMPARE(data.completions.value(p), 1);
    QCOMPARE(data.completions.value(q), 1);
    QCOMPARE(data.completionsUnderLock, 0);
    // Completing adds no filings.
    QCOMPARE(data.filings(np), 1);
    QCOMPARE(data.filings(md5("AAA"), nq), 1);
    // BBB and CCC are now held by the nodes but must not become keys, or folders would be found by
    // files other than their first.
    QCOMPARE(data.uniqueKeys(), QList<QByteArray>{md5("AAA")});
}

void TestDataBinDirPlain::firstFilesDifferNoPair()
{
    QTemporaryDir tmp;
    // The second files are identical on purpose: A1 against A2 alone must keep the folders apart.
    const QString p = makeFolder(tmp.path(), "P", {{"a.jpg", "A1"}, {"b.jpg", "SAME"}});
    const QString q = makeFolder(tmp.path(), "Q", {{"a.jpg", "A2"}, {"b.jpg", "SAME"}});
    PlainProbe data;
    Node *np = data.makeNode(p);
    Node *nq = data.makeNode(q);
    QList<Node *> out;
    data.candidateNodes(np, out);
    QVERIFY(out.isEmpty());
    QVERIFY(data.compareKeys(np, nq).isEmpty());
    QVERIFY(!data.compareAndLink(np, nq, false));
}

void TestDataBinDirPlain::completedItemIsNotReadAgain()
{
    QTemporaryDir tmp;
    const QString p = makeFolder(tmp.path(), "P", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}});
    const QString q = makeFolder(tmp.path(), "P2", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}});
    PlainProbe data;
    Node *np = data.makeNode(p);
    Node *nq = data.makeNode(q);
    QCOMPARE(data.compareKeys(np, nq), QByteArray("1:1:0"));
    // The files change on disk; the completed digests stay what they were.
    QVERIFY(writeFile(p + "/b.jpg", "OTHER"));
    // Had b.jpg been read again, OTHER would no longer match BBB and the key would differ.
    QCOMPARE(data.compareKeys(np, nq), QByteArray("1:1:0"));
}

void TestDataBinDirPlain::candidatesNewestFilingFirst()
{
    // With a cut, the ones filed last before the item; without, all.
    IniMng::instance()->setInt(NE_MAX, 1);
    PlainProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg"}, {tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    NodeBinDir *z = addDir(data, "/t/z", {"a.jpg"}, {tag(1)});
    QList<Node *> out;
    QCOMPARE(data.candidateNodes(z, out), tag(1));
    QCOMPARE(out, QList<Node *>{y});
    // z shares the digest too but was filed after y, so only x qualifies. The y left in out by the
    // previous call must be gone.
    QCOMPARE(data.candidateNodes(y, out), tag(1));
    QCOMPARE(out, QList<Node *>{x});
    QCOMPARE(data.candidateNodes(x, out), tag(1));
    QVERIFY(out.isEmpty());
    // Zero lifts the cut: x, filed first and so without candidates above, now gets both later
    // nodes, newest first.
    IniMng::instance()->setInt(NE_MAX, 0);
    data.candidateNodes(x, out);
    QCOMPARE(out, (QList<Node *>{z, y}));
}

void TestDataBinDirPlain::updateNodeKeysAfterFirstFileChanged()
{
    PlainProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(2)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg", "b.jpg"}, {tag(1), tag(2)});
    NodeBinDir *z = addDir(data, "/t/z", {"a.jpg"}, {tag(1)});
    // The pair has to exist first, otherwise the findEdge check below would prove nothing.
    QVERIFY(data.compareAndLink(x, y, false));
    NodeBinDir copy(*x);
    copy.lMd5s = {tag(7), tag(2)};
    data.updateNode(x, &copy);
    QList<Node *> out;
    data.updateNodeKeys(x, out);
    // Everything that shared the old key tag(1) is reported, including z, which was never linked
    // to x. Sets are compared because the order does not matter here.
    QCOMPARE(QSet<Node *>(out.cbegin(), out.cend()), (QSet<Node *>{y, z}));
    // x and y still share tag(2), yet the pair goes, since a match depends on the first digest.
    QVERIFY(!data.findEdge(x, y));
    QCOMPARE(data.mFN.keysOf(x), QList<QByteArray>{tag(7)});
    // The first digest unchanged: nothing moves, the pair survives.
    QVERIFY(data.compareAndLink(y, z, false));
    data.updateNodeKeys(y, out);
    // out still held y and z before this call, so an empty list also shows that it is cleared.
    QVERIFY(out.isEmpty());
    QVERIFY(data.findEdge(y, z));
}

void TestDataBinDirPlain::filedOnceUnderFirstDigest()
{
    PlainProbe data;
    // Two files with the same digest must still give one filing.
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(1)});
    QCOMPARE(data.filings(x), 1);
    auto *loaded = new NodeBinDir(5, "/t/l", {"a.jpg", "b.jpg"}, {tag(3), tag(4)}, 1);
    data.appendNs(loaded);
    QMap<int, Node *> items{{5, loaded}};
    data.buildIndex(items);
    QCOMPARE(data.mFN.keysOf(loaded), QList<QByteArray>{tag(3)});
    data.mFN.insert(tag(4), loaded); // a stray filing
    data.updateNodeIndex(loaded);
    // Re-indexing removes the key tag(4), although it is one of the node's own digests, because it
    // is not the first.
    QCOMPARE(data.mFN.keysOf(loaded), QList<QByteArray>{tag(3)});
}

void TestDataBinDirPlain::itemWithoutDigests()
{
    PlainProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {}, {});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    QCOMPARE(data.filings(x), 0);
    QList<Node *> out;
    // With no first digest there is no key to look up, so the returned key is empty.
    QVERIFY(data.candidateNodes(x, out).isEmpty());
    QVERIFY(data.compareKeys(x, y).isEmpty());
    data.updateNodeKeys(x, out);
    // Re-filing must not put the node under an empty key, where folders without digests would all
    // match each other.
    QCOMPARE(data.filings(x), 0);
}

// The file view's rows of a folder that holds its first digest only: the
// first file shows it, the others none.
void TestDataBinDirPlain::fileViewRowsOfFirstDigestOnly()
{
    QTemporaryDir tmp;
    const QString p = makeFolder(tmp.path(), "P", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}});
    PlainProbe data;
    Node *np = data.makeNode(p);
    QVERIFY(np);
    NodeBinDir copy;
    data.copyNode(np, &copy);
    // b.jpg keeps an empty entry instead of being dropped, so the digests stay aligned with the
    // names.
    QCOMPARE(data.digestsByName(copy), (QList<QByteArray>{md5("AAA"), QByteArray()}));
}

QTEST_GUILESS_MAIN(TestDataBinDirPlain)
#include "test_databinplain.moc"
