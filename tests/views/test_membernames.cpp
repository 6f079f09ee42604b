// One rule for zip member names, seen from every reader: the group listing
// and its sampling, the byte group comparison, the unpacking into a folder
// of its own and the zip -> folder conversion. For each archive of the
// table they agree on which members are used: a member the rule passes over
// is never read, counts in its group as a member without a match (so the
// group is no exact copy of a folder holding the same pictures) and refuses
// the unpacking and the conversion before anything is written, naming it.
#include "bin/BinCollectionFixture.h"
#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/AuxZipName.h"
#include "app/ProgramDir.h"
#include "category/CategoryTable.h"
#include "core/Sampling.h"
#include "support/TreeListing.h"
#include "support/ZipWriter.h"
#include "views/GroupConversion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Entries = QList<ZipWriter::Entry>;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(parentPath(path));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestMemberNames : public QObject
{
    Q_OBJECT

private slots:
    void init() { BinFixture::useSettings(QString()); }

    // Each archive holds, beside b.png, one or two members of the name under
    // test. used: the names read (a stand-in for each name passed over);
    // problem and named: why the unpacking and the conversion refuse it.
    void everyReaderAgrees_data()
    {
        QTest::addColumn<Entries>("members");
        QTest::addColumn<QStringList>("read");     // group members read, in group order
        QTest::addColumn<QStringList>("standIns"); // group members never read
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("named");
        using K = ZipProblem::Kind;
        QTest::newRow("plain names") << Entries{{"a.png", "A"}, {"b.png", "B"}} << QStringList{"a.png", "b.png"}
                                     << QStringList() << int(K::None) << "";
        QTest::newRow("a colon after a digit is no drive")
            << Entries{{"1:a.png", "A"}, {"b.png", "B"}} << QStringList{"1:a.png", "b.png"} << QStringList()
            << int(K::None) << "";
        QTest::newRow("a sub-folder") << Entries{{"s/a.png", "A"}, {"b.png", "B"}} << QStringList{"b.png", "s/a.png"}
                                      << QStringList() << int(K::None) << "";
        QTest::newRow("a drive prefix") << Entries{{"C:/a.png", "A"}, {"b.png", "B"}} << QStringList{"b.png"}
                                        << QStringList{"C:/a.png"} << int(K::MemberLeftOut) << "C:/a.png";
        QTest::newRow("a drive without a slash") << Entries{{"b.png", "B"}, {"d:a.png", "A"}} << QStringList{"b.png"}
                                                 << QStringList{"d:a.png"} << int(K::MemberLeftOut) << "d:a.png";
        QTest::newRow("a leading dot-dot") << Entries{{"../a.png", "A"}, {"b.png", "B"}} << QStringList{"b.png"}
                                           << QStringList{"a.png"} << int(K::MemberLeftOut) << "../a.png";
        QTest::newRow("a dot-dot that stays inside") << Entries{{"s/../a.png", "A"}, {"b.png", "B"}}
                                                     << QStringList{"b.png"} << QStringList{"s/a.png"}
                                                     << int(K::MemberLeftOut) << "s/../a.png";
        QTest::newRow("absolute") << Entries{{"/a.png", "A"}, {"b.png", "B"}} << QStringList{"b.png"}
                                  << QStringList{"a.png"} << int(K::MemberLeftOut) << "/a.png";
        QTest::newRow("two members of one name")
            << Entries{{"a.png", "A"}, {"b.png", "B"}, {"c.png", "C"}, {"c.png", "C"}}
            << QStringList{"a.png", "b.png"} << QStringList{"c.png"} << int(K::NameTwice) << "c.png";
        QTest::newRow("one name once a backslash is a separator")
            << Entries{{"s/a.png", "A"}, {"b.png", "B"}, {"s\\a.png", "A"}} << QStringList{"b.png"}
            << QStringList{"s/a.png"} << int(K::NameTwice) << "s\\a.png";
        QTest::newRow("one name once a dot part is dropped")
            << Entries{{"a.png", "A"}, {"b.png", "B"}, {"./a.png", "A"}} << QStringList{"b.png"}
            << QStringList{"a.png"} << int(K::NameTwice) << "./a.png";
        QTest::newRow("a file that is a folder too")
            << Entries{{"a.png", "A"}, {"a.png/b.png", "B"}} << QStringList{"a.png/b.png"} << QStringList{"a.png"}
            << int(K::NameClash) << "a.png";
        QTest::newRow("a file and a folder entry of its name")
            << Entries{{"b.png", "B"}, {"a.png/", ""}, {"a.png", "A"}} << QStringList{"b.png"}
            << QStringList{"a.png"} << int(K::NameClash) << "a.png";
        QTest::newRow("not UTF-8") << Entries{ZipWriter::rawNamed("\xe4.png", "A"), {"b.png", "B"}}
                                   << QStringList{"b.png"} << QStringList{QString::fromUtf8("\xef\xbf\xbd.png")}
                                   << int(K::NameLossy) << "\\xe4.png";
    }
    void everyReaderAgrees()
    {
        QFETCH(Entries, members);
        QFETCH(QStringList, read);
        QFETCH(QStringList, standIns);
        QFETCH(int, problem);
        QFETCH(QString, named);
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("in/g.zip");
        QVERIFY(QDir().mkpath(tmp.filePath("in")));
        QVERIFY(ZipWriter::makeZip(zip, members));

        // The listing and its sampling: stand-ins are never read.
        QList<ZipEntry> entries;
        QVERIFY(zipGroupEntries(zip, &entries));
        QStringList gotRead, gotStandIns;
        for (const ZipEntry &e : std::as_const(entries))
            (e.nIndex >= 0 ? gotRead : gotStandIns) << e.strName;
        QCOMPARE(gotRead, read);
        QCOMPARE(gotStandIns, standIns);
        QList<QByteArray> keys;
        sampleZipMemberKeys(zip, &entries, &keys, FULL);
        QCOMPARE(keys.size(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            QCOMPARE(keys.at(i).isEmpty(), standIns.contains(entries.at(i).strName));

        // The byte group comparison against a folder of the same pictures,
        // each once: the same only when every member is used.
        QSet<QByteArray> pictures;
        for (const ZipWriter::Entry &m : std::as_const(members))
            if (!m.data.isEmpty())
                pictures.insert(m.data);
        int k = 0;
        for (const QByteArray &p : std::as_const(pictures))
            QVERIFY(writeFile(tmp.filePath("Y/%1.png").arg(++k), p));
        BinFixture::GroupProbe data;
        data.setCacheNumber(0);
        Node *g = data.makeNode(zip);
        Node *y = data.makeNode(tmp.filePath("Y"));
        QVERIFY(g && y);
        // "1:..." when both hold the same digests, each once.
        QCOMPARE(data.compareKeys(g, y).startsWith("1:"), standIns.isEmpty());

        // The unpacking into a folder of its own.
        const QStringList before = TreeListing::entriesUnder(tmp.path());
        QString folder;
        ZipProblem why;
        const bool unpacked = extractZip(zip, &folder, true, nullptr, ZipLimits::forExtracting(), &why);
        QCOMPARE(int(why.kind), problem);
        QCOMPARE(why.strEntry, named);
        QCOMPARE(unpacked, problem == int(ZipProblem::Kind::None));
        if (unpacked) {
            QVERIFY(sameFiles(zip, folder));
            QVERIFY(removeDirRecursive(folder));
        }
        QCOMPARE(TreeListing::entriesUnder(tmp.path()), before);

        // The conversion: refused as the unpacking is, before anything is written.
        GroupConversion c;
        c.strSource = zip;
        c.bToZip = false;
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
        QCOMPARE(int(c.problem.kind), problem);
        QCOMPARE(c.problem.strEntry, named);
        QCOMPARE(c.bDone, problem == int(ZipProblem::Kind::None));
        if (!c.bDone)
            QCOMPARE(TreeListing::entriesUnder(tmp.path()), before);
    }

    // The one "stays inside" test under each reader of relative names: the
    // data files' item names and zip members take "\" for a separator, the
    // category groups refuse it, and a group is written as it will be named.
    void staysInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("itemName"); // isNameInside
        QTest::addColumn<bool>("member");   // memberPath
        QTest::addColumn<bool>("group");    // isSafeGroup
        QTest::newRow("plain") << "a.png" << true << true << true;
        QTest::newRow("nested") << "s/a.png" << true << true << true;
        QTest::newRow("digit colon") << "1:a.png" << true << true << true;
        QTest::newRow("drive") << "C:/a.png" << true << false << true;
        QTest::newRow("backslash") << "s\\a.png" << true << true << false;
        QTest::newRow("dot part") << "./a.png" << true << true << false;
        QTest::newRow("empty part") << "s//a.png" << true << true << false;
        QTest::newRow("dot-dot") << "../a.png" << false << false << false;
        QTest::newRow("backslash dot-dot") << "..\\a.png" << false << false << false;
        QTest::newRow("inner dot-dot") << "s/../a.png" << false << false << false;
        QTest::newRow("absolute") << "/a.png" << false << false << false;
        QTest::newRow("the folder itself") << "." << false << false << false;
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false << false << false;
        QTest::newRow("empty") << "" << false << false << false;
    }
    void staysInside()
    {
        QFETCH(QString, name);
        QFETCH(bool, itemName);
        QFETCH(bool, member);
        QFETCH(bool, group);
        QCOMPARE(isNameInside(name), itemName);
        QString path;
        bool folder = false;
        QCOMPARE(memberPath(name, &path, &folder), member);
        QCOMPARE(isSafeGroup(name), group);
    }
};

QTEST_MAIN(TestMemberNames)
#include "test_membernames.moc"
