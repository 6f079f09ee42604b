// The check of a packed or unpacked group against its source: byte by byte,
// piece by piece, so that files of any size can be packed.
#include "bin/BinCollectionFixture.h"
#include "core/ZipFixture.h"
#include "views/GroupConversion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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
