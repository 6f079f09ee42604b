// A seeded random walk of edits over the local-feature file, folder and
// group collections, with outside changes between them, on one file system
// and across two.
#include "OpenCVEditWalk.h"
#include "OpenCVFixture.h"

#include "app/IniMng.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace OpenCVWalk;

class TestOpenCVEditWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walk_data();
    void walk();
};

void TestOpenCVEditWalk::initTestCase()
{
    OpenCVFixture::useSettings();
    // Without histograms that tell the files apart the walk would check
    // little of where they went.
    const QString fault = contentsFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestOpenCVEditWalk::walk_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("twoFileSystems");
    QTest::addColumn<quint32>("seed");
    const char *names[] = {"file", "full", "plain", "group"};
    for (int kind = FileKind; kind <= GroupKind; ++kind) {
        const QByteArray name(names[kind]);
        QTest::newRow(name + ", one file system") << kind << false << 5u;
        QTest::newRow(name + ", two file systems") << kind << true << 5u;
        QTest::newRow(name + ", two file systems, seed 1234") << kind << true << 1234u;
    }
}

void TestOpenCVEditWalk::walk()
{
    QFETCH(int, kind);
    QFETCH(bool, twoFileSystems);
    QFETCH(quint32, seed);
    OpenCVFixture::useSettings();
    IniMng *ini = IniMng::instance();
    ini->setBool(B_UNION_DUST, true);
    // The plain kind as it is used: items hold their first image's
    // histogram until a comparison needs the rest.
    ini->setBool(DP_SIM_VAL_SINGLE, kind == PlainKind);

    QTemporaryDir diskA;
    QVERIFY(diskA.isValid());
    QStringList areas{diskA.path() + "/a", diskA.path() + "/b"};
    QTemporaryDir diskB(QStringLiteral("/dev/shm/kivo-walk-XXXXXX"));
    if (twoFileSystems) {
        if (!diskB.isValid())
            QSKIP("no second file system at /dev/shm");
        areas[1] = diskB.path();
    }
    const QStringList dusts{areas.at(0) + "/dust", areas.at(1) + "/dust"};

    Walk walk(Kind(kind), seed, areas, dusts);
    const QString fault = EditWalk::run(walk, seed, 60);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestOpenCVEditWalk)
#include "test_opencvedit_walk.moc"
