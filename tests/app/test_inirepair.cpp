// Settings repair after load: parallel lists, ranges, layout upgrade.
#include "app/IniMng.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

namespace {

IniMng *freshStore()
{
    IniMng::destroy();
    IniMng::clearIniPath();
    return IniMng::instance();
}

const QStringList kThreeViews{"BIN_FILE", "--", "BIN_GROUP", "OPENCV_GROUP.12"};

} // namespace

class TestIniRepair : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { IniMng::destroy(); }

    void currentView_data()
    {
        QTest::addColumn<bool>("categoriser");
        QTest::addColumn<int>("iMode");
        QTest::addColumn<int>("expected");
        QTest::newRow("in range") << false << 2 << 2;
        QTest::newRow("K without categoriser") << false << 3 << 0;
        QTest::newRow("K with categoriser") << true << 3 << 3;
        QTest::newRow("K+1 with categoriser") << true << 4 << 0;
        QTest::newRow("negative") << false << -1 << 0;
    }
    void currentView()
    {
        QFETCH(bool, categoriser);
        QFETCH(int, iMode);
        QFETCH(int, expected);
        IniMng *ini = freshStore();
        ini->setStringList(FRM_MODE_LIST, kThreeViews);
        ini->setBool(FRM_RE_DIRE, categoriser);
        ini->setInt(I_MODE, iMode);
        ini->repairModeLists();
        QCOMPARE(ini->valInt(I_MODE), expected);
    }

    // A mode list of more than 100 views ends before the 101st (separators
    // before it kept); the lists beside it follow.
    void longModeListEndsAtHundredViews()
    {
        IniMng *ini = freshStore();
        QStringList modes{"--"};
        for (int i = 0; i < 100000; ++i)
            modes << (i % 2 ? "BIN_GROUP" : "BIN_FILE") << "--";
        ini->setStringList(FRM_MODE_LIST, modes);
        ini->repairModeLists();
        const QStringList kept = ini->valStringList(FRM_MODE_LIST);
        QCOMPARE(kept, modes.mid(0, 201));
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST).size(), 100);

        ini->setStringList(FRM_MODE_LIST, modes.mid(0, 200)); // exactly 100 views
        ini->repairModeLists();
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), modes.mid(0, 200));
    }

    void ranges_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("node level 256") << int(NODE_LEVEL_DEF) << 256 << 256;
        QTest::newRow("node level 257") << int(NODE_LEVEL_DEF) << 257 << 0;
        QTest::newRow("edge level -1") << int(EDGE_LEVEL_DEF) << -1 << 0;
        QTest::newRow("edge filter 7") << int(VIEW_EDGE_FILTER_LEVEL_ENUM) << 7 << 7;
        QTest::newRow("edge filter 8") << int(VIEW_EDGE_FILTER_LEVEL_ENUM) << 8 << 1;
        QTest::newRow("node filter -1") << int(VIEW_NODE_FILTER_LEVEL_ENUM) << -1 << 1;
        QTest::newRow("node comp 5") << int(VIEW_NODE_COMP) << 5 << 5;
        QTest::newRow("node comp 6") << int(VIEW_NODE_COMP) << 6 << 1;
        QTest::newRow("node name 4") << int(VIEW_NODE_NAME) << 4 << 0;
        QTest::newRow("image view mode 4") << int(IMG_VIEW_MODE_ENUM) << 4 << 1;
        QTest::newRow("search target 2") << int(COMP_TYPE) << 2 << 2;
        QTest::newRow("search target 3") << int(COMP_TYPE) << 3 << 1;
        QTest::newRow("search target lowest int") << int(COMP_TYPE) << int(INT_MIN) << 1;
        QTest::newRow("thumbnail height 1024") << int(VIEW_THUMBNAIL_SIZE_H) << 1024 << 1024;
        QTest::newRow("thumbnail height highest int") << int(VIEW_THUMBNAIL_SIZE_H) << int(INT_MAX) << 1024;
        QTest::newRow("thumbnail width 5000") << int(VIEW_THUMBNAIL_SIZE_W) << 5000 << 1024;
        QTest::newRow("third thumbnail entry 2048") << int(VIEW_THUMBNAIL_SIZE3) << 2048 << 1024;
        QTest::newRow("recent files 20") << int(RECENT_FILE_MAX) << 20 << 20;
        QTest::newRow("recent files none") << int(RECENT_FILE_MAX) << -1 << -1;
        QTest::newRow("recent files highest int") << int(RECENT_FILE_MAX) << int(INT_MAX) << 99;
    }
    void ranges()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(int, expected);
        IniMng *ini = freshStore();
        ini->setInt(key, value);
        ini->repairModeLists();
        QCOMPARE(ini->valInt(key), expected);
    }

    void parallelLists_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("short") << QList<int>{1, 3} << QList<int>{1, 3, 7};
        QTest::newRow("long") << QList<int>{1, 3, 2, 2, 2} << QList<int>{1, 3, 2};
        QTest::newRow("empty") << QList<int>{} << QList<int>{7, 7, 7};
        QTest::newRow("exact") << QList<int>{3, 3, 1} << QList<int>{3, 3, 1};
    }
    void parallelLists()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, expected);
        IniMng *ini = freshStore();
        ini->setStringList(FRM_MODE_LIST, kThreeViews);
        ini->setInt(GRP_SIM_TYPE_DEF, 7);
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE_DEF, 0.25);
        ini->setIntList(GRP_SIM_TYPE_LIST, types);
        ini->setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, {0.9});
        ini->repairModeLists();
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST), expected);
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.9, 0.25, 0.25}));
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_VALID_LIST), (QList<double>{0.8, 0.8, 0.8}));
    }

    void userModeLists()
    {
        IniMng *ini = freshStore();
        ini->setStringList(FRM_MODE_LIST, kThreeViews);
        ini->setStringList(USER_MODE_SUFFIX_LIST, {".mine.kivo"});
        ini->setStringList(USER_MODE_NAME_LIST, {"a", "b", "c", "d"});
        ini->repairModeLists();
        QCOMPARE(ini->valStringList(USER_MODE_SUFFIX_LIST), (QStringList{".mine.kivo", ".x.kivo", ".x.kivo"}));
        QCOMPARE(ini->valStringList(USER_MODE_NAME_LIST), (QStringList{"a", "b", "c"}));
        QCOMPARE(ini->valStringList(USER_MODE_EXPLAIN_LIST), QStringList()); // none stays none
    }

    void olderLayoutIsUpgraded()
    {
        IniMng *ini = freshStore();
        ini->setInt(INI_VER, 3);
        ini->setStringList(FRM_MODE_LIST, kThreeViews);
        ini->setInt(I_MODE, 2);
        ini->setStringList(USER_MODE_NAME_LIST, {"mine"});
        ini->setInt(ACT_MODE_OPENCV2_DETECTOR, 9);
        ini->setStringList(ACT_MODE_OPENCV17_ETC, {"x", "y", ".z.kivo"});
        ini->setStringList(USER3_DETECTOR, {"FAST", "9", "false"});
        ini->setStringList(USER12_FS, {"1"});
        ini->repairModeLists();
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), IniMng::upgradedModeList());
        QCOMPARE(IniMng::upgradedModeList().size(), 11);
        QCOMPARE(ini->valInt(I_MODE), 0);
        QCOMPARE(ini->valStringList(USER_MODE_NAME_LIST), QStringList());
        QCOMPARE(ini->valInt(ACT_MODE_OPENCV2_DETECTOR), 2);
        QCOMPARE(ini->valStringList(ACT_MODE_OPENCV17_ETC), QStringList());
        QCOMPARE(ini->valStringList(USER3_DETECTOR), (QStringList{"STAR", "16", "30", "10", "8", "5"}));
        QCOMPARE(ini->valStringList(USER12_FS), QStringList());
        QCOMPARE(ini->valInt(INI_VER), 4);
        // The parallel lists follow the new mode list only at the next load.
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST).size(), 3);
    }

    void firstLayoutGetsGroupModesFirst()
    {
        IniMng *ini = freshStore();
        ini->setInt(INI_VER, 1);
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_DIR_FULL"});
        ini->setIntList(GRP_SIM_TYPE_LIST, {1, 1});
        ini->repairModeLists();
        // Two views, then one filler per added group mode.
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST), (QList<int>{1, 1, 2, 2}));
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_VALID_LIST).size(), 4);
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), IniMng::upgradedModeList());
        QCOMPARE(ini->valInt(INI_VER), 4);
    }

    void fileWithoutVersionIsNotUpgraded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("v.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nFRM_MODE_LIST=BIN_FILE, COLOR_FILE\n");
        f.close();
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), (QStringList{"BIN_FILE", "COLOR_FILE"}));
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST), (QList<int>{2, 2}));
        QVERIFY(!ini->isModified()); // repaired values are written only with a later change
    }
};

QTEST_GUILESS_MAIN(TestIniRepair)
#include "test_inirepair.moc"
