// What the byte folder and group collections store while a folder or a file
// of an item is away: a completion (made for a comparison, or for an edit
// of the item or of an item it is compared with, also an edit then
// refused) is stored only when every digest it read empty came from a file
// that is there. Once the files are back, each collection agrees with one
// made afresh from the disk.
#include "BinCollectionFixture.h"

#include <QtTest>

using namespace BinFixture;

namespace {

std::unique_ptr<DataBinKeyed> makeCollection(int kind)
{
    std::unique_ptr<DataBinKeyed> data = keyedOfKind(kind);
    // A new group holds its first digest only, as a plain-check folder.
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FRIST)});
    data->setCacheNumber(0);
    return data;
}

// The pair text of two folders in a collection made afresh from the disk.
QByteArray freshText(int kind, const QString &a, const QString &b)
{
    const std::unique_ptr<DataBinKeyed> data = makeCollection(kind);
    Node *na = data->makeNode(a);
    Node *nb = data->makeNode(b);
    return na && nb ? data->compareKeys(na, nb) : QByteArray("no item");
}

bool moveAway(const QString &from, const QString &to)
{
    return QDir().rename(from, to);
}

} // namespace

class TestBinCompletionThere : public QObject
{
    Q_OBJECT

private slots:
    void init() { useSettings(QString()); }

    void nothingStoredWhileAway_data();
    void nothingStoredWhileAway();
    void groupSampleLosesRemovedFile_data();
    void groupSampleLosesRemovedFile();
    void renameOntoNameOfFileAwayClaimsNoDigest();
    void pairTakesTheStoredCompletion_data();
    void pairTakesTheStoredCompletion();
    void renamedIntoThePairingWhileAway();
};

void TestBinCompletionThere::nothingStoredWhileAway_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");
    const QList<QPair<int, QString>> kinds{{0, "full check"}, {1, "plain check"}, {2, "group"}};
    // own folder away: P's folder is moved away, a rename in P is refused.
    // partner edited: Q, filed under P's first digest, is edited while P's
    //   folder is away.
    // file away, edit: one file of P is away while another is renamed.
    // file away, comparison: one file of P is away while P is compared.
    // first file away after the edit: a rename would make the file that is
    //   away P's first (a plain-check folder refuses it; a group keeps
    //   its sample of before, which still names files it holds).
    const QStringList steps{"own folder away", "partner edited", "file away, edit", "file away, comparison",
                            "first file away after the edit"};
    for (const auto &k : kinds) {
        for (const QString &s : steps)
            QTest::newRow(qPrintable(k.second + ", " + s)) << k.first << s;
    }
}

void TestBinCompletionThere::nothingStoredWhileAway()
{
    QFETCH(int, kind);
    QFETCH(QString, step);
    QTemporaryDir tmp;
    const QList<QPair<QString, QByteArray>> files{{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"c.jpg", "CCC"}};
    const QString p = makeFolder(tmp.path(), "P", files);
    const QString r = makeFolder(tmp.path(), "R", files);
    const QString q = makeFolder(tmp.path(), "Q", {{"a.jpg", "AAA"}, {"q.jpg", "QQQ"}});
    const QString aside = tmp.path() + "/aside";

    const std::unique_ptr<DataBinKeyed> data = makeCollection(kind);
    Node *np = data->makeNode(p);
    Node *nr = data->makeNode(r);
    Node *nq = data->makeNode(q);
    QVERIFY(np && nr && nq);
    const QList<QByteArray> before = md5s(np);

    QString newName = "c2.jpg";
    if (step == "own folder away") {
        QVERIFY(moveAway(p, aside));
        QVERIFY(!data->renameFile(np, "b.jpg", newName));
        QVERIFY(moveAway(aside, p));
    } else if (step == "partner edited") {
        QVERIFY(moveAway(p, aside));
        QVERIFY(data->renameFile(nq, "q.jpg", newName));
        QVERIFY(moveAway(aside, p));
    } else if (step == "file away, edit" || step == "first file away after the edit") {
        // A plain-check folder refuses a file edit while one of its files is
        // away, unchanged: the edit could make that file its first.
        const bool refused = kind == 1;
        const QString renamed = step == "file away, edit" ? "c.jpg" : "a.jpg";
        newName = step == "file away, edit" ? "c2.jpg" : "z.jpg";
        QVERIFY(moveAway(p + "/b.jpg", aside));
        QCOMPARE(data->renameFile(np, renamed, newName), !refused);
        QCOMPARE(QFileInfo::exists(p + "/" + renamed), refused);
        QVERIFY(moveAway(aside, p + "/b.jpg"));
    } else {
        QVERIFY(moveAway(p + "/b.jpg", aside));
        data->compareKeys(np, nr);
        QVERIFY(moveAway(aside, p + "/b.jpg"));
    }

    // P keeps what it had, or what was read of files that were there.
    const QList<QByteArray> now = md5s(np);
    QVERIFY2(!now.contains(QByteArray()), "an empty digest was stored");
    if (!step.endsWith(", edit") && !step.endsWith("after the edit"))
        QCOMPARE(now.mid(0, before.size()), before);
    // Still filed under its first digest: the copy finds it.
    QList<Node *> candidates;
    data->candidateNodes(nr, candidates);
    QVERIFY(candidates.contains(np));
    QCOMPARE(data->compareKeys(np, nr), freshText(kind, p, r));
    QVERIFY(!freshText(kind, p, r).isEmpty());
}

void TestBinCompletionThere::groupSampleLosesRemovedFile_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("rewritten");
    for (const char *edit : {"delete", "move out"}) {
        QTest::newRow(edit) << edit << false;
        // The file was written anew behind the program's back, so the
        // digest held for it is not the one it gives now.
        QTest::addRow("%s, rewritten before", edit) << edit << true;
    }
}

// A group whose sample cannot be read again (a file away) keeps the digests
// it held, but not that of a file the edit took out of it.
void TestBinCompletionThere::groupSampleLosesRemovedFile()
{
    QFETCH(QString, edit);
    QFETCH(bool, rewritten);
    QTemporaryDir tmp;
    useSettings(tmp.path() + "/dust");
    const QString p = makeFolder(tmp.path(), "P", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"c.jpg", "CCC"}});
    const QString q = makeFolder(tmp.path(), "Q", {{"q.jpg", "QQQ"}});
    const std::unique_ptr<DataBinKeyed> data = makeCollection(2);
    Node *np = data->makeNode(p);
    Node *nq = data->makeNode(q);
    QVERIFY(np && nq);
    const QByteArray a = md5s(np).value(0);
    QVERIFY(!a.isEmpty());

    QVERIFY(moveAway(p + "/b.jpg", tmp.path() + "/aside"));
    if (rewritten)
        QVERIFY(writeFile(p + "/a.jpg", "A2A2A2"));
    if (edit == "delete") {
        QString dust;
        QVERIFY(data->deleteFile(np, "a.jpg", dust));
    } else {
        QStringList to{"a.jpg"};
        QVERIFY(data->moveFilesBetweenNodes(np, nq, {"a.jpg"}, to));
    }
    QVERIFY(moveAway(tmp.path() + "/aside", p + "/b.jpg"));

    const QList<QByteArray> now = md5s(np);
    QVERIFY2(!now.contains(QByteArray()), "an empty digest was stored");
    QVERIFY2(!now.contains(a), "P holds the digest of a file it no longer holds");
}

// g lists five pictures, sampled by their first and last two; a.jpg and
// b.jpg leave outside the program, and e.jpg is renamed onto b's name. The
// sample cannot be read again (a.jpg is away): g may lack digests, but each
// it holds is one a file it has gives, and if it holds one per name, each
// is that name's.
void TestBinCompletionThere::renameOntoNameOfFileAwayClaimsNoDigest()
{
    QTemporaryDir tmp;
    useSettings(tmp.path() + "/dust");
    const QString g = makeFolder(tmp.path(), "g",
                                 {{"a.jpg", "C1"}, {"b.jpg", "C2"}, {"c.jpg", "C3"}, {"d.jpg", "C4"}, {"e.jpg", "C5"}});
    std::unique_ptr<DataBinKeyed> data = keyedOfKind(2);
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(BOUND2)});
    data->setCacheNumber(0);
    Node *n = data->makeNode(g);
    QVERIFY(n);
    QCOMPARE(md5s(n), (QList<QByteArray>{md5("C1"), md5("C2"), md5("C4"), md5("C5")}));
    QVERIFY(moveAway(g + "/a.jpg", tmp.path() + "/a.jpg"));
    QVERIFY(moveAway(g + "/b.jpg", tmp.path() + "/b.jpg"));
    QString newName = "b.jpg";
    QVERIFY(data->renameFile(n, "e.jpg", newName));
    QCOMPARE(newName, QString("b.jpg"));

    const QStringList listed = names(n);
    QCOMPARE(listed, (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    QList<QByteArray> there;
    for (const QString &name : listed) {
        QFile f(g + "/" + name);
        if (f.open(QIODevice::ReadOnly))
            there.append(md5(f.readAll()));
    }
    const QList<QByteArray> held = md5s(n);
    for (const QByteArray &d : held)
        QVERIFY2(there.contains(d), "g holds the digest of a file it no longer has");
    QVERIFY2(held.size() < listed.size(), "g's digests pass for one per name though a.jpg was never read");
}

void TestBinCompletionThere::pairTakesTheStoredCompletion_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("plain check") << 1;
    QTest::newRow("group") << 2;
}

// A pair made while one of P's files was away stands on a completion kept
// beside P; once a later completion is stored (the file back), the pair's
// text is that of what both items hold.
void TestBinCompletionThere::pairTakesTheStoredCompletion()
{
    QFETCH(int, kind);
    QTemporaryDir tmp;
    const QList<QPair<QString, QByteArray>> files{{"a.jpg", "AAA"}, {"b.jpg", "BBB"}};
    const QString p = makeFolder(tmp.path(), "P", files);
    const QString r = makeFolder(tmp.path(), "R", files);
    const QString q = makeFolder(tmp.path(), "Q", {{"q.jpg", "QQQ"}});
    const std::unique_ptr<DataBinKeyed> data = makeCollection(kind);
    Node *np = data->makeNode(p);
    Node *nr = data->makeNode(r);
    Node *nq = data->makeNode(q);
    QVERIFY(np && nr && nq);

    QVERIFY(moveAway(p + "/b.jpg", tmp.path() + "/aside"));
    Edge *e = data->compareAndLink(np, nr, false);
    QVERIFY(moveAway(tmp.path() + "/aside", p + "/b.jpg"));
    QVERIFY(e);
    const QByteArray whileAway = data->pairText(e);

    // An edit of R, refused, completes its partner P, now from both files.
    QString to = "b2.jpg";
    QVERIFY(!data->renameFile(nr, "none.jpg", to));
    QVERIFY(!md5s(np).contains(QByteArray()));
    e = data->findEdge(np, nr);
    QVERIFY(e);
    QCOMPARE(data->pairText(e), freshText(kind, p, r));
    QVERIFY(data->pairText(e) != whileAway);
}

// A group's file renamed to a picture name has its digest read; the file
// leaves just before the read: the group then lacks that digest (no empty
// one stands for it) until a comparison reads it once it is back.
void TestBinCompletionThere::renamedIntoThePairingWhileAway()
{
    QTemporaryDir tmp;
    const QString g = makeFolder(tmp.path(), "G", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"0plain", "CCC"}});
    const QString r = makeFolder(tmp.path(), "R", {{"a.jpg", "AAA"}, {"b.jpg", "BBB"}, {"c.jpg", "CCC"}});
    IniMng::instance()->setIntList(GRP_SIM_TYPE_LIST, {int(FULL)});
    GroupProbe data;
    data.setCacheNumber(0);
    Node *ng = data.makeNode(g);
    Node *nr = data.makeNode(r);
    QVERIFY(ng && nr);
    QCOMPARE(md5s(ng).size(), qsizetype(2));

    const QString aside = tmp.path() + "/aside";
    data.beforeDigest = [&](const QString &path) {
        if (path == g + "/c.jpg")
            QDir().rename(path, aside);
    };
    QString to = "c.jpg";
    QVERIFY(data.renameFile(ng, "0plain", to));
    data.beforeDigest = nullptr;
    QVERIFY(moveAway(aside, g + "/c.jpg"));

    QVERIFY2(!md5s(ng).contains(QByteArray()), "an empty digest was stored");
    QCOMPARE(data.compareKeys(ng, nr), QByteArray("1:1:0"));
    QCOMPARE(md5s(ng).size(), qsizetype(3));
}

QTEST_GUILESS_MAIN(TestBinCompletionThere)
#include "test_bincompletion_there.moc"
