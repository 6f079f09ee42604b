// What the searches of every mode make of entries that are no plain picture
// files: links to a FIFO and to a device are never opened (a FIFO without a
// writer blocks open() for ever, /dev/zero never ends) and give no item; a
// name that is not valid UTF-8 cannot be kept in a path, so it is passed
// over and reported on the error stream.
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "bin/DataBinDirFull.h"
#include "bin/DataBinDirPlain.h"
#include "bin/DataBinFile.h"
#include "bin/DataBinGroup.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirFullReNode.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinGroup.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorSearch.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/FolderWalk.h"
#include "pipeline/PassedOver.h"
#include "pipeline/SearchMaster.h"
#include "support/DeepFolder.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"
#include "support/StderrCapture.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

enum Kind { BF, BDP, BDF, BG, CF, CDP, CDF, ODF, OG, ODP };

// A search of the kind with its collection.
struct Search
{
    std::unique_ptr<Data> data;
    std::unique_ptr<PipelineMaster> master;
};

// A local-feature collection with the FAST detector.
template <class D>
std::unique_ptr<Data> withFast(std::unique_ptr<D> d)
{
    auto *config = new ImgFeatureOpenCV();
    config->selectDetector(2);
    d->setImgFeature(config);
    return d;
}

Search searchOf(int kind, const QString &root)
{
    Search s;
    const QStringList targets{root};
    switch (kind) {
    case BF: s.data = std::make_unique<DataBinFile>(); break;
    case BDP: s.data = std::make_unique<DataBinDirPlain>(); break;
    case BDF: s.data = std::make_unique<DataBinDirFull>(); break;
    case BG: s.data = std::make_unique<DataBinGroup>(); break;
    case CF: s.data = std::make_unique<DataColorFile>(); break;
    case CDP: s.data = std::make_unique<DataColorDirPlain>(); break;
    case CDF: s.data = std::make_unique<DataColorDirFull>(); break;
    case ODF: s.data = withFast(std::make_unique<DataOpenCVDirFull>()); break;
    case ODP: s.data = withFast(std::make_unique<DataOpenCVDirPlain>()); break;
    default: s.data = withFast(std::make_unique<DataOpenCVGroup>()); break;
    }
    Data *d = s.data.get();
    switch (kind) {
    case BF: s.master = std::make_unique<ThreadBinFile>(d, targets, false); break;
    case BDP: s.master = std::make_unique<ThreadBinDirPlain>(d, targets, false); break;
    case BDF: s.master = std::make_unique<ThreadBinDirFull>(d, targets, false); break;
    case BG: s.master = std::make_unique<ThreadBinGroup>(d, targets, false); break;
    case CF: s.master = std::make_unique<ThreadColorFile>(d, targets, false); break;
    case CDP: s.master = std::make_unique<ThreadColorDirPlain>(d, targets, false); break;
    case CDF: s.master = std::make_unique<ThreadColorDirFull>(d, targets, false); break;
    case ODF: s.master = std::make_unique<ThreadOpenCVDirFull>(d, targets, false); break;
    case ODP: s.master = std::make_unique<ThreadOpenCVDirPlain>(d, targets, false); break;
    default: s.master = std::make_unique<ThreadOpenCVGroup>(d, targets, false); break;
    }
    return s;
}

void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("files"); // items are files, else folders
    QTest::newRow("BF") << int(BF) << true;
    QTest::newRow("BDP") << int(BDP) << false;
    QTest::newRow("BDF") << int(BDF) << false;
    QTest::newRow("BG") << int(BG) << false;
    QTest::newRow("CF") << int(CF) << true;
    QTest::newRow("CDP") << int(CDP) << false;
    QTest::newRow("CDF") << int(CDF) << false;
}

bool writePicture(const QString &path)
{
    QImage img(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 10, y * 15, 128));
    return img.save(path, "PNG");
}

QByteArray enc(const QString &path)
{
    return QFile::encodeName(path);
}

using TestFiles::writeRaw;

// f1 and f2 hold one copy of a picture a.png each.
bool writeTwoCopies(const QString &root)
{
    return QDir().mkpath(root + "/f1") && QDir().mkpath(root + "/f2") && writePicture(root + "/f1/a.png")
           && QFile::copy(root + "/f1/a.png", root + "/f2/a.png");
}

// The pair of those copies: the files, or their folders.
QString copiesPair(const QString &root, bool files)
{
    return files ? root + "/f1/a.png|" + root + "/f2/a.png" : root + "/f1|" + root + "/f2";
}

// d2 and d3 hold one picture x.png each; d3 also the same bytes under bad,
// a name that is not UTF-8.
bool makeCopiesBesideUnnamed(const QString &root, const QByteArray &bad)
{
    if (!QDir().mkpath(root + "/d2") || !QDir().mkpath(root + "/d3") || !writePicture(root + "/d2/x.png")
        || !QFile::copy(root + "/d2/x.png", root + "/d3/x.png"))
        return false;
    QFile picture(root + "/d2/x.png");
    return picture.open(QIODevice::ReadOnly) && writeRaw(bad, picture.readAll());
}

// Pictures with keypoints for the local-feature kinds, distinct by seed.
QByteArray pictureBytes(quint32 seed)
{
    return ImageFamilies::encodedPicture(seed, 160, 120, "PNG");
}

// Layouts of two items that share the pictures a.png and b.png, where the
// first also covers pictures the search passes over.
enum Layout {
    UnnamedSub, // P/s\xfe/{w,z}.png: a sub-folder whose name is not UTF-8
    LongSub,    // P/<folders>/z.png: a sub-folder whose path is too long
    ZipNames,   // one.zip/../x.png, two.zip//abs.png: names leaving the archive
    ZipSize,    // {one,two}.zip/huge.png: members stating more than 256 MiB
    BesideReal, // P/\xff.png, Q/\xfe.png beside a real \uFFFD.png each
    ZipBroken,  // {one,two}.zip/c.png, other pictures, deflate streams broken
    ZipShort,   // {one,two}.zip/c.png, other pictures, stating 1000 bytes more
    ZipLossy    // one.zip/{\xff,\xfe}.png, two.zip/{\xfd,\xfc}.png: names not UTF-8, alike as U+FFFD
};

// Breaks the compressed bytes of the archive's member name in their
// middle: the stream no longer inflates to what its size and CRC say.
bool breakMember(const QString &archive, const QByteArray &name)
{
    QFile f(archive);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    const QByteArray signature("PK\x03\x04", 4);
    auto u16 = [&](qsizetype i) { return qsizetype(uchar(bytes.at(i))) | qsizetype(uchar(bytes.at(i + 1))) << 8; };
    for (qsizetype at = bytes.indexOf(signature); at >= 0 && at + 30 <= bytes.size();
         at = bytes.indexOf(signature, at + 4)) {
        const qsizetype nameLength = u16(at + 26);
        if (bytes.mid(at + 30, nameLength) != name)
            continue;
        const qsizetype data = at + 30 + nameLength + u16(at + 28);
        const qsizetype size = u16(at + 18) | u16(at + 20) << 16;
        if (size < 16 || data + size > bytes.size())
            return false;
        for (qsizetype i = data + size / 2; i < data + size / 2 + 8; ++i)
            bytes[i] = char(~bytes.at(i));
        return f.seek(0) && f.write(bytes) == bytes.size();
    }
    return false;
}

// A hang must fail the test, not hold up the whole suite.
constexpr int kSearchMs = 30000;

} // namespace

class TestSearchEntries : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString fifo;

    // Opens and closes the FIFO's write end: an open() blocked on the read
    // end returns, so a search that hangs there can end.
    void releaseFifo() const
    {
        const int fd = ::open(enc(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    // Runs the search to its end within kSearchMs.
    bool runToEnd(PipelineMaster &m)
    {
        m.setConfig(PipelineConfig::fromSettings());
        m.start();
        if (m.wait(kSearchMs))
            return true;
        releaseFifo();
        m.slotStop();
        m.wait(5000);
        return false;
    }

    // Runs the search with the log on: the lines it logged and those it
    // wrote to the error stream.
    bool runLogged(PipelineMaster &m, const QString &name, QStringList *log, QStringList *err)
    {
        const QString logPath = tmp.filePath(name + "-log-" + QTest::currentDataTag() + ".txt");
        IniMng::instance()->setBool(B_LOG, true);
        LogMng::create(logPath);
        const auto closeLog = qScopeGuard([] { LogMng::destroy(); });
        StderrCapture capture;
        const bool ended = runToEnd(m);
        *err = capture.lines();
        LogMng::destroy();
        *log = TestFiles::readLines(logPath);
        return ended;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        fifo = tmp.filePath("pipe");
        QCOMPARE(::mkfifo(enc(fifo).constData(), 0600), 0);
    }
    void init() { IniMng::instance()->setDefaults(); }
    void cleanupTestCase() { IniMng::destroy(); }

    // Two folders hold a copy of one picture each; beside the first lie a
    // link to a FIFO, a link to /dev/zero and a FIFO, all with picture
    // names. Every mode finds the one pair of the copies and nothing else.
    void linksToSpecialFilesAreNoItems_data() { addKinds(); }
    void linksToSpecialFilesAreNoItems()
    {
        QFETCH(int, kind);
        QFETCH(bool, files);
        const QString root = tmp.filePath(QStringLiteral("special/") + QTest::currentDataTag());
        QVERIFY(writeTwoCopies(root));
        QCOMPARE(::symlink(enc(fifo).constData(), enc(root + "/f1/fifo.png").constData()), 0);
        QCOMPARE(::symlink("/dev/zero", enc(root + "/f1/zero.jpg").constData()), 0);
        QCOMPARE(::mkfifo(enc(root + "/f1/own.png").constData(), 0600), 0);

        Search s = searchOf(kind, root);
        QVERIFY2(runToEnd(*s.master), "the search did not end");
        QVERIFY(s.master->completed());
        QCOMPARE(s.data->nodeCount(SetAll), 2);
        QCOMPARE(pairPaths(*s.data, false), QSet<QString>{copiesPair(root, files)});
    }

    // A file and a folder whose names hold the byte 0xff (not UTF-8): the
    // search passes over both, pairs what it can name, logs each, and says
    // on the error stream how many entries it left out and which.
    void namesNotUtf8AreReported_data() { addKinds(); }
    void namesNotUtf8AreReported()
    {
        QFETCH(int, kind);
        QFETCH(bool, files);
        const QString root = tmp.filePath(QStringLiteral("names/") + QTest::currentDataTag());
        QVERIFY(writeTwoCopies(root));
        QFile picture(root + "/f1/a.png");
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();
        const QByteArray badFile = enc(root) + "/f1/b\xff.png";
        const QByteArray badFolder = enc(root) + "/g\xff";
        QCOMPARE(::mkdir(badFolder.constData(), 0700), 0);
        // QTemporaryDir cannot name them either.
        const auto removeBad = qScopeGuard([&] {
            ::unlink(badFile.constData());
            ::unlink((badFolder + "/a.png").constData());
            ::rmdir(badFolder.constData());
        });
        QVERIFY(writeRaw(badFile, bytes));
        QVERIFY(writeRaw(badFolder + "/a.png", bytes));

        Search s = searchOf(kind, root);
        QStringList log, lines;
        QVERIFY2(runLogged(*s.master, QStringLiteral("names"), &log, &lines), "the search did not end");
        QCOMPARE(log,
                 (QStringList{"WARNING  Skipped, name not valid UTF-8: " + root + "/f1/b\\xff.png",
                              "WARNING  Skipped, name not valid UTF-8: " + root + "/g\\xff"}));
        QVERIFY(s.master->completed());
        QCOMPARE(s.data->nodeCount(SetAll), 2);
        QCOMPARE(pairPaths(*s.data, false), QSet<QString>{copiesPair(root, files)});
        const QString expected = QStringLiteral("Skipped 2 entries whose names are not valid UTF-8: %1/f1/b\\xff.png, "
                                                "%1/g\\xff")
                                     .arg(root);
        QCOMPARE(lines, QStringList{expected});
    }

    // d2 and d3 hold the same picture x.png; d3 also holds a picture whose
    // name is not UTF-8. That file still counts in d3, as one that cannot
    // be read: the folders are never exact copies, and the file is no item
    // of its own. The search tells how many entries it passed over.
    void passedOverFileCountsInItsFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text"); // of the one pair
        QTest::newRow("BF") << int(BF) << QByteArray();
        QTest::newRow("BDP") << int(BDP) << QByteArray("0:1..100");
        QTest::newRow("BDF") << int(BDF) << QByteArray("0:1..100");
        QTest::newRow("BG") << int(BG) << QByteArray("0:1..100");
        QTest::newRow("CF") << int(CF) << QByteArray();
        QTest::newRow("CDP") << int(CDP) << QByteArray("1.00/0.50");
        QTest::newRow("CDF") << int(CDF) << QByteArray("1.00/0.50");
    }
    void passedOverFileCountsInItsFolder()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        const bool files = text.isEmpty();
        const QString root = tmp.filePath(QStringLiteral("inexact/") + QTest::currentDataTag());
        const QByteArray bad = enc(root) + "/d3/y\xfe.png";
        const auto removeBad = qScopeGuard([&] { ::unlink(bad.constData()); });
        QVERIFY(makeCopiesBesideUnnamed(root, bad));

        Search s = searchOf(kind, root);
        StderrCapture err;
        QVERIFY2(runToEnd(*s.master), "the search did not end");
        QVERIFY(s.master->completed());
        QCOMPARE(static_cast<SearchMaster &>(*s.master).passedOver(), 1);
        QCOMPARE(s.data->nodeCount(SetAll), 2);
        const QString pair = files ? root + "/d2/x.png|" + root + "/d3/x.png" : root + "/d2|" + root + "/d3";
        const QMap<QString, QByteArray> texts = pairTexts(*s.data, false);
        QCOMPARE(texts.keys(), QStringList{pair});
        if (!files) {
            QCOMPARE(texts.value(pair), text);
            Node *d3 = s.data->nodeByPath(root + "/d3");
            QVERIFY(d3);
            QCOMPARE(d3->fileNames(), (QStringList{"x.png", AuxFile::standInName("y\xfe.png")}));
        }
    }

    // A recheck that reads the folders again keeps counting that file.
    void recheckKeepsCountingPassedOverFile()
    {
        const QString root = tmp.filePath(QStringLiteral("inexact-recheck"));
        const QByteArray bad = enc(root) + "/d3/y\xfe.png";
        const auto removeBad = qScopeGuard([&] { ::unlink(bad.constData()); });
        QVERIFY(makeCopiesBesideUnnamed(root, bad));
        IniMng::instance()->setBool(B_RENODE_REPAIR, true);
        Search s = searchOf(BDF, root);
        StderrCapture err;
        QVERIFY(runToEnd(*s.master));
        ThreadBinDirFullReNode recheck(s.data.get(), {}, 0);
        QVERIFY(runToEnd(recheck));
        QVERIFY(recheck.completed());
        QCOMPARE(pairTexts(*s.data, true), (QMap<QString, QByteArray>{{"d2|d3", "0:1..100"}}));
    }

    // Pictures that an item covers but the search passes over (below a
    // sub-folder whose name is not UTF-8 or whose path is too long, a name
    // not UTF-8 whose stand-in decodes to the name of a real picture beside
    // it, archive members left out for their names or sizes, or not read to
    // their end) count in that item as pictures without a match, in every
    // family: P (or one.zip) is never an exact copy of Q (two.zip), though
    // the pictures read are the same. The search counts each entry it passed
    // over (a damaged member only goes into the log).
    void passedOverPicturesCountInTheirItems_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("passedOver");
        // The sub-folder and its two pictures.
        QTest::newRow("unnamed sub-folder BDP") << int(UnnamedSub) << int(BDP) << QByteArray("0:1..100") << 3;
        QTest::newRow("unnamed sub-folder BDF") << int(UnnamedSub) << int(BDF) << QByteArray("0:1..100") << 3;
        QTest::newRow("unnamed sub-folder BG") << int(UnnamedSub) << int(BG) << QByteArray("0:1..100") << 3;
        QTest::newRow("unnamed sub-folder CDP") << int(UnnamedSub) << int(CDP) << QByteArray("1.00/0.50") << 3;
        QTest::newRow("unnamed sub-folder CDF") << int(UnnamedSub) << int(CDF) << QByteArray("1.00/0.50") << 3;
        QTest::newRow("unnamed sub-folder ODF") << int(UnnamedSub) << int(ODF) << QByteArray("1.00/0.50") << 3;
        QTest::newRow("unnamed sub-folder OG") << int(UnnamedSub) << int(OG) << QByteArray("1.00/1.00/0.50") << 3;
        // The first folder too long and its picture.
        QTest::newRow("long sub-folder BDF") << int(LongSub) << int(BDF) << QByteArray("0:1..100") << 2;
        QTest::newRow("long sub-folder BG") << int(LongSub) << int(BG) << QByteArray("0:1..100") << 2;
        QTest::newRow("long sub-folder CDF") << int(LongSub) << int(CDF) << QByteArray("1.00/0.67") << 2;
        QTest::newRow("long sub-folder ODF") << int(LongSub) << int(ODF) << QByteArray("1.00/0.67") << 2;
        QTest::newRow("long sub-folder OG") << int(LongSub) << int(OG) << QByteArray("1.00/1.00/0.67") << 2;
        // One member of each archive.
        QTest::newRow("member names BG") << int(ZipNames) << int(BG) << QByteArray("0:0..50") << 2;
        QTest::newRow("member names OG") << int(ZipNames) << int(OG) << QByteArray("0.50/0.50/0.50") << 2;
        QTest::newRow("member sizes BG") << int(ZipSize) << int(BG) << QByteArray("0:0..50") << 2;
        QTest::newRow("member sizes OG") << int(ZipSize) << int(OG) << QByteArray("0.50/0.50/0.50") << 2;
        // One stand-in in each folder, beside a real picture its name decodes to.
        const QList<QPair<const char *, int>> beside{{"BDP", BDP}, {"BDF", BDF}, {"BG", BG}, {"CDP", CDP},
                                                     {"CDF", CDF}, {"ODP", ODP}, {"ODF", ODF}, {"OG", OG}};
        for (const auto &k : beside) {
            const bool bytes = k.second == BDP || k.second == BDF || k.second == BG;
            QTest::addRow("beside a real name %s", k.first)
                << int(BesideReal) << k.second
                << QByteArray(bytes ? "0:0..75" : k.second == OG ? "0.75/0.75/0.75" : "0.75/0.75") << 2;
        }
        // Two members of each archive whose names decode alike: each counts.
        QTest::newRow("member names not UTF-8 BG") << int(ZipLossy) << int(BG) << QByteArray("0:0..33") << 4;
        QTest::newRow("member names not UTF-8 OG") << int(ZipLossy) << int(OG) << QByteArray("0.33/0.33/0.33") << 4;
        // A member of each archive not read to its end.
        QTest::newRow("broken member BG") << int(ZipBroken) << int(BG) << QByteArray("0:0..66") << 0;
        QTest::newRow("broken member OG") << int(ZipBroken) << int(OG) << QByteArray("0.67/0.67/0.67") << 0;
        QTest::newRow("short member BG") << int(ZipShort) << int(BG) << QByteArray("0:0..66") << 0;
        QTest::newRow("short member OG") << int(ZipShort) << int(OG) << QByteArray("0.67/0.67/0.67") << 0;
    }
    void passedOverPicturesCountInTheirItems()
    {
        QFETCH(int, layout);
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        QFETCH(int, passedOver);
        const QString root = tmp.filePath(QStringLiteral("covered/") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(root));
        const QByteArray a = pictureBytes(11);
        const QByteArray b = pictureBytes(12);
        QByteArray bad;
        QList<QByteArray> badFiles;
        DeepFolder deep;
        const auto removeBad = qScopeGuard([&] {
            for (const QByteArray &file : std::as_const(badFiles))
                ::unlink(file.constData());
            if (bad.isEmpty())
                return;
            ::unlink((bad + "/w.png").constData());
            ::unlink((bad + "/z.png").constData());
            ::rmdir(bad.constData());
        });
        QString pair = "P|Q";
        if (layout == UnnamedSub || layout == LongSub || layout == BesideReal) {
            for (const QString &item : {root + "/P", root + "/Q"}) {
                QVERIFY(QDir().mkpath(item));
                QVERIFY(TestFiles::writeFile(item + "/a.png", a) && TestFiles::writeFile(item + "/b.png", b));
            }
            if (layout == UnnamedSub) {
                bad = enc(root) + "/P/s\xfe";
                QCOMPARE(::mkdir(bad.constData(), 0700), 0);
                QVERIFY(writeRaw(bad + "/w.png", pictureBytes(13)) && writeRaw(bad + "/z.png", pictureBytes(14)));
            } else if (layout == LongSub) {
                QVERIFY(deep.make(root + "/P", "z.png", pictureBytes(13)));
            } else {
                const QString real = QString(QChar::ReplacementCharacter) + ".png";
                badFiles = {enc(root) + "/P/\xff.png", enc(root) + "/Q/\xfe.png"};
                for (int i = 0; i < 2; ++i) {
                    QVERIFY(TestFiles::writeFile(root + (i ? "/Q/" : "/P/") + real, pictureBytes(15)));
                    QVERIFY(writeRaw(badFiles.at(i), pictureBytes(16 + i)));
                }
            }
        } else if (layout == ZipBroken || layout == ZipShort) {
            pair = "one.zip|two.zip";
            for (const QString &zip : {QStringLiteral("one.zip"), QStringLiteral("two.zip")}) {
                const QByteArray c = pictureBytes(zip == "one.zip" ? 13 : 14);
                const ZipWriter::Entry last = layout == ZipShort ? ZipWriter::lying("c.png", c, quint64(c.size()) + 1000)
                                                                 : ZipWriter::Entry{"c.png", c};
                QVERIFY(ZipWriter::makeZip(root + "/" + zip, {{"a.png", a}, {"b.png", b}, last}));
                if (layout == ZipBroken)
                    QVERIFY(breakMember(root + "/" + zip, "c.png"));
            }
        } else if (layout == ZipLossy) {
            pair = "one.zip|two.zip";
            QVERIFY(ZipWriter::makeZip(root + "/one.zip", {{"a.png", a}, ZipWriter::rawNamed("\xff.png", pictureBytes(13)),
                                                           ZipWriter::rawNamed("\xfe.png", pictureBytes(14))}));
            QVERIFY(ZipWriter::makeZip(root + "/two.zip", {{"a.png", a}, ZipWriter::rawNamed("\xfd.png", pictureBytes(15)),
                                                           ZipWriter::rawNamed("\xfc.png", pictureBytes(16))}));
        } else {
            pair = "one.zip|two.zip";
            const bool names = layout == ZipNames;
            QVERIFY(ZipWriter::makeZip(root + "/one.zip",
                                       {{"a.png", a},
                                        names ? ZipWriter::Entry{"../x.png", pictureBytes(13)}
                                              : ZipWriter::lying("huge.png", pictureBytes(13), quint64(300) << 20)}));
            QVERIFY(ZipWriter::makeZip(root + "/two.zip",
                                       {{"a.png", a},
                                        names ? ZipWriter::Entry{"/abs.png", pictureBytes(14)}
                                              : ZipWriter::lying("huge.png", pictureBytes(14), quint64(300) << 20)}));
        }

        // The histogram pairs are kept whatever their scores.
        IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.1);
        Search s = searchOf(kind, root);
        StderrCapture err;
        QVERIFY2(runToEnd(*s.master), "the search did not end");
        QVERIFY(s.master->completed());
        QCOMPARE(pairTexts(*s.data, true), (QMap<QString, QByteArray>{{pair, text}}));
        QCOMPARE(static_cast<SearchMaster &>(*s.master).passedOver(), passedOver);
    }

    // A folder deeper than a path can be long, beside two folders of one
    // picture each: the search pairs those two and reports the folder it
    // could not open, as it reports names that are not UTF-8.
    void tooLongPathsAreReported_data() { addKinds(); }
    void tooLongPathsAreReported()
    {
        QFETCH(int, kind);
        QFETCH(bool, files);
        const QString root = tmp.filePath(QStringLiteral("deep/") + QTest::currentDataTag());
        QVERIFY(writeTwoCopies(root));
        DeepFolder deep;
        QVERIFY(deep.make(root, "z.png", TestFiles::readFile(root + "/f1/a.png")));

        Search s = searchOf(kind, root);
        QStringList log, lines;
        QVERIFY2(runLogged(*s.master, QStringLiteral("deep"), &log, &lines), "the search did not end");
        QVERIFY(s.master->completed());
        QCOMPARE(static_cast<SearchMaster &>(*s.master).passedOver(), 1);
        QCOMPARE(pairPaths(*s.data, false), QSet<QString>{copiesPair(root, files)});
        const QString folder = QFile::decodeName(deep.lastFolder());
        QCOMPARE(log, QStringList{"WARNING  Skipped, path too long: " + folder});
        QCOMPARE(lines, QStringList{"Skipped 1 entry whose path is too long: " + folder});
    }

    // The limit counts the closing NUL: a path of 4095 bytes opens, one of
    // 4096 does not. A file or a folder (holding a picture) whose path is
    // 4095 bytes long is listed; at 4096 bytes it is passed over and the
    // picture stands in, listed and passed over as well.
    void pathLengthLimit_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("length");
        QTest::newRow("file of 4095 bytes") << false << PATH_MAX - 1;
        QTest::newRow("file of 4096 bytes") << false << PATH_MAX;
        QTest::newRow("folder of 4095 bytes") << true << PATH_MAX - 1;
        QTest::newRow("folder of 4096 bytes") << true << PATH_MAX;
    }
    void pathLengthLimit()
    {
        QFETCH(bool, folder);
        QFETCH(int, length);
        QByteArray parent = enc(tmp.filePath(QStringLiteral("limit-%1-%2").arg(folder).arg(length)));
        while (length - parent.size() - 1 > 250)
            parent += '/' + QByteArray(200, 'd');
        const qsizetype n = length - parent.size() - 1;
        const QByteArray name = folder ? QByteArray(n, 'g') : QByteArray(n - 4, 'f') + ".png";
        const QByteArray path = parent + '/' + name;
        QCOMPARE(path.size(), qsizetype(length));
        QVERIFY(QDir().mkpath(QFile::decodeName(parent)));
        // Made and removed by descriptors: the path itself may not open.
        const int parentFd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(parentFd >= 0);
        int fileDirFd = parentFd;
        const auto remove = qScopeGuard([&] {
            if (folder) {
                ::unlinkat(fileDirFd, "p.png", 0);
                if (fileDirFd >= 0 && fileDirFd != parentFd)
                    ::close(fileDirFd);
                ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR);
            } else {
                ::unlinkat(parentFd, name.constData(), 0);
            }
            ::close(parentFd);
        });
        if (folder) {
            QCOMPARE(::mkdirat(parentFd, name.constData(), 0700), 0);
            fileDirFd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(fileDirFd >= 0);
        }
        const int file = ::openat(fileDirFd, folder ? "p.png" : name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  0600);
        QVERIFY(file >= 0);
        const QByteArray picture = pictureBytes(21);
        const bool written = ::write(file, picture.constData(), size_t(picture.size())) == picture.size();
        QVERIFY(::close(file) == 0 && written);

        const bool fits = length < PATH_MAX;
        const QString at = QFile::decodeName(parent);
        const QStringList own{QFile::decodeName(name)};
        const FolderFiles::Listing listing = FolderFiles::list(at);
        const QList<QByteArray> none;
        if (!folder) {
            QCOMPARE(listing.files, fits ? own : QStringList());
            QCOMPARE(listing.standIns, fits ? QStringList() : own);
            QCOMPARE(listing.passedOver.paths[PassedOver::TooLong], fits ? none : QList<QByteArray>{path});
            return;
        }
        QCOMPARE(listing.folders, fits ? own : QStringList());
        QCOMPARE(listing.closedFolders, fits ? none : QList<QByteArray>{name});
        PassedOver passed;
        QCOMPARE(FolderFiles::filesBelow(at, listing, true, &passed), QStringList{QFile::decodeName(path) + "/p.png"});
        passed.normalize();
        const QList<QByteArray> tooLong = fits ? QList<QByteArray>{path + "/p.png"}
                                               : QList<QByteArray>{path, path + "/p.png"};
        QCOMPARE(passed.paths[PassedOver::TooLong], tooLong);
        QCOMPARE(passed.count(), int(tooLong.size()));
    }

    // Below a sub-folder that no path names, and below one inside it, the
    // pictures are listed by stand-ins named by standInName at every level:
    // beside real folders with the names the broken bytes decode to, no
    // stand-in names one of their files.
    void standInsBelowUnnamedFolders()
    {
        const QString root = tmp.filePath(QStringLiteral("unnamedtree"));
        const QByteArray top("s\xfe");
        const QByteArray inner("t\xfd");
        const QByteArray rawTop = enc(root) + '/' + top;
        QVERIFY(QDir().mkpath(root));
        QCOMPARE(::mkdir(rawTop.constData(), 0700), 0);
        QCOMPARE(::mkdir((rawTop + '/' + inner).constData(), 0700), 0);
        QVERIFY(writeRaw(rawTop + "/w.png", pictureBytes(31)));
        QVERIFY(writeRaw(rawTop + '/' + inner + "/z.png", pictureBytes(32)));
        const QString decoded = root + '/' + QFile::decodeName(top);
        QVERIFY(TestFiles::writeFile(decoded + "/w.png", pictureBytes(33)));
        QVERIFY(TestFiles::writeFile(decoded + '/' + QFile::decodeName(inner) + "/z.png", pictureBytes(34)));

        const QString shown = root + '/' + AuxFile::standInName(top);
        const QStringList expected{decoded + "/w.png", decoded + '/' + QFile::decodeName(inner) + "/z.png",
                                   shown + "/w.png", shown + '/' + AuxFile::standInName(inner) + "/z.png"};
        const QStringList files = FolderFiles::filesBelow(root, true);
        QCOMPARE(QSet<QString>(files.cbegin(), files.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
        QCOMPARE(files.size(), expected.size());
        // The temporary folder's removal cannot name these.
        QCOMPARE(::unlink((rawTop + '/' + inner + "/z.png").constData()), 0);
        QCOMPARE(::rmdir((rawTop + '/' + inner).constData()), 0);
        QCOMPARE(::unlink((rawTop + "/w.png").constData()), 0);
        QCOMPARE(::rmdir(rawTop.constData()), 0);
    }

    // The summary names at most five entries, escaped, and says when there
    // are more.
    void unnamedSummary_data()
    {
        QTest::addColumn<QList<QByteArray>>("unnamed");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << QList<QByteArray>{} << QString();
        QTest::newRow("escaped") << QList<QByteArray>{"/a/\x01\\b\xc3("}
                                 << QStringLiteral("Skipped 1 entry whose name is not valid UTF-8: "
                                                   "/a/\\x01\\\\b\\xc3(");
        QTest::newRow("more than five")
            << QList<QByteArray>{"/1\xff", "/2\xff", "/3\xff", "/4\xff", "/5\xff", "/6\xff"}
            << QStringLiteral("Skipped 6 entries whose names are not valid UTF-8: "
                              "/1\\xff, /2\\xff, /3\\xff, /4\\xff, /5\\xff, ...");
    }
    void unnamedSummary()
    {
        QFETCH(QList<QByteArray>, unnamed);
        QFETCH(QString, summary);
        QCOMPARE(PassedOver::summary(PassedOver::Unnamed, unnamed), summary);
    }
};

QTEST_GUILESS_MAIN(TestSearchEntries)
#include "test_searchentries.moc"
