// One seeded walk over every folder and group collection of the three
// families: the edits as the views call them, comparisons, rechecks, mode
// conversions, the group views' folder <-> zip conversion, writers behind
// the program's back, the close, and outside changes that last over several
// steps (folders, archives and files moved away and back, files rewritten,
// names taken), each step checked against the disk (support/EditWalk.h). A
// failure names the seed, the step and the steps that led there.
//
// CI runs a few fixed seeds of a few hundred steps per collection. Longer
// runs: KIVO_WALK_SEEDS=36 (seeds 1 to 36, or a list "3,17"), KIVO_WALK_SEED
// (one seed), KIVO_WALK_STEPS=800.
#include "bin/BinCollectionFixture.h"
#include "bin/BinEditWalk.h"
#include "color/ColorEditWalk.h"
#include "color/ColorFixture.h"
#include "localfeature/OpenCVEditWalk.h"

#include "app/IniMng.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

struct Collection
{
    const char *name;
    std::function<std::unique_ptr<EditWalk::Subject>()> make;
    std::function<void()> settings;
};

void binSettings()
{
    BinFixture::useSettings(QString());
}

void colorSettings()
{
    ColorFixture::useSettings();
    IniMng::instance()->setBool(B_UNION_DUST, true);
}

void openCVSettings(bool firstOnly)
{
    colorSettings();
    IniMng *ini = IniMng::instance();
    ini->setDouble(VIEW_SIM_VAL_VALID, 0.8);
    ini->setInt(GRP_SIM_TYPE, FULL);
    ini->setInt(GRP_SIM_TYPE_DEF, FULL);
    // The plain kind as it is used: items hold their first image's
    // histogram until a comparison needs the rest.
    ini->setBool(DP_SIM_VAL_SINGLE, firstOnly);
}

const QList<Collection> &collections()
{
    static const QList<Collection> all{
        {"DataBinDirPlain", [] { return BinWalk::subject(BinWalk::PlainKind); }, binSettings},
        {"DataBinDirFull", [] { return BinWalk::subject(BinWalk::FullKind); }, binSettings},
        {"DataBinGroup", [] { return BinWalk::subject(BinWalk::GroupKind, GroupViewHost::binGroups()); }, binSettings},
        {"DataColorDirPlain", [] { return ColorWalk::subject(HistogramWalk::PlainKind); }, colorSettings},
        {"DataColorDirFull", [] { return ColorWalk::subject(HistogramWalk::FullKind); }, colorSettings},
        {"DataOpenCVDirPlain", [] { return OpenCVWalk::subject(OpenCVWalk::PlainKind); }, [] { openCVSettings(true); }},
        {"DataOpenCVDirFull", [] { return OpenCVWalk::subject(OpenCVWalk::FullKind); }, [] { openCVSettings(false); }},
        {"DataOpenCVGroup", [] { return OpenCVWalk::subject(OpenCVWalk::GroupKind, GroupViewHost::openCVGroups()); },
         [] { openCVSettings(false); }},
    };
    return all;
}

QList<quint32> seeds()
{
    bool ok = false;
    const quint32 one = qEnvironmentVariable("KIVO_WALK_SEED").toUInt(&ok);
    if (ok)
        return {one};
    const QString list = qEnvironmentVariable("KIVO_WALK_SEEDS");
    QList<quint32> out;
    if (list.contains(QLatin1Char(','))) {
        for (const QString &s : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out.append(s.trimmed().toUInt());
        return out;
    }
    const int count = list.toInt(&ok);
    if (ok && count > 0) {
        for (int s = 1; s <= count; ++s)
            out.append(quint32(s));
        return out;
    }
    return {7, 1009};
}

int steps()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KIVO_WALK_STEPS", &ok);
    return ok && n > 0 ? n : 200;
}

} // namespace

class TestCollectionWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walk_data();
    void walk();
};

void TestCollectionWalk::initTestCase()
{
    // Without fingerprints that tell the files apart the walk would check
    // little of where they went.
    ColorFixture::useSettings();
    QString fault = OpenCVWalk::contentsFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = ColorWalk::contentsFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestCollectionWalk::walk_data()
{
    QTest::addColumn<int>("collection");
    QTest::addColumn<quint32>("seed");
    for (int c = 0; c < collections().size(); ++c) {
        for (quint32 seed : seeds())
            QTest::newRow(QByteArray(collections().at(c).name) + " seed " + QByteArray::number(seed)) << c << seed;
    }
}

void TestCollectionWalk::walk()
{
    QFETCH(int, collection);
    QFETCH(quint32, seed);
    const Collection &c = collections().at(collection);
    c.settings();
    // Part of the tree and one of the dust folders on a second file system
    // where there is one.
    QTemporaryDir diskA;
    QVERIFY(diskA.isValid());
    QStringList areas{diskA.path() + "/a", diskA.path() + "/b"};
    QTemporaryDir diskB(QStringLiteral("/dev/shm/kivo-walk-XXXXXX"));
    if (diskB.isValid() && seed % 2)
        areas[1] = diskB.path();
    const QStringList dusts{areas.at(0) + "/dust", areas.at(1) + "/dust"};

    EditWalk::Walk walk(c.make(), seed, areas, dusts);
    walk.widen();
    walk.withWriters();
    const QString fault = EditWalk::run(walk, seed, steps());
    if (!fault.isEmpty())
        qInfo().noquote() << c.name << fault; // whole: a test message is cut short
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(c.name, fault.section(QLatin1Char('\n'), 0, 0))));
}

QTEST_MAIN(TestCollectionWalk) // the group kinds convert in their views
#include "test_collection_walk.moc"
