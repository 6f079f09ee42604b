// The colour and local-feature file views after pictures changed: a
// re-target, a recheck with repair, and a recheck followed by a pair
// rebuild leave exactly the pairs that a fresh search of the same files
// gives, with one worker and with eight. The tree of generated picture
// families is large enough for the index to split, and one picture takes
// another family's content, so that its neighbours are elsewhere.
#include "ColorViewFixture.h"
#include "OpenCVViewFixture.h"
#include "ViewPairs.h"
#include "ViewRun.h"
#include "app/IniMng.h"
#include "support/ImageFamilies.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kFamilies = 6;

std::unique_ptr<ModeResultView> makeView(int mode)
{
    if (mode == 4)
        return ColorViewFixture::makeView(mode);
    return OpenCVViewFixture::makeView(mode);
}

void useSettings(int mode, int workers)
{
    if (mode == 4)
        ColorViewFixture::defaults();
    else
        OpenCVViewFixture::defaults();
    IniMng *ini = IniMng::instance();
    ini->setBool(ZUD, workers > 1);
    ini->setInt(N_THREAD, workers);
    ini->setBool(B_RENODE_REPAIR, true);
}

QString family(const QString &root, int f) { return root + QString("/f%1").arg(f); }

} // namespace

class TestFilePairsAfterChange : public QObject
{
    Q_OBJECT

private slots:
    void samePairsAsAFreshSearch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<int>("workers");
        for (const auto &[name, mode] : {std::pair{"CF", 4}, std::pair{"OpenCVF", 13}})
            for (int workers : {1, 8}) {
                QTest::addRow("%s retarget %d", name, workers) << mode << QStringList{"retarget"} << workers;
                QTest::addRow("%s recheck %d", name, workers) << mode << QStringList{"recheck"} << workers;
                QTest::addRow("%s recheck rebuild %d", name, workers)
                    << mode << QStringList{"recheck", "rebuild"} << workers;
            }
    }
    void samePairsAsAFreshSearch()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, runs);
        QFETCH(int, workers);
        useSettings(mode, workers);
        QTemporaryDir tmp;
        const QString root = tmp.filePath("tree");
        for (int f = 0; f < kFamilies; ++f)
            QCOMPARE(ImageFamilies::writeFamilyWithCrop(root, QString("f%1").arg(f), 300 + f, 320, 240, "jpg").size(),
                     5);
        // A picture of its own: no pairs until it takes family 3's content.
        QVERIFY(ImageFamilies::basePicture(999, 320, 240).save(root + "/lone.jpg", "JPG", 90));
        const std::unique_ptr<ModeResultView> view = makeView(mode);
        view->resize(700, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(searchAndWait(view.get(), {root}));
        const QList<PathPair> before = pairsOf(view.get());
        QVERIFY(before.size() >= kFamilies);

        QVERIFY(std::none_of(before.cbegin(), before.cend(),
                             [](const PathPair &p) { return p.first.endsWith("/lone.jpg") || p.second.endsWith("/lone.jpg"); }));

        // f0_a takes the content of family 4 and lone.jpg that of family 3,
        // f1_c vanishes; a re-target also meets a new picture of family 2
        // (a recheck knows only the stored items).
        for (const auto &[to, from] : {std::pair{family(root, 0) + "_a.jpg", family(root, 4) + "_a.jpg"},
                                       std::pair{root + "/lone.jpg", family(root, 3) + "_b.jpg"}}) {
            QVERIFY(QFile::remove(to));
            QVERIFY(QFile::copy(from, to));
        }
        QVERIFY(QFile::remove(family(root, 1) + "_c.jpg"));
        if (runs.contains("retarget"))
            QVERIFY(ImageFamilies::brightened(ImageFamilies::basePicture(302, 320, 240), 9)
                        .save(family(root, 2) + "_x.jpg", "JPG", 90));
        for (const QString &run : std::as_const(runs)) {
            QVERIFY2(runAndWait(view.get(), run, 60000), qPrintable(run));
            QCOMPARE(view->pendingCount(), 0);
        }

        const std::unique_ptr<ModeResultView> fresh = makeView(mode);
        QVERIFY(searchAndWait(fresh.get(), {root}));
        const QList<PathPair> expected = pairsOf(fresh.get());
        // The changed pictures have new partners.
        for (const char *name : {"/f0_a.jpg", "/lone.jpg"})
            QVERIFY2(std::any_of(expected.cbegin(), expected.cend(),
                                 [&](const PathPair &p) { return p.first.endsWith(name) || p.second.endsWith(name); }),
                     name);
        QCOMPARE(pairsOf(view.get()), expected);
        QCOMPARE(rowsOf(view.get()), rowsOf(fresh.get()));
    }
};

QTEST_MAIN(TestFilePairsAfterChange)
#include "test_filepairsafterchange.moc"
