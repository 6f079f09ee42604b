// The check of a packed or unpacked group against its source: byte by byte,
// piece by piece, so that files of any size can be packed.
#include "bin/BinCollectionFixture.h"
#include "core/ZipFixture.h"
#include "app/AuxZip.h"
#include "support/TreeListing.h"
#include "support/ZipWriter.h"
#include "views/GroupConversion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Entries = QList<ZipWriter::Entry>;
using Files = QList<QPair<QString, QByteArray>>;

// Three pieces and a bit, so that the last piece is compared too.
QByteArray pattern()
{
    QByteArray b((3 << 20) + 17, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 7 + i / 4096);
    return b;
}

QByteArray lastByteChanged()
{
    QByteArray b = pattern();
    b[b.size() - 1] = char(b.at(b.size() - 1) ^ 1);
    return b;
}

} // namespace

class TestGroupConversion : public QObject
{
    Q_OBJECT

private slots:
    void sameFilesComparesBytes_data()
    {
        QTest::addColumn<Files>("inZip");
        QTest::addColumn<Files>("onDisk");
        QTest::addColumn<bool>("same");
        const Files both{{"a.jpg", "A"}, {"sub/big.bin", pattern()}, {"empty.txt", ""}};
        QTest::newRow("the same files") << both << both << true;
        QTest::newRow("last byte differs")
            << both << Files{{"a.jpg", "A"}, {"sub/big.bin", lastByteChanged()}, {"empty.txt", ""}} << false;
        QTest::newRow("same size, other bytes")
            << Files{{"a.jpg", "A"}} << Files{{"a.jpg", "B"}} << false;
        QTest::newRow("file missing from the archive")
            << Files{{"a.jpg", "A"}} << Files{{"a.jpg", "A"}, {"b.jpg", "B"}} << false;
        QTest::newRow("member missing from the folder")
            << Files{{"a.jpg", "A"}, {"b.jpg", "B"}} << Files{{"a.jpg", "A"}} << false;
        QTest::newRow("member twice")
            << Files{{"a.jpg", "A"}, {"a.jpg", "A"}} << Files{{"a.jpg", "A"}} << false;
        QTest::newRow("shorter file") << Files{{"a.jpg", "AB"}} << Files{{"a.jpg", "A"}} << false;
    }
    void sameFilesComparesBytes()
    {
        QFETCH(Files, inZip);
        QFETCH(Files, onDisk);
        QFETCH(bool, same);
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("g.zip");
        const QString folder = BinFixture::makeFolder(tmp.path(), "g", onDisk);
        QVERIFY(writeZip(zip, inZip));
        QCOMPARE(sameFiles(zip, folder), same);
    }

    // Unpacking refuses what would write outside the new folder, a link, or
    // a member past its stated size or the member bound: nothing is left,
    // the reader is never asked, the archive stays. A sound archive unpacks
    // with its sub-folders and the reader gets its images.
    void unpackRefusesCraftedArchives_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("done");
        const QByteArray big(4000, 'z');
        ZipWriter::Entry link{"link.jpg", "/etc/passwd"};
        link.symlink = true;
        QTest::newRow("sound") << Entries{{"a.jpg", "A"}, {"sub/b.png", "B"}, {"notes.txt", "n"}} << true;
        QTest::newRow("dot-dot") << Entries{{"a.jpg", "A"}, {"../evil.jpg", "E"}} << false;
        QTest::newRow("dot-dot after a folder") << Entries{{"a.jpg", "A"}, {"sub/../../evil.jpg", "E"}} << false;
        QTest::newRow("backslash dot-dot") << Entries{{"a.jpg", "A"}, {"..\\evil.jpg", "E"}} << false;
        QTest::newRow("absolute") << Entries{{"a.jpg", "A"}, {"/tmp/kivo-conv-evil.jpg", "E"}} << false;
        QTest::newRow("link") << Entries{{"a.jpg", "A"}, link} << false;
        QTest::newRow("inflates past its size") << Entries{{"a.jpg", "A"}, ZipWriter::lying("b.bin", big, 10)} << false;
        QTest::newRow("states past the bound")
            << Entries{{"a.jpg", "A"}, ZipWriter::lying("b.bin", big, quint64(kZipMemberMaxBytes) + 1)} << false;
    }
    void unpackRefusesCraftedArchives()
    {
        QFETCH(Entries, entries);
        QFETCH(bool, done);
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("in/g.zip");
        QVERIFY(QDir().mkpath(tmp.filePath("in")));
        QVERIFY(ZipWriter::makeZip(zip, entries));
        const QStringList before = TreeListing::entriesUnder(tmp.path());
        GroupConversion c;
        c.strSource = zip;
        c.bToZip = false;
        QStringList readImages;
        int reads = 0;
        convertGroupOnDisk(&c, [&](const QString &target, const QStringList &images) {
            ++reads;
            readImages = images;
            return target == tmp.filePath("in/g");
        });
        QCOMPARE(c.bDone, done);
        QVERIFY(QFileInfo::exists(zip));
        QVERIFY(!QFileInfo::exists("/tmp/kivo-conv-evil.jpg"));
        if (!done) {
            QCOMPARE(reads, 0);
            QVERIFY(c.strTarget.isEmpty());
            QCOMPARE(TreeListing::entriesUnder(tmp.path()), before);
            return;
        }
        QCOMPARE(c.strTarget, tmp.filePath("in/g"));
        QCOMPARE(readImages, QStringList({c.strTarget + "/a.jpg", c.strTarget + "/sub/b.png"}));
        QVERIFY(QFileInfo::exists(c.strTarget + "/notes.txt"));
    }

    // A reader that can make no group of the result gives the conversion up
    // and removes the new archive.
    void refusedReadRemovesTarget()
    {
        QTemporaryDir tmp;
        const QString folder = BinFixture::makeFolder(tmp.path(), "g", {{"a.jpg", "A"}});
        GroupConversion c;
        c.strSource = folder;
        c.bToZip = true;
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return false; });
        QVERIFY(!c.bDone);
        QVERIFY(!QFileInfo::exists(tmp.filePath("g.zip")));
        QVERIFY(QFileInfo::exists(folder + "/a.jpg"));
    }

    // A file larger than any member read into memory is packed and checked
    // without being held whole.
    void packsFileAboveMemberBound()
    {
        constexpr qint64 kBig = qint64(300) << 20;
        QTemporaryDir tmp;
        const QString folder = BinFixture::makeFolder(tmp.path(), "g", {{"a.jpg", "A"}});
        QFile big(folder + "/zeros.bin");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kBig)); // sparse
        big.close();

        GroupConversion c;
        c.strSource = folder;
        c.bToZip = true;
        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
        QVERIFY(c.bDone);
        QCOMPARE(c.strTarget, tmp.filePath("g.zip"));
        QVERIFY(QFileInfo::exists(c.strTarget));
        QVERIFY2(peakMemory() - before < kBig / 2, qPrintable(QString::number(peakMemory() - before)));
        QVERIFY(sameFiles(c.strTarget, folder));
        QVERIFY(QFileInfo::exists(folder + "/zeros.bin")); // the source stays
    }
};

QTEST_GUILESS_MAIN(TestGroupConversion)
#include "test_groupconversion.moc"
