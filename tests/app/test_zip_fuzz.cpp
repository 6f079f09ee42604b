// Random mutations of small valid archives: listing and unpacking must end
// (no crash, no hang), list only entries whose bytes match their stated size,
// stay within the limits, and write nothing but plain files and folders inside
// the output folder.
#include "app/AuxZip.h"
#include "support/Mutation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

// Writes the archive to dir and returns its bytes, or an empty array when a step fails, which the
// caller checks for.
QByteArray validArchive(const QString &dir)
{
    const QString path = dir + "/valid.zip";
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    // The entries mix compression levels 0, 1, 6 and 9, a folder entry and nested paths. Their
    // contents come to 5 + 0 + 304 + 26 + 64 = 399 bytes, far below the limits the test sets.
    const struct {
        const char *name;
        QByteArray data;
        int level;
    } entries[] = {{"a.jpg", "alpha", 0},
                   {"sub/", "", 0},
                   {"sub/b.png", QByteArray(300, 'b') + "tail", 6},
                   {"sub/deeper/c.txt", "0123456789abcdef0123456789", 9},
                   {"d.jpg", QByteArray(64, '\0'), 1}};
    for (const auto &e : entries) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(e.name), nullptr, 0, Z_DEFLATED, e.level))
            return {};
        f.write(e.data);
        f.close();
    }
    // Closing writes the central directory, so the file must not be read before this.
    zip.close();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is below root that is not a plain file or folder, or climbs out.
QString badEntryBelow(const QString &root)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The link test is needed on its own: isFile() and isDir() follow a link and would accept
        // one that points to a plain file.
        if (info.isSymLink() || !(info.isFile() || info.isDir()))
            return info.filePath();
        if (!QDir::cleanPath(info.absoluteFilePath()).startsWith(root + "/"))
            return info.filePath();
    }
    return QString();
}

} // namespace

class TestZipFuzz : public QObject
{
    Q_OBJECT

private slots:
    void mutatedArchives()
    {
        QTemporaryDir tmp;
        const QByteArray good = validArchive(tmp.path());
        QVERIFY(!good.isEmpty());
        ZipLimits limits;
        limits.maxEntryBytes = 4096;
        limits.maxTotalBytes = 8192;
        // A fixed seed gives the same sequence of numbers in every run.
        QRandomGenerator rng(4217);
        const QString zipPath = tmp.path() + "/m.zip";
        const int iterations = Mutation::iterations(400);
        int listedSome = 0;
        for (int i = 0; i < iterations; ++i) {
            // Case 0 is the unchanged archive, which must list all five entries and unpack.
            const QByteArray bytes = i == 0 ? good : Mutation::mutated(good, rng);
            QFile f(zipPath);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            const QString where = QStringLiteral("case %1").arg(i);

            QList<ZipEntry> list;
            // A damaged archive must still return true here; the damage may show in a shorter or
            // empty list.
            QVERIFY2(zipEntryList(zipPath, &list, false, true, limits), qPrintable(where));
            qint64 total = 0;
            for (const ZipEntry &e : list) {
                QVERIFY2(qint64(e.uSize) == e.baData.size(), qPrintable(where));
                total += e.baData.size();
            }
            QVERIFY2(total <= limits.maxTotalBytes, qPrintable(where));
            if (i == 0)
                QCOMPARE(list.size(), 5);
            listedSome += list.isEmpty() ? 0 : 1;

            const QString out = tmp.path() + QStringLiteral("/out%1").arg(i);
            QVERIFY(QDir().mkdir(out));
            QString folder = out;
            QStringList written;
            // The result is checked for case 0 alone: a damaged archive may be refused or
            // unpacked, but what lies on disk afterwards must pass the checks below.
            const bool ok = extractZip(zipPath, &folder, false, &written, limits);
            if (i == 0)
                QVERIFY(ok);
            QCOMPARE(folder, out);
            const QString bad = badEntryBelow(out);
            QVERIFY2(bad.isEmpty(), qPrintable(where + ": " + bad));
            qint64 writtenBytes = 0;
            for (const QString &w : written) {
                QVERIFY2(QDir::cleanPath(w).startsWith(out + "/"), qPrintable(where + ": " + w));
                writtenBytes += QFileInfo(w).size();
            }
            QVERIFY2(writtenBytes <= limits.maxTotalBytes, qPrintable(where));
            // Each case cleans up its folder, so the last listing can name the two archives
            // exactly.
            QDir(out).removeRecursively();
        }
        // Nothing was written beside the output folders.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"m.zip", "valid.zip"}));
        // Guards against a test that proves nothing because nearly every mutation lists as empty.
        // With 400 iterations at least 41 cases must list something.
        QVERIFY(listedSome > iterations / 10);
    }
};

QTEST_GUILESS_MAIN(TestZipFuzz)
#include "test_zip_fuzz.moc"
