// A file reached twice (a symbolic link to it, a second hard link) is one
// file: the byte searches never pair it with itself, and a folder whose
// files are all another folder's files is not that folder's duplicate. Real
// copies still pair with every way of reaching the original.
#include "BinFileFixture.h"
#include "BinPairsFixture.h"
#include "BinSearchFixture.h"

#include "bin/DataBinDirFull.h"
#include "bin/DataBinDirPlain.h"
#include "bin/DataBinFile.h"
#include "bin/DataBinGroup.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinGroup.h"
#include "bin/ThreadBinReEdge.h"
#include "core/ItemPlace.h"
#include "core/SameFiles.h"
#include "pipeline/ThreadDataTr.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace BinFixture;
using namespace BinSearchFixture;
using namespace BinPairsFixture;

namespace {

template <class D, class T>
QSet<QString> searchWith(const QString &root)
{
    D data;
    T t(&data, {root}, false);
    t.setConfig(config());
    if (!runToEnd(t) || !t.completed())
        return {QStringLiteral("run failed")};
    return relativePairs(data, root, false);
}

// Searched as folders, with a pair an older data file may hold
// between two entries of one file (x and its links y), then converted into
// the group mode: the conversion carries and makes pairs by the same rule.
QSet<QString> convertedFromFolders(const QString &root)
{
    DataBinDirFull source;
    ThreadBinDirFull t(&source, {root}, false);
    t.setConfig(config());
    if (!runToEnd(t) || !t.completed())
        return {QStringLiteral("run failed")};
    Node *x = source.nodeByPath(root + "/x");
    Node *y = source.nodeByPath(root + "/y");
    if (!x || !y)
        return {QStringLiteral("no x or y")};
    // A level the user set, so the conversion carries the pair itself.
    Edge *stored = source.compareAndLink(std::min(x, y), std::max(x, y), true);
    if (!stored)
        return {QStringLiteral("no stored pair of x and y")};
    stored->cLevel = 200;
    DataBinGroup destination;
    ThreadDataTr tr(&source, &destination);
    tr.start();
    if (!tr.wait(60000))
        return {QStringLiteral("conversion did not end")};
    return relativePairs(destination, root, false);
}

// Each folder made an item as an undo or a conversion makes it, then
// linked with its candidates as they link it.
template <class D>
QSet<QString> remadeWith(const QString &root, const QStringList &folders)
{
    D data;
    for (const QString &f : folders) {
        Node *n = data.makeNode(root + "/" + f);
        if (!n || !data.holdsNode(n, 0))
            return {QStringLiteral("not made: ") + f};
        linkWithCandidates(data, n);
    }
    return relativePairs(data, root, false);
}

// A search of the tree in a folder or group mode; null when it failed.
template <class D, class T>
std::unique_ptr<Data> searched(const QString &root)
{
    auto data = std::make_unique<D>();
    T t(data.get(), {root}, false);
    t.setConfig(config());
    if (!runToEnd(t) || !t.completed())
        return nullptr;
    return data;
}

std::unique_ptr<Data> searchedAs(const QString &mode, const QString &root)
{
    if (mode == "full")
        return searched<DataBinDirFull, ThreadBinDirFull>(root);
    if (mode == "plain")
        return searched<DataBinDirPlain, ThreadBinDirPlain>(root);
    return searched<DataBinGroup, ThreadBinGroup>(root);
}

} // namespace

class TestBinSameFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneFileIsNoDuplicateOfItself_data();
    void oneFileIsNoDuplicateOfItself();
    void partlyOneFileIsNoExactDuplicate_data();
    void partlyOneFileIsNoExactDuplicate();
    void fileAtPathGivesWay_data();
    void fileAtPathGivesWay();
    void ruleLooksOncePerRun();

private:
    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
};

void TestBinSameFiles::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    root = tmp->filePath("tree");
    useSettings(tmp->filePath("dust"));
}

void TestBinSameFiles::oneFileIsNoDuplicateOfItself_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("copies"); // a folder of real copies beside them
    for (const char *mode : {"file", "full", "plain", "group"}) {
        QTest::addRow("%s, links only", mode) << QString(mode) << false;
        QTest::addRow("%s, with real copies", mode) << QString(mode) << true;
    }
}

void TestBinSameFiles::oneFileIsNoDuplicateOfItself()
{
    QFETCH(QString, mode);
    QFETCH(bool, copies);
    // x holds three files; y symbolic links to them, h hard links of them,
    // z (when asked) real copies.
    const QStringList names{"p1.png", "p2.png", "p3.png"};
    QStringList folders{"h", "x", "y"};
    for (int i = 0; i < names.size(); ++i) {
        const QString original = root + "/x/" + names.at(i);
        QVERIFY(writeFile(original, img(i)));
        QVERIFY(QDir().mkpath(root + "/y") && QDir().mkpath(root + "/h"));
        QVERIFY(QFile::link(original, root + "/y/" + names.at(i)));
        QVERIFY(::link(QFile::encodeName(original).constData(),
                       QFile::encodeName(root + "/h/" + names.at(i)).constData()) == 0);
        if (copies)
            QVERIFY(writeFile(root + "/z/" + names.at(i), img(i)));
    }
    if (copies)
        folders << "z";

    // What must hold, from the disk: entries of one content pair when they
    // are not one file; folders pair when one holds a file the other lacks.
    QSet<QString> expected;
    if (mode == "file") {
        for (const QString &n : names) {
            for (const QString &a : folders) {
                for (const QString &b : folders) {
                    const QString pa = a + "/" + n, pb = b + "/" + n;
                    if (a < b && !sameFile(root + "/" + pa, root + "/" + pb))
                        expected.insert(pa + "|" + pb);
                }
            }
        }
    } else if (copies) {
        expected = {"h|z", "x|z", "y|z"};
    }
    QCOMPARE(expected.size(), copies ? (mode == "file" ? 9 : 3) : 0);

    QSet<QString> pairs;
    if (mode == "file")
        pairs = searchWith<DataBinFile, ThreadBinFile>(root);
    else if (mode == "full")
        pairs = searchWith<DataBinDirFull, ThreadBinDirFull>(root);
    else if (mode == "plain")
        pairs = searchWith<DataBinDirPlain, ThreadBinDirPlain>(root);
    else
        pairs = searchWith<DataBinGroup, ThreadBinGroup>(root);
    QCOMPARE(pairs, expected);

    // A folder made anew (an undone delete, a conversion's result) is
    // linked by the same rule.
    if (mode == "full")
        QCOMPARE(remadeWith<DataBinDirFull>(root, folders), expected);
    else if (mode == "plain")
        QCOMPARE(remadeWith<DataBinDirPlain>(root, folders), expected);
    else if (mode == "group")
        QCOMPARE(remadeWith<DataBinGroup>(root, folders), expected);
    if (mode == "group")
        QCOMPARE(convertedFromFolders(root), expected);
}

void TestBinSameFiles::partlyOneFileIsNoExactDuplicate_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("hard"); // a second hard link, else a symbolic link
    for (const char *mode : {"full", "plain", "group"}) {
        QTest::addRow("%s, symbolic link", mode) << QString(mode) << false;
        QTest::addRow("%s, hard link", mode) << QString(mode) << true;
    }
}

// x holds p1, p2, p3; z holds p1 again as a link (or second hard link) of
// x's, and real copies of p2 and p3. Deleting either as the other's exact
// duplicate would take p1 with it (or leave z's link dangling): the two
// share two copies, and each holds a file the other has no copy of.
void TestBinSameFiles::partlyOneFileIsNoExactDuplicate()
{
    QFETCH(QString, mode);
    QFETCH(bool, hard);
    const QStringList names{"p1.png", "p2.png", "p3.png"};
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(writeFile(root + "/x/" + names.at(i), img(i)));
    const QByteArray original = QFile::encodeName(root + "/x/p1.png");
    const QByteArray again = QFile::encodeName(root + "/z/p1.png");
    QVERIFY(QDir().mkpath(root + "/z"));
    QVERIFY(hard ? ::link(original.constData(), again.constData()) == 0
                 : ::symlink(original.constData(), again.constData()) == 0);
    QVERIFY(sameFile(root + "/x/p1.png", root + "/z/p1.png"));
    for (int i = 1; i < names.size(); ++i)
        QVERIFY(writeFile(root + "/z/" + names.at(i), img(i)));

    // Two of three files shared (a plain check compares the whole folders
    // of a pair its first files proposed).
    const QSet<QString> expected{QStringLiteral("x|z=0:0..%1").arg(2 * 100 / 3)};
    QSet<QString> pairs;
    if (mode == "full") {
        DataBinDirFull data;
        ThreadBinDirFull t(&data, {root}, false);
        t.setConfig(config());
        QVERIFY(runToEnd(t) && t.completed());
        pairs = relativePairs(data, root, true);
    } else if (mode == "plain") {
        DataBinDirPlain data;
        ThreadBinDirPlain t(&data, {root}, false);
        t.setConfig(config());
        QVERIFY(runToEnd(t) && t.completed());
        pairs = relativePairs(data, root, true);
    } else {
        DataBinGroup data;
        ThreadBinGroup t(&data, {root}, false);
        t.setConfig(config());
        QVERIFY(runToEnd(t) && t.completed());
        pairs = relativePairs(data, root, true);
    }
    QCOMPARE(pairs, expected);
}

void TestBinSameFiles::fileAtPathGivesWay_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("hard");     // the link is a second hard link, else a symbolic one
    QTest::addColumn<bool>("toCopy");   // z/p1 goes from a link to a real copy, else back
    QTest::addColumn<bool>("inRun");    // the program moves it within one run, else a rename
                                        // outside the program between two runs
    for (const char *mode : {"full", "plain", "group"}) {
        for (const bool hard : {false, true}) {
            for (const bool toCopy : {true, false}) {
                for (const bool inRun : {true, false}) {
                    QTest::addRow("%s, %s link %s, %s", mode, hard ? "hard" : "symbolic",
                                  toCopy ? "gives way to a copy" : "takes a copy's place",
                                  inRun ? "moved by the program within a run" : "renamed outside between runs")
                        << QString(mode) << hard << toCopy << inRun;
                }
            }
        }
    }
}

// x holds p1, p2, p3; z real copies of p2 and p3, and at p1 a link of x's
// p1 or a real copy of it, which then gives way to the other. The pair of x
// and z must follow the file at z/p1: an identity learnt before it changed
// is never used after.
void TestBinSameFiles::fileAtPathGivesWay()
{
    QFETCH(QString, mode);
    QFETCH(bool, hard);
    QFETCH(bool, toCopy);
    QFETCH(bool, inRun);
    const QStringList names{"p1.png", "p2.png", "p3.png"};
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(writeFile(root + "/x/" + names.at(i), img(i)));
        if (i > 0)
            QVERIFY(writeFile(root + "/z/" + names.at(i), img(i)));
    }
    const QString original = root + "/x/p1.png";
    const QString atZ = root + "/z/p1.png";
    // The link and the copy are made outside the tree; one of them is put
    // at z/p1 first, the other later.
    const QString link = tmp->filePath("spare/link/p1.png"), copy = tmp->filePath("spare/copy/p1.png");
    QVERIFY(QDir().mkpath(tmp->filePath("spare/link")) && QDir().mkpath(tmp->filePath("aside")));
    QVERIFY(hard ? ::link(QFile::encodeName(original).constData(), QFile::encodeName(link).constData()) == 0
                 : QFile::link(original, link));
    QVERIFY(writeFile(copy, img(0)));
    const QString first = toCopy ? link : copy, then = toCopy ? copy : link;
    QVERIFY(::rename(QFile::encodeName(first).constData(), QFile::encodeName(atZ).constData()) == 0);
    QCOMPARE(sameFile(original, atZ), toCopy);

    // Two of three files shared while z/p1 is x's p1 (no exact duplicate);
    // all three while it is a real copy.
    const QString linked = QStringLiteral("x|z=0:0..%1").arg(2 * 100 / 3);
    const QString copied = QStringLiteral("x|z=1:1:0");
    const std::unique_ptr<Data> data = searchedAs(mode, root);
    QVERIFY(data);
    QCOMPARE(relativePairs(*data, root, true), QSet<QString>{toCopy ? linked : copied});

    if (inRun) {
        Node *x = data->nodeByPath(root + "/x"), *z = data->nodeByPath(root + "/z");
        QVERIFY(x && z);
        FileIdSnapshot run;
        const FileIdSnapshot::Use use(run);
        const QString before = QString::fromUtf8(data->compareKeys(std::min(x, z), std::max(x, z)));
        QVERIFY(Platform::renameNoReplace(atZ, tmp->filePath("aside/p1.png")));
        QVERIFY(Platform::renameNoReplace(then, atZ));
        const QString after = QString::fromUtf8(data->compareKeys(std::min(x, z), std::max(x, z)));
        QCOMPARE("x|z=" + before, toCopy ? linked : copied);
        QCOMPARE("x|z=" + after, toCopy ? copied : linked);
    } else {
        QVERIFY(::rename(QFile::encodeName(then).constData(), QFile::encodeName(atZ).constData()) == 0);
        ThreadBinReEdge rebuild(data.get(), {}, 0);
        QVERIFY(runToEnd(rebuild));
        QCOMPARE(relativePairs(*data, root, true), QSet<QString>{toCopy ? copied : linked});
    }
    QCOMPARE(sameFile(original, atZ), !toCopy);
}

// The rule looks at an item's files once per run: the pair step's look at a
// candidate (seenFile) does not replace a look taken before in the run, and
// counts as the look after the item's content changed (forget).
void TestBinSameFiles::ruleLooksOncePerRun()
{
    const QString a = root + "/a.png", b = root + "/b.png", copy = tmp->filePath("copy.png");
    QVERIFY(writeFile(a, img(0)));
    QVERIFY(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()) == 0);
    QVERIFY(writeFile(copy, img(0)));
    DataBinFile data;
    Node *na = BinFileFixture::addFile(data, a, md5(img(0)));
    Node *nb = BinFileFixture::addFile(data, b, md5(img(0)));
    QVERIFY(na && nb);
    SameFilesRule rule(data);
    QVERIFY(rule.sameFiles(na, nb));

    // a becomes a real copy; the pair step finds it there.
    QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(a).constData()) == 0);
    FileId now;
    QVERIFY(fileIdOf(a, now));
    rule.seenFile(na, now);
    QVERIFY(rule.sameFiles(na, nb));

    rule.forget(na);
    rule.seenFile(na, now);
    QVERIFY(!rule.sameFiles(na, nb));
}

QTEST_GUILESS_MAIN(TestBinSameFiles)
#include "test_binsamefiles.moc"
