// Keypoint histograms of a group's sample: the picked images of a file list,
// a folder and zip entries, one histogram each in picked order (empty ones
// kept), the same whether read from a file or from an entry's bytes.
#include "ZipFixture.h"

#include "app/IniMng.h"
#include "app/LogMng.h"
#include "core/Sampling.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "core/SamplingOpenCV.h"
#include "features/ImgFeatureOpenCV.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// A picture with a few bright discs and triangles at places of its own.
QByteArray picture(int seed)
{
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(qRgb(30, 30, 30));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    for (int i = 0; i < 4; ++i) {
        const int x = 10 + (seed * 17 + i * 29) % 90, y = 10 + (seed * 11 + i * 23) % 60;
        if (i % 2)
            p.drawEllipse(QPoint(x, y), 6, 6);
        else
            p.drawPolygon(QPolygon{{x, y - 8}, {x + 9, y + 6}, {x - 7, y + 5}});
    }
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The histograms of one-picture archives, sampled on a thread each.
struct ArchiveRuns
{
    QList<QList<FeatureOpenCV>> out;
    std::vector<std::unique_ptr<QThread>> threads;

    void start(const QStringList &archives, const ImgFeatureOpenCV *config)
    {
        out = QList<QList<FeatureOpenCV>>(archives.size());
        for (int i = 0; i < archives.size(); ++i) {
            threads.emplace_back(QThread::create([this, i, archive = archives.at(i), config] {
                QList<ZipEntry> entries;
                zipEntryInfoList(archive, &entries, true, true);
                sampleZipMemberFeaturesOpenCV(archive, &entries, config, &out[i], FULL);
            }));
            threads.back()->start();
        }
    }
    // False when a run has not ended within a generous bound (a deadlock).
    bool wait()
    {
        bool ended = true;
        for (auto &t : threads)
            ended = t->wait(QDeadlineTimer(120000)) && ended;
        return ended;
    }
};
// What reached the program's message handler: the decoders' own lines
// that got through.
QStringList g_passedOn;
QtMessageHandler g_before = nullptr;

void countPassedOn(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_passedOn << text;
    if (g_before)
        g_before(type, context, text);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestSamplingOpenCV : public QObject
{
    Q_OBJECT

private slots:
    // In front of the test's own handler before any member is decoded.
    void initTestCase() { g_before = qInstallMessageHandler(countPassedOn); }
    void init() { IniMng::instance()->setDefaults(); }
    void cleanup() { IniMng::destroy(); }

    void samples_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("picked"); // indexes into the names below
        QTest::newRow("FRIST") << 1 << QList<int>{0};
        QTest::newRow("BOUND2 skips the text file") << 2 << QList<int>{0, 2, 4, 5};
        QTest::newRow("FULL, the broken one too") << 3 << QList<int>{0, 2, 3, 4, 5};
        QTest::newRow("none") << 0 << QList<int>{};
    }
    void samples()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, picked);
        const QStringList names{"a.png", "b.txt", "c.png", "d.png", "e.png", "sub/f.png"};
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QList<ZipEntry> entries;
        for (int i = 0; i < names.size(); ++i) {
            // d.png does not decode: its histogram is empty but still there.
            const QByteArray bytes = names.at(i) == "d.png" ? QByteArray("broken") : picture(i);
            QFile f(dir.filePath(names.at(i)));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
            ZipEntry e;
            e.strName = names.at(i);
            e.baData = bytes;
            entries.append(e);
        }
        ImgFeatureOpenCV config;
        QVERIFY(config.createDetector({"FAST", "20"}, {}));

        QList<FeatureOpenCV> expected;
        for (int i : picked) {
            FeatureOpenCV f;
            ImgFeatureOpenCV::getFeatureFromFile(dir.filePath(names.at(i)), config, &f);
            QCOMPARE(f.isEmpty(), names.at(i) == "d.png");
            expected.append(f);
        }
        QList<FeatureOpenCV> fromFolder{FeatureOpenCV()};
        sampleDirFileFeaturesOpenCV(dir.path(), names, &config, &fromFolder, type);
        QVERIFY(fromFolder == expected);
        QList<FeatureOpenCV> fromEntries{FeatureOpenCV()};
        sampleZipEntryFeaturesOpenCV(entries, &config, &fromEntries, type);
        QVERIFY(fromEntries == expected);
        if (expected.size() > 1)
            QVERIFY(!(expected.at(0) == expected.at(1))); // the pictures differ
    }

    // Members read to be decoded are held within one budget shared by every
    // thread that samples, not one member per worker: four workers, a
    // budget with room for one member and a half. The first member held
    // stays until another worker asks for room; a second member beside it
    // would go over the budget.
    void membersShareOneBudget()
    {
        QTemporaryDir dir;
        QStringList archives;
        QList<QByteArray> members;
        for (int i = 0; i < 4; ++i) {
            archives << dir.filePath(QString("g%1.zip").arg(i));
            members << picture(i);
            QVERIFY(writeZip(archives.last(), {{"a.png", members.last()}}));
        }
        qint64 largest = 0;
        for (const QByteArray &m : members)
            largest = qMax<qint64>(largest, m.size());
        MemoryBudget &budget = sampledMemberBudget();
        QCOMPARE(budget.limit(), kSampledMemberBudget);
        const auto restore = qScopeGuard([&budget] {
            budget.setHeldHook({});
            budget.setLimit(kSampledMemberBudget);
        });
        budget.setLimit(largest * 3 / 2);
        QMutex m;
        QList<qint64> held;
        budget.setHeldHook([&](qint64 now) {
            bool first;
            {
                QMutexLocker lock(&m);
                held.append(now);
                first = held.size() == 1;
            }
            const QDeadlineTimer deadline(20000);
            while (first && budget.waiting() == 0 && budget.held() <= now && !deadline.hasExpired())
                QThread::msleep(2);
        });
        ImgFeatureOpenCV config;
        QVERIFY(config.createDetector({"FAST", "20"}, {}));
        ArchiveRuns runs;
        runs.start(archives, &config);
        QVERIFY(runs.wait());
        QCOMPARE(held.size(), 4); // every member through the one budget
        for (qint64 h : std::as_const(held))
            QVERIFY2(h <= budget.limit(), qPrintable(QString::number(h)));
        for (int i = 0; i < 4; ++i) {
            FeatureOpenCV direct;
            ImgFeatureOpenCV::getFeatureFromBytes("a.png", members.at(i), config, &direct);
            QVERIFY(!direct.isEmpty());
            QCOMPARE(runs.out.at(i).size(), 1);
            QVERIFY(runs.out.at(i).first() == direct);
        }
        QCOMPARE(budget.held(), qint64(0));
    }

    // A member larger than the whole budget waits until nothing else is
    // held, then is read and fingerprinted alone.
    void memberLargerThanTheBudget()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("big.zip");
        const QByteArray member = picture(7);
        QVERIFY(writeZip(archive, {{"a.png", member}}));
        MemoryBudget &budget = sampledMemberBudget();
        const auto restore = qScopeGuard([&budget] { budget.setLimit(kSampledMemberBudget); });
        budget.setLimit(member.size() / 4);
        budget.acquire(10); // another worker's member
        ImgFeatureOpenCV config;
        QVERIFY(config.createDetector({"FAST", "20"}, {}));
        ArchiveRuns runs;
        runs.start({archive}, &config);
        QTRY_COMPARE_WITH_TIMEOUT(budget.waiting(), 1, 20000);
        QCOMPARE(budget.held(), qint64(10));
        budget.release(10);
        QVERIFY(runs.wait());
        FeatureOpenCV direct;
        ImgFeatureOpenCV::getFeatureFromBytes("a.png", member, config, &direct);
        QVERIFY(!direct.isEmpty());
        QCOMPARE(runs.out.first().size(), 1);
        QVERIFY(runs.out.first().first() == direct);
        QCOMPARE(budget.held(), qint64(0));
    }

    // A damaged picture member of an archive is told once, in one log line
    // naming it and its archive; the decoder's own lines do not reach the
    // error stream. A sound picture gives no line.
    void damagedMemberToldOnceInTheLog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        QImage image = QImage::fromData(picture(3));
        const QByteArray png = encoded(image, "PNG");
        QByteArray badChunk = png;
        badChunk[badChunk.indexOf("IDAT") + 12] = char(badChunk.at(badChunk.indexOf("IDAT") + 12) ^ 0x55);
        const QByteArray jpeg = encoded(image, "JPG");
        QTest::newRow("sound PNG") << "a.png" << png << false;
        QTest::newRow("PNG with a broken chunk") << "sub/b.png" << badChunk << true;
        QTest::newRow("JPEG cut short") << "c.jpg" << jpeg.left(jpeg.size() / 2) << true;
    }
    void damagedMemberToldOnceInTheLog()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const QString archive = dir.filePath("g.zip");
        QVERIFY(ZipWriter::makeZip(archive, {{name, bytes}}));
        const QString log = dir.filePath("kivo.log");
        LogMng::create(log);
        IniMng::instance()->setBool(B_LOG, true);
        QList<ZipEntry> entries;
        QVERIFY(zipGroupEntries(archive, &entries));
        QCOMPARE(entries.size(), 1);
        ImgFeatureOpenCV config;
        QVERIFY(config.createDetector({"FAST", "20"}, {}));
        g_passedOn.clear();
        QList<FeatureOpenCV> features;
        sampleZipMemberFeaturesOpenCV(archive, &entries, &config, &features, 3);
        LogMng::destroy();
        QCOMPARE(features.size(), 1);
        QCOMPARE(g_passedOn, QStringList());
        const QStringList told = TestFiles::readLines(log).filter("damaged picture");
        if (!damaged) {
            QCOMPARE(told, QStringList());
            return;
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("damaged picture: " + name + " in " + archive + ": "),
                 qPrintable(told.first()));
    }
};

QTEST_MAIN(TestSamplingOpenCV)
#include "test_sampling_opencv.moc"
