// Keypoint fingerprint: working size, order, count limit, area budget, grid
// and orientation bins, smoothing, and the empty results, through a detector
// that returns chosen keypoints; then each real detector on a generated
// picture, and several threads fingerprinting at once.
#include "KeypointFixture.h"

#include "app/IniMng.h"
#include "app/LogMng.h"
#include "features/ImgFeatureOpenCV.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QVector3D>
#include <QtTest>

#include <thread>

using namespace KeypointFixture;

namespace {

using Hist = QMap<int, float>;
using Kps = std::vector<cv::KeyPoint>;

// Encodes in memory, so a test can hand the bytes to getFeatureFromBytes without a file. PNG is
// lossless, so decoding gives back the same pixels.
QByteArray png(const QImage &img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The content does not matter to the fake detector, which returns its chosen keypoints for any
// picture; the bytes only have to decode.
QByteArray plainPng(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(90, 90, 90));
    return png(img);
}

// An angle of -1 is OpenCV's mark for a keypoint without orientation. The tests expect it in
// orientation bin 0, so the key is then just the cell number.
cv::KeyPoint kp(float x, float y, float size, float angle = -1, float response = 1)
{
    return cv::KeyPoint(x, y, size, angle, response);
}

// The fingerprint of a 256 x 256 picture with the fake's keypoints.
Hist fingerprint(const Kps &keypoints, const QStringList &histogramList = {}, bool smooth3D = false)
{
    ImgFeatureOpenCV config;
    config.createDetector({}, histogramList);
    config.setDetector(fakeMaker(keypoints, std::make_shared<Seen>()), smooth3D);
    FeatureOpenCV out;
    ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("a.png"), plainPng(256, 256), config, &out);
    return out.mHist;
}

float sum(const Hist &h)
{
    float s = 0;
    for (float v : h)
        s += v;
    return s;
}

// 100 keypoints, one per cell of the default grid, in cell order, with
// falling responses.
Kps onePerCell(float size)
{
    Kps out;
    // i % 10 is the column and i / 10, divided as integers, the row, so keypoint i lies at 12 + 25
    // * column and falls into cell i. Responses fall from 100 to 1, so the strongest n keypoints
    // are cells 0 to n - 1.
    for (int i = 0; i < 100; ++i)
        out.push_back(kp(12.0f + float(i % 10) * 25, 12.0f + float(i / 10) * 25, size, -1, float(100 - i)));
    return out;
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Skipping empty parts drops the piece after the final line break, which would otherwise count
    // as a line.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestImgFeatureOpenCV : public QObject
{
    Q_OBJECT

private slots:
    void init() { IniMng::instance()->setDefaults(); }
    void cleanup()
    {
        // Runs after each test and row, also when a failed check has left the test early, so
        // neither an open log nor changed settings reach the next one.
        LogMng::destroy();
        IniMng::destroy();
    }

    void workingSize_data();
    void workingSize();
    void keyOfOneKeypoint_data();
    void keyOfOneKeypoint();
    void countLimitAndBudget_data();
    void countLimitAndBudget();
    void orderPicksTheStrongest_data();
    void orderPicksTheStrongest();
    void smoothing_data();
    void smoothing();
    void emptyResults_data();
    void emptyResults();
    void failuresAreLogged_data();
    void failuresAreLogged();
    void realDetectors_data();
    void realDetectors();
    void threadsGiveTheSingleThreadResult();
};

// An empty expected size means that the detector must not run at all. The width is cut down to a
// multiple of 4 when the picture is narrower than it: 250 becomes 248, and 3 becomes 0. A wider
// picture keeps the 250.
void TestImgFeatureOpenCV::workingSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QStringList>("histogramList");
    QTest::addColumn<QSize>("detected");

    QTest::newRow("smaller is enlarged") << QSize(100, 80) << QStringList() << QSize(256, 256);
    QTest::newRow("wider is reduced") << QSize(1000, 300) << QStringList() << QSize(256, 256);
    QTest::newRow("same size") << QSize(256, 256) << QStringList() << QSize(256, 256);
    QTest::newRow("W 250, wider") << QSize(1000, 100) << QStringList{"250"} << QSize(250, 256);
    QTest::newRow("W 250, narrower: multiple of 4") << QSize(100, 80) << QStringList{"250"} << QSize(248, 256);
    QTest::newRow("W 0 rounds to nothing") << QSize(100, 80) << QStringList{"0"} << QSize();
    QTest::newRow("W 3 rounds to nothing") << QSize(2, 2) << QStringList{"3", "3"} << QSize();
    QTest::newRow("negative W") << QSize(100, 80) << QStringList{"-8"} << QSize();
}

void TestImgFeatureOpenCV::workingSize()
{
    QFETCH(QSize, image);
    QFETCH(QStringList, histogramList);
    QFETCH(QSize, detected);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QImage img(image, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QVERIFY(img.save(path));

    // The record is shared with the fake, which notes the number of calls and the image size it
    // was given; the test reads them afterwards.
    auto seen = std::make_shared<Seen>();
    ImgFeatureOpenCV config;
    QVERIFY(config.createDetector({}, histogramList));
    config.setDetector(fakeMaker({kp(5, 5, 7)}, seen), false);
    FeatureOpenCV out;
    // Goes through a file, unlike the other tests here, which pass the encoded bytes.
    ImgFeatureOpenCV::getFeatureFromFile(path, config, &out);
    if (detected.isEmpty()) {
        QCOMPARE(seen->calls.load(), 0);
        QVERIFY(out.isEmpty());
        return;
    }
    QCOMPARE(seen->calls.load(), 1);
    QCOMPARE(QSize(seen->width, seen->height), detected);
    QCOMPARE(out.mHist.size(), 1);
}

void TestImgFeatureOpenCV::keyOfOneKeypoint_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("key");

    // Default grid: cells of 25, half cell 12; 8 bins of 2 pi / 8 "degrees".
    QTest::newRow("x 10: column 0") << 10.0f << 10.0f << -1.0f << 0;
    QTest::newRow("x 37: column 1") << 37.0f << 10.0f << -1.0f << 1;
    QTest::newRow("x 255: column 9") << 255.0f << 10.0f << -1.0f << 9;
    QTest::newRow("y 37: row 1") << 10.0f << 37.0f << -1.0f << 10;
    QTest::newRow("beyond the grid clamps") << 400.0f << 400.0f << -1.0f << 99;
    QTest::newRow("angle 3: bin 3") << 10.0f << 10.0f << 3.0f << 300;
    QTest::newRow("angle 90: bin 0") << 10.0f << 10.0f << 90.0f << 0;
    QTest::newRow("angle 6.5: bin 7") << 10.0f << 10.0f << 6.5f << 700;
    QTest::newRow("angle 1: bin 0") << 10.0f << 10.0f << 1.0f << 0;
}

void TestImgFeatureOpenCV::keyOfOneKeypoint()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, angle);
    QFETCH(int, key);
    // Weights are shares of the total, so a single keypoint weighs 1 whatever its size.
    QCOMPARE(fingerprint({kp(x, y, 7, angle)}), (Hist{{key, 1.0f}}));
}

void TestImgFeatureOpenCV::countLimitAndBudget_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<QStringList>("histogramList");
    QTest::addColumn<int>("counted");

    QTest::newRow("limit 40 of size 7") << 7.0f << QStringList() << 40;
    // A keypoint uses up its size squared. 0.9 of 65536 pixels is 58982, and 58982 / 2500 = 23.6,
    // so the 24th keypoint goes over the budget and is still counted; the next one is not.
    QTest::newRow("budget: size 50, the 24th overdraws") << 50.0f << QStringList() << 24;
    QTest::newRow("limit 5") << 7.0f << QStringList{"256", "256", "10", "10", "8", "5"} << 5;
    QTest::newRow("fraction 0.1: 6553 / 49 -> 134 > 100") << 7.0f
        << QStringList{"256", "256", "10", "10", "8", "1000", "0.1"} << 100;
    // 655 / 49 = 13.4, so the 14th keypoint is the one that overdraws.
    QTest::newRow("fraction 0.01: budget 655, 14 of size 7") << 7.0f
        << QStringList{"256", "256", "10", "10", "8", "1000", "0.01"} << 14;
}

void TestImgFeatureOpenCV::countLimitAndBudget()
{
    QFETCH(float, size);
    QFETCH(QStringList, histogramList);
    QFETCH(int, counted);
    const Hist h = fingerprint(onePerCell(size), histogramList);
    QCOMPARE(h.size(), counted);
    // The strongest come first: cells 0 .. counted-1, equal shares.
    QCOMPARE(h.firstKey(), 0);
    QCOMPARE(h.lastKey(), counted - 1);
    // The weight of a keypoint is its size over the sum of the sizes counted. Comparing single
    // floats with QCOMPARE allows for rounding, unlike comparing whole maps.
    for (float v : h)
        QCOMPARE(v, size / (size * float(counted)));
}

void TestImgFeatureOpenCV::orderPicksTheStrongest_data()
{
    QTest::addColumn<QList<QVector3D>>("keypoints"); // (response, size, cell)
    QTest::addColumn<int>("key");

    QTest::newRow("higher response first")
        << QList<QVector3D>{{1, 9, 0}, {2, 5, 1}} << 1;
    QTest::newRow("equal responses: larger first")
        << QList<QVector3D>{{2, 5, 0}, {2, 9, 1}} << 1;
    // The detector's order here is neither rising nor falling by cell, so a sort that does not
    // keep ties in place could pick another key.
    QTest::newRow("equal responses and sizes: detector order")
        << QList<QVector3D>{{2, 5, 3}, {2, 5, 1}, {2, 5, 2}} << 3;
}

void TestImgFeatureOpenCV::orderPicksTheStrongest()
{
    QFETCH(QList<QVector3D>, keypoints);
    QFETCH(int, key);
    Kps kps;
    for (const QVector3D &k : keypoints)
        kps.push_back(kp(12.0f + k.z() * 25, 12, k.y(), -1, k.x()));
    // With a limit of 1 only the first keypoint in the sorted order survives, and its cell is the
    // single key. All of them lie in the top row, so the cell number is the column.
    QCOMPARE(fingerprint(kps, {"256", "256", "10", "10", "8", "1"}), (Hist{{key, 1.0f}}));
}

void TestImgFeatureOpenCV::smoothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("smooth3D");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<Hist>("expected");

    // The kernel is 1 2 1 in each direction, divided by 16. In the corner the parts that fall
    // outside the grid are lost and not shared out again, so 4 + 2 + 2 + 1 = 9 sixteenths remain.
    QTest::newRow("corner, 2-D kernel") << 3 << false << QPointF(0, 0)
        << Hist{{0, 4 / 16.0f}, {1, 2 / 16.0f}, {10, 2 / 16.0f}, {11, 1 / 16.0f}};
    QTest::newRow("mode 2 does not smooth") << 2 << false << QPointF(0, 0) << Hist{{0, 1.0f}};
    QTest::newRow("mode 2 does not smooth, 3-D") << 2 << true << QPointF(0, 0) << Hist{{0, 1.0f}};
    Hist inner2d;
    Hist inner3d;
    const float k1[3] = {1, 2, 1};
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dq = -1; dq <= 1; ++dq) {
            // Position 137 is 12 + 5 * 25, the middle of column 5 and row 5, so all neighbours lie
            // inside the grid.
            const int cell = (5 + dq) + (5 + dr) * 10;
            inner2d[cell] = k1[dq + 1] * k1[dr + 1] / 16.0f;
            // Bin 0's neighbours wrap: 7, 0, 1.
            inner3d[cell + 700] = k1[dq + 1] * k1[dr + 1] * 1 / 64.0f;
            // The third direction is weighted 1 2 1 as well, so the divisor becomes 4 * 4 * 4 =
            // 64. A bin is 100 keys apart from the next, which puts bin 7 at + 700.
            inner3d[cell] = k1[dq + 1] * k1[dr + 1] * 2 / 64.0f;
            inner3d[cell + 100] = k1[dq + 1] * k1[dr + 1] * 1 / 64.0f;
        }
    }
    QTest::newRow("inner, 2-D kernel") << 3 << false << QPointF(137, 137) << inner2d;
    QTest::newRow("inner, 3-D kernel wraps the bins") << 3 << true << QPointF(137, 137) << inner3d;
}

void TestImgFeatureOpenCV::smoothing()
{
    QFETCH(int, mode);
    QFETCH(bool, smooth3D);
    QFETCH(QPointF, at);
    QFETCH(Hist, expected);
    const Hist h = fingerprint({kp(float(at.x()), float(at.y()), 7)},
                               {"256", "256", "10", "10", "8", "40", "0.9", QString::number(mode)},
                               smooth3D);
    // The keys are compared first, because value() returns 0 for a missing key and extra keys
    // would not show in the loop below.
    QCOMPARE(h.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(qFuzzyCompare(h.value(it.key()), it.value()), qPrintable(QString::number(it.key())));
    if (at == QPointF(0, 0) && mode == 3)
        QVERIFY(qFuzzyCompare(sum(h), 9 / 16.0f));
}

void TestImgFeatureOpenCV::emptyResults_data()
{
    QTest::addColumn<QStringList>("histogramList");
    QTest::addColumn<bool>("withDetector");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<float>("size");

    // Weights are shares of the summed sizes, and here that sum is 0, so there is nothing to
    // divide by.
    QTest::newRow("keypoints without size weigh nothing") << QStringList() << true << plainPng(64, 64) << 0.0f;
    QTest::newRow("no detector") << QStringList() << false << plainPng(64, 64) << 7.0f;
    QTest::newRow("no columns") << QStringList{"256", "256", "0"} << true << plainPng(64, 64) << 7.0f;
    QTest::newRow("no rows") << QStringList{"256", "256", "10", "-1"} << true << plainPng(64, 64) << 7.0f;
    QTest::newRow("no orientation bins") << QStringList{"256", "256", "10", "10", "0"} << true
                                          << plainPng(64, 64) << 7.0f;
    // 8 pixels over 10 columns give a cell width of 0 in whole numbers.
    QTest::newRow("more columns than pixels") << QStringList{"8", "8", "10"} << true << plainPng(64, 64) << 7.0f;
    QTest::newRow("limit 0") << QStringList{"256", "256", "10", "10", "8", "0"} << true << plainPng(64, 64) << 7.0f;
    QTest::newRow("no image") << QStringList() << true << QByteArray("not a picture") << 7.0f;
}

void TestImgFeatureOpenCV::emptyResults()
{
    QFETCH(QStringList, histogramList);
    QFETCH(bool, withDetector);
    QFETCH(QByteArray, bytes);
    QFETCH(float, size);
    ImgFeatureOpenCV config;
    config.createDetector({}, histogramList);
    if (withDetector)
        config.setDetector(fakeMaker({kp(10, 10, size), kp(50, 10, size)}, std::make_shared<Seen>()), true);
    FeatureOpenCV out;
    // The old entry must be gone in each of these cases, not only when a new fingerprint is
    // written.
    out.mHist.insert(1, 1.0f);
    ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("a.png"), bytes, config, &out);
    QVERIFY(out.isEmpty());
}

void TestImgFeatureOpenCV::failuresAreLogged_data()
{
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("no keypoint") << false << QStringList{"WARNING  Ignore", "WARNING  /x/blank.png"};
    QTest::newRow("detector throws") << true << QStringList{"ERROR    Failed detect", "ERROR    /x/blank.png"};
}

void TestImgFeatureOpenCV::failuresAreLogged()
{
    QFETCH(bool, fail);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString log = dir.filePath("log.txt");
    IniMng::instance()->setBool(B_LOG, true);
    LogMng::create(log);
    ImgFeatureOpenCV config;
    config.setDetector(fakeMaker({}, std::make_shared<Seen>(), fail), false);
    FeatureOpenCV out;
    // The path is not opened, since the bytes come separately; it serves as the name that the
    // second log line must show.
    ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("/x/blank.png"), plainPng(40, 40), config, &out);
    // The log is closed before it is read back, so the comparison sees the finished file.
    LogMng::destroy();
    QVERIFY(out.isEmpty());
    QCOMPARE(readLines(log), lines);
}

void TestImgFeatureOpenCV::realDetectors_data()
{
    QTest::addColumn<QStringList>("detector");
    // The names are passed in upper case, so the rows also show that this spelling is accepted.
    for (const QString &name : detectorNames())
        QTest::newRow(qPrintable(name)) << QStringList{name.toUpper()};
}

void TestImgFeatureOpenCV::realDetectors()
{
    QFETCH(QStringList, detector);
    ImgFeatureOpenCV config;
    QVERIFY(config.createDetector(detector, {}));
    FeatureOpenCV out;
    ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("s.png"), png(shapesPicture(320, 240, 7)),
                                          config, &out);
    // Comes before the use of lastKey, which needs a map with at least one entry.
    QVERIFY(!out.isEmpty());
    // 40 is the default limit, and without smoothing a keypoint adds at most one key. The keys
    // stay below 10 * 10 * 8 = 800.
    QVERIFY(out.mHist.size() <= 40);
    QVERIFY(qAbs(sum(out.mHist) - 1.0f) < 1e-4f);
    QVERIFY(out.mHist.lastKey() < 800);
}

// One config is shared by all threads, so this holds only if fingerprinting with it leaves no
// state behind that another call could see. The single-thread results are made first with the same
// config and serve as the expected values.
void TestImgFeatureOpenCV::threadsGiveTheSingleThreadResult()
{
    QList<QByteArray> pictures;
    for (quint32 seed = 1; seed <= 8; ++seed)
        pictures.append(png(shapesPicture(300, 220, seed)));
    for (const QString &name : {QStringLiteral("MSER"), QStringLiteral("ORB"), QStringLiteral("STAR"),
                                QStringLiteral("BRISK")}) {
        ImgFeatureOpenCV config;
        QVERIFY(config.createDetector({name}, {"256", "256", "10", "10", "8", "40", "0.9", "3"}));
        QList<FeatureOpenCV> single(pictures.size());
        for (int i = 0; i < pictures.size(); ++i)
            ImgFeatureOpenCV::getFeatureFromBytes("p.png", pictures.at(i), config, &single[i]);

        constexpr int kThreads = 4;
        constexpr int kRounds = 3;
        // The list gets its full size before the threads start, and each call writes a slot of its
        // own, so no lock is needed. Thread 1, round 2, picture 3 writes (1 * 3 + 2) * 8 + 3 = 43.
        QList<FeatureOpenCV> results(kThreads * kRounds * pictures.size());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value, because the loop changes it while the thread is running; the
            // other variables outlive the threads.
            threads.emplace_back([&, t] {
                for (int round = 0; round < kRounds; ++round)
                    for (int i = 0; i < pictures.size(); ++i)
                        ImgFeatureOpenCV::getFeatureFromBytes(
                            "p.png", pictures.at(i), config,
                            &results[(t * kRounds + round) * pictures.size() + i]);
            });
        }
        // All threads must be joined before the results are read, and a std::thread destroyed
        // while still joinable ends the program.
        for (std::thread &t : threads)
            t.join();
        for (int k = 0; k < results.size(); ++k)
            QVERIFY2(results.at(k) == single.at(k % pictures.size()), qPrintable(name));
    }
}

QTEST_MAIN(TestImgFeatureOpenCV)
#include "test_imgfeatureopencv.moc"
