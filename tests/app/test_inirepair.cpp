// Settings repair after load: parallel lists, ranges, layout upgrade.
#include "app/IniMng.h"
#include "app/LogMng.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

namespace {

// Destroying the store before instance() makes each caller start with a new one, so no value set
// by an earlier test or row can reach it. The pointer belongs to IniMng and is gone after the next
// destroy(), which cleanup() also calls.
IniMng *freshStore()
{
    IniMng::destroy();
    IniMng::clearIniPath();
    return IniMng::instance();
}

// Four entries but three views, since "--" is a separator and not counted. Lists beside the mode
// list are therefore three long after a repair, and the valid view indices are 0 to 2.
const QStringList kThreeViews{"BIN_FILE", "--", "BIN_GROUP", "OPENCV_GROUP.12"};

// A short write counts as failure. The file is closed when f leaves scope, so a load() after the
// call reads the full text.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A file that cannot be opened reads as empty, so a log that was never written looks the same as
// one without the line sought.
QByteArray readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of key as the store holds it, in the type of its default.
QVariant heldAs(const IniMng &ini, int key, const QVariant &like)
{
    // The accessor is chosen by the type of the default, so that the QVariant returned has the
    // same type as the expected one and QCOMPARE compares like with like.
    if (like.typeId() == QMetaType::Int)
        return ini.valInt(key);
    if (like.typeId() == QMetaType::Double)
        return ini.valDouble(key);
    // Whatever is neither int nor double is read as a string list. A row for a key with another
    // type of default, such as a bool, needs its own branch above.
    return ini.valStringList(key);
}

} // namespace

// The tests reach the repair in two ways. Some put values into the store and call
// repairModeLists() themselves; the others write a settings file and let load() repair what it
// read, which also shows the notes or log lines a repair leaves.
class TestIniRepair : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row too, also when a failed check has left the test function early.
    void cleanup() { IniMng::destroy(); }

    // With three views K is 3. Index 3 is one past the last view and holds only while the
    // categoriser is on; 4 and -1 are outside in either case and fall back to the first view, 0.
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
    // I_MODE is judged against both the mode list and FRM_RE_DIRE, so all three have to be in the
    // store before the repair runs.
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
        // The list starts with a separator and then alternates view and separator, so view number
        // n (from 1) sits at index 2n - 1.
        QStringList modes{"--"};
        for (int i = 0; i < 100000; ++i)
            modes << (i % 2 ? "BIN_GROUP" : "BIN_FILE") << "--";
        ini->setStringList(FRM_MODE_LIST, modes);
        ini->repairModeLists();
        const QStringList kept = ini->valStringList(FRM_MODE_LIST);
        // The 100th view is at index 199, the separator after it at 200 and the 101st view at 201.
        // Cutting before that view leaves indices 0 to 200, which is 201 entries.
        QCOMPARE(kept, modes.mid(0, 201));
        // Views alone count here: 201 entries in the mode list give 100 in the list beside it.
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST).size(), 100);

        // Without the separator at index 200 the list ends on its 100th view. The limit is reached
        // but not passed, so nothing may be cut.
        ini->setStringList(FRM_MODE_LIST, modes.mid(0, 200)); // exactly 100 views
        ini->repairModeLists();
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), modes.mid(0, 200));
    }

    // Values out of range are treated in two ways. Levels, filters and other choices go back to a
    // fixed value, so node level 257 becomes 0 and not 256. Thumbnail sizes and the recent file
    // count are limited instead, so a width of 5000 becomes 1024. The rows at the limit itself,
    // such as 256 or 1024, show that the bounds are inclusive.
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
        // The extreme ints take the same path as values just outside the range: this one ends at
        // 1, as 3 does in the row above.
        QTest::newRow("search target lowest int") << int(COMP_TYPE) << int(INT_MIN) << 1;
        QTest::newRow("thumbnail height 1024") << int(VIEW_THUMBNAIL_SIZE_H) << 1024 << 1024;
        QTest::newRow("thumbnail height highest int") << int(VIEW_THUMBNAIL_SIZE_H) << int(INT_MAX) << 1024;
        QTest::newRow("thumbnail width 5000") << int(VIEW_THUMBNAIL_SIZE_W) << 5000 << 1024;
        QTest::newRow("third thumbnail entry 2048") << int(VIEW_THUMBNAIL_SIZE3) << 2048 << 1024;
        QTest::newRow("recent files 20") << int(RECENT_FILE_MAX) << 20 << 20;
        // A negative count has a meaning of its own here and stays, while the upper end is held at
        // 99.
        QTest::newRow("recent files none") << int(RECENT_FILE_MAX) << -1 << -1;
        QTest::newRow("recent files highest int") << int(RECENT_FILE_MAX) << int(INT_MAX) << 99;
    }
    // The key travels as an int column, so one body serves every setting. Each row changes one key
    // only, and the result does not depend on the other rows.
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

    // The expected lists have one entry per view of kThreeViews. Missing entries are filled at the
    // end with 7, the default set in the test body, so {1, 3} becomes {1, 3, 7}; surplus entries
    // are cut from the end, and those that remain keep their places.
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
        // The fillers come from the _DEF settings at the time of the repair, so these must be set
        // before it. Values like 7 and 0.25 make a filler easy to tell from an entry that was
        // given.
        ini->setInt(GRP_SIM_TYPE_DEF, 7);
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE_DEF, 0.25);
        ini->setIntList(GRP_SIM_TYPE_LIST, types);
        ini->setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, {0.9});
        ini->repairModeLists();
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST), expected);
        // One entry given, two filled in. The parentheses around the list keep the macro from
        // splitting its arguments at the commas inside the braces.
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.9, 0.25, 0.25}));
        // This list was never set, so all three of its entries are fillers.
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_VALID_LIST), (QList<double>{0.8, 0.8, 0.8}));
    }

    // The user mode lists follow the three views as well: one suffix grows to three with ".x.kivo"
    // as filler, and four names are cut to three. Unlike GRP_SIM_TYPE_LIST, an empty list here is
    // not filled.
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

    // A store marked with version 3 loses its own mode list, user mode names and detector settings
    // to those of version 4. The values set below all differ from the expected ones, so each check
    // shows that the upgrade replaced or cleared something.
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
        // One call does both steps. The parallel lists are sized to the three views still in
        // place, and the mode list is then exchanged for the upgraded one, which is why their
        // lengths differ afterwards.
        ini->repairModeLists();
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), IniMng::upgradedModeList());
        QCOMPARE(IniMng::upgradedModeList().size(), 11);
        // Index 2 was valid for the old list, but the views have changed under it, so the choice
        // starts again at the first.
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

    // From version 1 the sizing step counts more than the views in the list: two views and two
    // added group modes give four entries. The given {1, 1} stay in front and the fillers, 2, come
    // behind.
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
        // The mode list ends as the same upgraded list as from version 3, so the added group modes
        // can be seen only in the lengths of the parallel lists.
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), IniMng::upgradedModeList());
        QCOMPARE(ini->valInt(INI_VER), 4);
    }

    // Values that size a fingerprint or compare with a similarity: outside
    // the ranges of the data-file headers they are put back to their
    // defaults when the file is read, each with a log line; inside they stay.
    void fingerprintRanges_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("kept"); // invalid: back to the default
        // An invalid variant in the last column says two things to the test body: the default is
        // expected, and so is a log line. A valid one means that the value stays and nothing is
        // logged.
        const QVariant def;
        // Out of range means back to the default, not to the nearest limit: 100000 does not become
        // 1024, although 1024 itself is accepted two rows below.
        QTest::newRow("colour side 100000") << QByteArray("FC_NSIZE=100000") << QString("FC_NSIZE") << def;
        QTest::newRow("colour side 0") << QByteArray("FC_NSIZE=0") << QString("FC_NSIZE") << def;
        QTest::newRow("colour side 1024") << QByteArray("FC_NSIZE=1024") << QString("FC_NSIZE") << QVariant(1024);
        QTest::newRow("colour columns 1025") << QByteArray("FC_N_DIV_X=1025") << QString("FC_N_DIV_X") << def;
        // Both numbers are allowed by themselves, but 32 rows do not fit into a side of 16. The
        // pair is refused as a whole, so this row and the next load the same lines and check one
        // key each.
        QTest::newRow("colour rows finer than the side")
            << QByteArray("FC_NSIZE=16\nFC_N_DIV_Y=32") << QString("FC_N_DIV_Y") << def;
        QTest::newRow("side of that grid too") << QByteArray("FC_NSIZE=16\nFC_N_DIV_Y=32") << QString("FC_NSIZE") << def;
        // The file gives no side here, so the 32 rows are measured against the default side and
        // fit.
        QTest::newRow("colour rows 32 of 128") << QByteArray("FC_N_DIV_Y=32") << QString("FC_N_DIV_Y") << QVariant(32);
        QTest::newRow("colour step 0") << QByteArray("FC_COLOR_VAL_SAMP=0") << QString("FC_COLOR_VAL_SAMP") << def;
        QTest::newRow("colour step 257") << QByteArray("FC_COLOR_VAL_SAMP=257") << QString("FC_COLOR_VAL_SAMP") << def;
        // The step is judged together with the grid: 1 is refused with 32 x 32 cells but kept in
        // the next row, where the file leaves the grid at its defaults.
        QTest::newRow("colour step 1, too many bins for a 32 x 32 grid")
            << QByteArray("FC_COLOR_VAL_SAMP=1\nFC_N_DIV_X=32\nFC_N_DIV_Y=32") << QString("FC_COLOR_VAL_SAMP") << def;
        QTest::newRow("colour step 1") << QByteArray("FC_COLOR_VAL_SAMP=1") << QString("FC_COLOR_VAL_SAMP") << QVariant(1);
        QTest::newRow("keypoint width 16384")
            << QByteArray("IMGF_MAX_SIZE_W_DEF=16384") << QString("IMGF_MAX_SIZE_W_DEF") << def;
        QTest::newRow("keypoint height 16384")
            << QByteArray("IMGF_MAX_SIZE_H_DEF=16384") << QString("IMGF_MAX_SIZE_H_DEF") << def;
        QTest::newRow("keypoint height 1024")
            << QByteArray("IMGF_MAX_SIZE_H_DEF=1024") << QString("IMGF_MAX_SIZE_H_DEF") << QVariant(1024);
        QTest::newRow("keypoint columns 0") << QByteArray("IMGF_W_DIV_DEF=0") << QString("IMGF_W_DIV_DEF") << def;
        QTest::newRow("keypoint rows 1025") << QByteArray("IMGF_H_DIV_DEF=1025") << QString("IMGF_H_DIV_DEF") << def;
        QTest::newRow("angle bins 361") << QByteArray("IMGF_A_DIV_DEF=361") << QString("IMGF_A_DIV_DEF") << def;
        QTest::newRow("angle bins 360") << QByteArray("IMGF_A_DIV_DEF=360") << QString("IMGF_A_DIV_DEF") << QVariant(360);
        QTest::newRow("keypoint limit 100000") << QByteArray("IMGF_N_LIMIT=100000") << QString("IMGF_N_LIMIT") << def;
        QTest::newRow("keypoint limit 1000") << QByteArray("IMGF_N_LIMIT=1000") << QString("IMGF_N_LIMIT") << QVariant(1000);
        QTest::newRow("area rate 1.5") << QByteArray("IMGF_SIZE_LIMIT_RATE=1.5") << QString("IMGF_SIZE_LIMIT_RATE") << def;
        QTest::newRow("area rate 1") << QByteArray("IMGF_SIZE_LIMIT_RATE=1") << QString("IMGF_SIZE_LIMIT_RATE")
                                     << QVariant(1.0);
        QTest::newRow("smoothing 4") << QByteArray("IMGF_GAUSSIAN_DEF=4") << QString("IMGF_GAUSSIAN_DEF") << def;
        // A detector set is one list, and a single bad entry sends the whole list back to its
        // default. Here it is the first two, in the next row the seventh (the area rate), and for
        // set 19 the sixth (the limit).
        QTest::newRow("detector set 2, huge sides")
            << QByteArray("USER2_FS=100000, 100000, 10, 10, 8, 40, 0.9, 0") << QString("USER2_FS") << def;
        QTest::newRow("detector set 0, area rate 2")
            << QByteArray("USER0_FS=256, 256, 10, 10, 8, 40, 2, 0") << QString("USER0_FS") << def;
        QTest::newRow("detector set 19, limit 0") << QByteArray("USER19_FS=64, 64, 4, 4, 8, 0") << QString("USER19_FS") << def;
        // Every entry sits on its upper limit, and the list must come back entry for entry as
        // text, with "1" still "1".
        QTest::newRow("detector set 2 at the largest values")
            << QByteArray("USER2_FS=1024, 1024, 1024, 1024, 360, 1000, 1, 3") << QString("USER2_FS")
            << QVariant(QStringList{"1024", "1024", "1024", "1024", "360", "1000", "1", "3"});
        // A list shorter than eight entries is accepted and not filled up; only the entries
        // present are checked.
        QTest::newRow("detector set 5, width only") << QByteArray("USER5_FS=512") << QString("USER5_FS")
                                                   << QVariant(QStringList{"512"});
        // Similarities run from 0 to 1 with both ends included, so 1.5 and -0.5 are put back while
        // 1 and 0 stay.
        QTest::newRow("edge limit 1.5") << QByteArray("VIEW_SIM_VAL_LIMIT_EDGE=1.5") << QString("VIEW_SIM_VAL_LIMIT_EDGE") << def;
        QTest::newRow("edge limit 1") << QByteArray("VIEW_SIM_VAL_LIMIT_EDGE=1") << QString("VIEW_SIM_VAL_LIMIT_EDGE")
                                      << QVariant(1.0);
        QTest::newRow("view limit -0.5") << QByteArray("VIEW_SIM_VAL_LIMIT_VIEW=-0.5") << QString("VIEW_SIM_VAL_LIMIT_VIEW")
                                         << def;
        QTest::newRow("view limit 0") << QByteArray("VIEW_SIM_VAL_LIMIT_VIEW=0") << QString("VIEW_SIM_VAL_LIMIT_VIEW")
                                      << QVariant(0.0);
        QTest::newRow("match threshold 2") << QByteArray("VIEW_SIM_VAL_VALID=2") << QString("VIEW_SIM_VAL_VALID") << def;
        QTest::newRow("default edge limit 7") << QByteArray("VIEW_SIM_VAL_LIMIT_EDGE_DEF=7")
                                              << QString("VIEW_SIM_VAL_LIMIT_EDGE_DEF") << def;
        QTest::newRow("default match threshold 0.25") << QByteArray("VIEW_SIM_VAL_VALID_DEF=0.25")
                                                      << QString("VIEW_SIM_VAL_VALID_DEF") << QVariant(0.25);
    }
    // Loads a file holding only the row's lines and checks three things: the value held, the log
    // line, and that no note is left waiting in the store.
    void fingerprintRanges()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, key);
        QFETCH(QVariant, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        QVERIFY(writeText(path, "[General]\n" + lines + "\n"));
        IniMng *ini = freshStore();
        // The switch has to be on and the log created before load(), since the repair reports
        // while the file is read. Without an open log the lines would wait in takeRepairNotes(),
        // as in searchSizes().
        ini->setBool(B_LOG, true);
        const QString log = dir.filePath("log.txt");
        LogMng::create(log);
        QVERIFY(ini->load(path));
        // The log is closed before it is read back below.
        LogMng::destroy();
        const int id = iniKeyFromName(key);
        const QVariant def = IniMng::defaultValue(id);
        // The default is asked from IniMng and not written into the rows, so a changed default
        // needs no change here unless a row builds on it, as "colour rows 32 of 128" does.
        QCOMPARE(heldAs(*ini, id, def), kept.isValid() ? kept : def);
        // The "=" ends the name, so a line about VIEW_SIM_VAL_LIMIT_EDGE_DEF is not taken for one
        // about VIEW_SIM_VAL_LIMIT_EDGE.
        const QByteArray line = "WARNING  Setting " + key.toLatin1() + "=";
        // Checked in both directions: a repaired value must have its line, and a value that was
        // kept must have none.
        QCOMPARE(readText(log).contains(line), !kept.isValid());
        QCOMPARE(ini->takeRepairNotes(), QStringList()); // written, not kept
    }

    // The search rounds and the worker count as read from a file: a round at
    // least, at most 256 workers (each gets its stage objects before a
    // search starts), a log line for each repair.
    void searchSizes_data()
    {
        // The two settings are repaired differently. Rounds below 1 go back to 10, while the
        // worker count moves to the nearer limit: 0 becomes 1 and 257 becomes 256.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("logged");
        QTest::newRow("rounds 0") << QByteArray("KDTREE_NLOOP_SEARCH=0") << 10 << true;
        QTest::newRow("rounds -5") << QByteArray("KDTREE_NLOOP_SEARCH=-5") << 10 << true;
        QTest::newRow("rounds 1") << QByteArray("KDTREE_NLOOP_SEARCH=1") << 1 << false;
        QTest::newRow("workers highest int") << QByteArray("N_THREAD=2147483647") << 256 << true;
        QTest::newRow("workers 257") << QByteArray("N_THREAD=257") << 256 << true;
        QTest::newRow("workers 256") << QByteArray("N_THREAD=256") << 256 << false;
        QTest::newRow("workers 0") << QByteArray("N_THREAD=0") << 1 << true;
        QTest::newRow("workers 8") << QByteArray("N_THREAD=8") << 8 << false;
    }
    // No log is created here, so the notes of the repair stay in the store until takeRepairNotes()
    // fetches them.
    void searchSizes()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        QFETCH(bool, logged);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        QVERIFY(writeText(path, "[General]\n" + line + "\n"));
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        // The key is the part of the line before "=", which saves a column of its own.
        const QByteArray key = line.left(line.indexOf('='));
        QCOMPARE(ini->valInt(iniKeyFromName(QString::fromLatin1(key))), expected);
        const QStringList notes = ini->takeRepairNotes();
        QCOMPARE(notes.size(), logged ? 1 : 0);
        // The note quotes the value as it stood in the file, not the repaired one, for example
        // "Setting N_THREAD=257". The condition also keeps first() away from an empty list.
        if (logged)
            QVERIFY2(notes.first().startsWith("Setting " + QString::fromLatin1(line)), qPrintable(notes.first()));
    }

    // A view's own threshold outside 0..1 becomes the value of the views
    // without an entry; the others stay.
    void thresholdListEntries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        QVERIFY(writeText(path, "[General]\nFRM_MODE_LIST=BIN_FILE, COLOR_FILE, OPENCV_FILE.2\n"
                                "VIEW_SIM_VAL_LIMIT_EDGE_DEF=0.6\n"
                                "VIEW_SIM_VAL_LIMIT_EDGE_LIST=0.5, 1.5, -1\n"
                                "VIEW_SIM_VAL_VALID_LIST=0, 0.3, 1\n"));
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        // 1.5 and -1 lie on either side of the range, and both become 0.6, the default given in
        // the same file; 0.5 keeps its place.
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.5, 0.6, 0.6}));
        QCOMPARE(ini->valDoubleList(VIEW_SIM_VAL_VALID_LIST), (QList<double>{0, 0.3, 1}));
        // The log was not open yet, as at start-up: the line waits for it.
        const QStringList notes = ini->takeRepairNotes();
        // One note covers the whole list although two entries changed. The second list has 0 and 1
        // as its ends, both allowed, and so adds none.
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.first().startsWith("Setting VIEW_SIM_VAL_LIMIT_EDGE_LIST=0.5, 1.5, -1"));
    }

    // A missing INI_VER does not count as an old layout: the two modes stay as written. The rest
    // of the repair still runs and gives the parallel list one entry for each of them.
    void fileWithoutVersionIsNotUpgraded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("v.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nFRM_MODE_LIST=BIN_FILE, COLOR_FILE\n");
        // Closing writes out what is still buffered, so load() sees the complete file.
        f.close();
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        QCOMPARE(ini->valStringList(FRM_MODE_LIST), (QStringList{"BIN_FILE", "COLOR_FILE"}));
        QCOMPARE(ini->valIntList(GRP_SIM_TYPE_LIST), (QList<int>{2, 2}));
        QVERIFY(!ini->isModified()); // repaired values are written only with a later change
    }
};

// The tests run with a QCoreApplication and need no display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIniRepair)
#include "test_inirepair.moc"
