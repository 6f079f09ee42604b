// Detectors by name: the parameter lists with our defaults, the names that
// are refused (nothing changes), the histogram list, and the two lists of
// the data-file header.
#include "KeypointFixture.h"

#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "features/ImgFeatureOpenCV.h"

#include <QtTest>

using namespace KeypointFixture;

namespace {

// Gives null for a refused list, which describe() turns into "none", so a test can compare text
// alone. For an accepted list the maker that the lookup stored in choice is called at once.
DetectorPtr build(const QStringList &list)
{
    DetectorChoice choice;
    if (!detectorFromList(list, &choice))
        return nullptr;
    return choice.make();
}

// The parameters a built detector reports, as text.
QString describe(const DetectorPtr &d)
{
    // The casts go to sibling detector types, so at most one branch fits, and a null pointer fails
    // each cast and reaches the last return. The numbers keep a fixed order that the expected
    // texts follow, for example quality level second and the Harris flag fifth.
    if (auto g = std::dynamic_pointer_cast<cv::GFTTDetector>(d))
        return QStringLiteral("gftt %1 %2 %3 %4 %5 %6")
            .arg(g->getMaxFeatures())
            .arg(g->getQualityLevel())
            .arg(g->getMinDistance())
            .arg(g->getBlockSize())
            .arg(g->getHarrisDetector())
            .arg(g->getK());
    if (auto f = std::dynamic_pointer_cast<cv::FastFeatureDetector>(d))
        return QStringLiteral("fast %1 %2 %3").arg(f->getThreshold()).arg(f->getNonmaxSuppression()).arg(int(f->getType()));
    if (auto o = std::dynamic_pointer_cast<cv::ORB>(d))
        return QStringLiteral("orb %1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(o->getMaxFeatures())
            .arg(o->getScaleFactor())
            .arg(o->getNLevels())
            .arg(o->getEdgeThreshold())
            .arg(o->getFirstLevel())
            .arg(o->getWTA_K())
            .arg(int(o->getScoreType()))
            .arg(o->getPatchSize())
            .arg(o->getFastThreshold());
    if (auto m = std::dynamic_pointer_cast<cv::MSER>(d))
        return QStringLiteral("mser %1 %2 %3").arg(m->getDelta()).arg(m->getMinArea()).arg(m->getMaxArea());
    if (auto b = std::dynamic_pointer_cast<cv::BRISK>(d))
        return QStringLiteral("brisk %1 %2").arg(b->getThreshold()).arg(b->getOctaves());
    // A detector with no cast above, such as STAR, is told apart by its library name alone, so its
    // parameters do not take part in the comparison.
    if (d)
        return QString::fromStdString(d->getDefaultName());
    return QStringLiteral("none");
}

// Writes the two lists by hand, each as a 32-bit count followed by its strings. headerLists()
// compares the output of write() with these bytes, and readRefusedKeepsEverything() feeds them to
// read(), so both directions are held to one layout.
QByteArray headerBytes(const QStringList &a, const QStringList &b)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    AuxStream::setup(s);
    for (const QStringList *list : {&a, &b}) {
        s << quint32(list->size());
        for (const QString &t : *list)
            s << t;
    }
    return bytes;
}

} // namespace

class TestDetectorFactory : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each data row as well as each plain test.
    // headerLists() overwrites USER7_FS, and without fresh defaults a later test that reads the
    // settings could see that value.
    void init() { IniMng::instance()->setDefaults(); }
    void cleanup() { IniMng::destroy(); }

    void parameters_data();
    void parameters();
    void refusedNamesChangeNothing_data();
    void refusedNamesChangeNothing();
    void histogramList_data();
    void histogramList();
    void defaultSetsBuild_data();
    void defaultSetsBuild();
    void headerLists();
    void readRefusedKeepsEverything();
};

void TestDetectorFactory::parameters_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("built");
    QTest::addColumn<bool>("smooth3D");

    QTest::newRow("eigen defaults") << QStringList{"EIGEN"} << "gftt 1000 0.01 1 3 0 0.04" << false;
    // A text that does not convert falls back to the default of its own position: "x" gives
    // quality 0.01 while 500, 2.5, 5 and 0.06 are taken. The Harris flag 1 is not in the list and
    // follows from the name.
    QTest::newRow("harris, bad quality") << QStringList{"Harris", "500", "x", "2.5", "5", "0.06"}
                                         << "gftt 500 0.01 2.5 5 1 0.06" << false;
    QTest::newRow("fast defaults (not 10)") << QStringList{"FAST"} << "fast 1 1 2" << false;
    QTest::newRow("fast, threshold no number") << QStringList{"FAST", "abc", "true"} << "fast 1 1 2" << false;
    QTest::newRow("fast 5 f") << QStringList{"fast", "5", "F"} << "fast 5 0 2" << false;
    QTest::newRow("fast, bool no bool") << QStringList{"fast", "5", "yes"} << "fast 5 1 2" << false;
    QTest::newRow("orb defaults") << QStringList{"ORB"} << "orb 500 1.2 8 31 0 2 0 31 20" << true;
    QTest::newRow("orb values") << QStringList{"orb", "100", "1.5", "4", "20", "1", "3", "1", "25"}
                                << "orb 100 1.5 4 20 1 3 1 25 20" << true;
    QTest::newRow("orb score type 7 is no type") << QStringList{"orb", "500", "1.2", "8", "31", "0", "2", "7"}
                                                 << "orb 500 1.2 8 31 0 2 0 31 20" << true;
    // Zero converts as a number yet is not accepted as a level count, so the default 8 is used and
    // the detector is still built.
    QTest::newRow("orb 0 levels is no count") << QStringList{"orb", "500", "1.2", "0"}
                                              << "orb 500 1.2 8 31 0 2 0 31 20" << true;
    QTest::newRow("mser defaults") << QStringList{"MSER"} << "mser 5 60 14400" << true;
    QTest::newRow("mser values, extra ignored") << QStringList{"mser", "3", "30", "900", ".2", ".1", "100", "1.01", ".003", "5", "99"}
                                                << "mser 3 30 900" << true;
    QTest::newRow("brisk defaults") << QStringList{"BRISK"} << "brisk 30 3" << true;
    QTest::newRow("brisk values") << QStringList{"brisk", "20", "2", "1.5"} << "brisk 20 2" << true;
    QTest::newRow("star") << QStringList{"STAR", "16", "30", "10", "8", "5"} << "Feature2D.STAR" << false;
}

void TestDetectorFactory::parameters()
{
    QFETCH(QStringList, list);
    QFETCH(QString, built);
    QFETCH(bool, smooth3D);
    QCOMPARE(describe(build(list)), built);
    ImgFeatureOpenCV config;
    // Starts from the opposite of the expected flag, so the comparison below passes only if
    // createDetector() sets it.
    config.bSmooth3D = !smooth3D;
    QVERIFY(config.createDetector(list, {}));
    QVERIFY(config.hasDetector());
    QCOMPARE(config.bSmooth3D, smooth3D);
}

void TestDetectorFactory::refusedNamesChangeNothing_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::newRow("SURF") << QStringList{"SURF", "400", "3", "4"};
    QTest::newRow("unknown") << QStringList{"sift"};
    QTest::newRow("empty name") << QStringList{""};
    // ORB is a known name, so here the refusal comes from the value -3. Unlike a level count of 0
    // it is not replaced by a default, and the call has to return false.
    QTest::newRow("a first level the library refuses") << QStringList{"ORB", "500", "1.2", "8", "31", "-3"};
}

void TestDetectorFactory::refusedNamesChangeNothing()
{
    QFETCH(QStringList, list);
    ImgFeatureOpenCV config;
    QVERIFY(config.createDetector({"MSER"}, {}));
    auto seen = std::make_shared<Seen>();
    // Replaces the MSER detector by one that counts its calls, which lets the end of the test tell
    // whether the refused call left it in place.
    config.setDetector(fakeMaker({cv::KeyPoint(5, 5, 7)}, seen), true);
    // The histogram list differs from the current settings in each value, so unchanged members
    // show that it was not applied, for instance a width of 256 and not 64.
    QVERIFY(!config.createDetector(list, {"64", "64", "2", "2", "2", "2", "0.5", "3"}));
    QCOMPARE(config.nMaxSizeW, 256);
    QCOMPARE(config.nWDiv, 10);
    QCOMPARE(config.nGaussian, 0);
    QCOMPARE(config.bSmooth3D, true);
    FeatureOpenCV out;
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QTemporaryDir dir;
    QVERIFY(img.save(dir.filePath("a.png")));
    ImgFeatureOpenCV::getFeatureFromFile(dir.filePath("a.png"), config, &out);
    QCOMPARE(seen->calls.load(), 1); // still the detector it had
}

void TestDetectorFactory::histogramList_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("members");

    QTest::newRow("empty keeps the settings") << QStringList() << "256 256 10 10 8 40 0.9 0";
    QTest::newRow("all") << QStringList{"128", "96", "4", "3", "6", "20", "0.5", "3"} << "128 96 4 3 6 20 0.5 3";
    QTest::newRow("partial") << QStringList{"128"} << "128 256 10 10 8 40 0.9 0";
    // Each position stands alone: "x", the empty text, "1.5" for a whole number and "y" keep 256,
    // 10, 8 and 0.9, while 96, 3, 20 and 3 are taken.
    QTest::newRow("unconvertible keep") << QStringList{"x", "96", "", "3", "1.5", "20", "y", "3"}
                                        << "256 96 10 3 8 20 0.9 3";
}

void TestDetectorFactory::histogramList()
{
    QFETCH(QStringList, list);
    QFETCH(QString, members);
    ImgFeatureOpenCV config;
    QVERIFY(config.createDetector({}, list));
    QVERIFY(!config.hasDetector());
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(config.nMaxSizeW).arg(config.nMaxSizeH).arg(config.nWDiv).arg(config.nHDiv)
                 .arg(config.nADiv).arg(config.nLimit).arg(config.dSizeLimitRate).arg(config.nGaussian),
             members);
}

void TestDetectorFactory::defaultSetsBuild_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QString>("detector");
    const QStringList detectors{"gftt 1000 0.01 1 3 0 0.04", "gftt 1000 0.01 1 3 1 0.04", "fast 1 1 2",
                                "Feature2D.STAR", "none", "none", "mser 5 60 14400",
                                "orb 500 1.2 8 31 0 2 0 31 20", "brisk 30 3"};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << (i != 4 && i != 5) << detectors.at(i);
}

void TestDetectorFactory::defaultSetsBuild()
{
    QFETCH(int, set);
    QFETCH(bool, built);
    QFETCH(QString, detector);
    ImgFeatureOpenCV config;
    // Set 4 is empty (true, no detector); set 5 names SURF (false).
    QCOMPARE(config.selectDetector(set), set != 5);
    QCOMPARE(config.iDetector, set);
    QCOMPARE(config.hasDetector(), built);
    // Detector lists of neighbouring sets lie two settings apart, so set 3 is read at
    // USER0_DETECTOR + 6. Building from the stored list checks the default parameters, which
    // hasDetector() cannot show.
    QCOMPARE(describe(build(IniMng::getStringList(USER0_DETECTOR + 2 * set))), detector);
}

void TestDetectorFactory::headerLists()
{
    ImgFeatureOpenCV config;
    QVERIFY(config.selectDetector(7));
    // The settings as they are when writing, not the members.
    IniMng::instance()->setStringList(USER7_FS, {"128", "128"});
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        AuxStream::setup(out);
        config.write(out);
    }
    QCOMPARE(bytes, headerBytes({"ORB", "500", "1.2", "8", "31", "0", "2", "0", "31"}, {"128", "128"}));
    // Changing the setting after the selection does not reach the member, which keeps 256 although
    // 128 was written to the stream.
    QCOMPARE(config.nMaxSizeW, 256);

    ImgFeatureOpenCV other;
    QDataStream in(bytes);
    AuxStream::setup(in);
    other.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(other.hasDetector());
    QCOMPARE(other.bSmooth3D, true);
    QCOMPARE(other.nMaxSizeW, 128);
    QCOMPARE(other.nMaxSizeH, 128);
}

void TestDetectorFactory::readRefusedKeepsEverything()
{
    // The first stream is complete but names a refused detector. Ten bytes of the second hold the
    // count, the string length and one UTF-16 character of "FAST", so reading ends inside the
    // name.
    const QList<QByteArray> streams{
        headerBytes({"SURF", "400"}, {"64", "64"}),
        headerBytes({"FAST"}, {"64", "64"}).left(10), // cut: no list is applied
    };
    for (const QByteArray &bytes : streams) {
        ImgFeatureOpenCV config;
        // BRISK sets bSmooth3D to true and FAST would set it to false, so the flag below also
        // shows that the cut list had no effect.
        QVERIFY(config.createDetector({"BRISK"}, {}));
        QDataStream in(bytes);
        AuxStream::setup(in);
        config.read(in);
        QCOMPARE(config.bSmooth3D, true);
        QCOMPARE(config.nMaxSizeW, 256);
        QVERIFY(config.hasDetector());
    }
}

QTEST_MAIN(TestDetectorFactory)
#include "test_detectorfactory.moc"
