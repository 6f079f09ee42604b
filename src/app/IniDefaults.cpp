// Defaults of every settings key.
#include "app/IniMng.h"

#include "app/AuxPath.h"
#include "platform/ProcessInfo.h"

#include <QFont>
#include <QMap>
#include <QProcess>

namespace {

// The memory limits below are worked out in whole units of this size, so a remainder of less than
// one unit is dropped.
const quint64 kMiB = 1048576;

// The application's default font, taken once per process: a later
// "Default Option" keeps the font of the first call even when the
// application font changed in between.
struct DefaultFont {
    QString family;
    int pointSize = 0;
    int weight = 0; // Qt 4 scale (0..99), as settings files store it
    bool italic = false;
};

// The static is filled by the first call and handed out by reference afterwards. QFont's default
// constructor takes the application font of that moment, so the first call has to come after the
// application font is set up.
const DefaultFont &processDefaultFont()
{
    static const DefaultFont font = [] {
        const QFont f;
        DefaultFont d;
        d.family = f.family();
        // This is -1 when the application font was sized in pixels, and the -1 is then stored as
        // it is.
        d.pointSize = f.pointSize();
        // Settings files keep Qt 4's weight scale (Normal = 50).
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        d.weight = f.legacyWeight();
        QT_WARNING_POP
        d.italic = f.italic();
        return d;
    }();
    return font;
}

// True only for the process's first setDefaults.
bool takeFirstDefaults()
{
    // The exchange returns the old value and leaves 0, so a single caller gets the 1 even when two
    // threads arrive together. Relaxed order is enough because no other data is handed over
    // through the flag.
    static QBasicAtomicInt first = Q_BASIC_ATOMIC_INITIALIZER(1);
    return first.fetchAndStoreRelaxed(0) == 1;
}

// The numbers after the dots match rows of kModeSets: 2 is the FAST row for files, 12 the FAST row
// for zipped folders. The length of this list, "--" included, also sets the length of the per-mode
// lists in setDefaults.
QStringList defaultModeList()
{
    return {"BIN_FILE", "OPENCV_FILE.2", "--", "BIN_GROUP", "OPENCV_GROUP.12"};
}

QList<double> repeated(double v, int n)
{
    return QList<double>(n, v);
}

// One row of kModeSets. The detector is the number of a parameter set as detectorDefault counts
// them, or -1 for a row that has none. The title is decoded as UTF-8 but the suffix as Latin-1, so
// a suffix must keep to Latin-1 characters.
struct ModeSetDefault {
    int detector;
    const char *title; // UTF-8
    const char *suffix;
};

// Local-feature mode sets 0..19: detector parameter set, title, suffix.
// An empty title means an empty text list.
const ModeSetDefault kModeSets[20] = {
    {0, "ファイル - EIGEN", ".egn_f.kivo"},
    {1, "ファイル - Harris", ".hrr_f.kivo"},
    {2, "ファイル - FAST", ".fst_f.kivo"},
    {3, "ファイル - STAR", ".str_f.kivo"},
    {4, "", ""},
    {5, "ファイル - SURF", ".srf_f.kivo"},
    {6, "ファイル - MSER", ".msr_f.kivo"},
    {7, "ファイル - ORB", ".orb_f.kivo"},
    {5, "フォルダ - SURF(簡易)", ".srf_dp.kivo"},
    {5, "フォルダ - SURF(全て)", ".srf_df.kivo"},
    {5, "フォルダZIP - SURF", ".srf_g.kivo"},
    {8, "ファイル - BRISK", ".bri.kivo"},
    {2, "フォルダZIP - FAST", ".fst_g.kivo"},
    {6, "フォルダZIP - MSER", ".msr_g.kivo"},
    {7, "フォルダZIP - ORB", ".orb_g.kivo"},
    {8, "フォルダZIP - BRISK", ".bri_g.kivo"},
    {-1, "", ""},
    {-1, "", ""},
    {-1, "", ""},
    {-1, "", ""},
};

// Detector parameter sets 0..8 (9..19 are empty).
QStringList detectorDefault(int m)
{
    // Number 4 has no case and gives an empty list, just as 9 to 19 do. Mode set 4, which refers
    // to it, has an empty title as well. Numbers stay text here because each set is stored as a
    // string list, in which the first entry names the detector.
    switch (m) {
    case 0: return {"EIGEN", "1000", "0.01", "1.0", "3", "0.04"};
    case 1: return {"HARRIS", "1000", "0.01", "1.0", "3", "0.04"};
    case 2: return {"FAST", "1", "true"};
    case 3: return {"STAR", "16", "30", "10", "8", "5"};
    case 5: return {"SURF", "400", "3", "4"};
    case 6: return {"MSER", "5", "60", "14400", ".25", ".2", "200", "1.01", ".003", "5"};
    case 7: return {"ORB", "500", "1.2", "8", "31", "0", "2", "0", "31"};
    case 8: return {"BRISK", "30", "3", "1.0"};
    default: return {};
    }
}

QStringList fingerprintDefault(int m)
{
    // The order is the one HistogramList is parsed in: width, height, columns, rows, orientation
    // bins, limit, area fraction, smoothing mode. setDefaults stores the same eight values one by
    // one under the IMGF_ keys, so a change here needs the same change there.
    if (m == 0)
        return {"256", "256", "10", "10", "8", "40", "0.90", "0"};
    return {};
}

// Writes both keys of mode set n, which must be 0 to 19, the rows of kModeSets.
void applyModeSet(IniMng &ini, int n)
{
    const ModeSetDefault &d = kModeSets[n];
    // Detector and text keys of successive sets lie two apart in the key numbering, so set 3 is 6
    // keys past set 0 and set 19 is 38 past it. A key added between them in the key list would
    // break this arithmetic.
    ini.setInt(ACT_MODE_OPENCV0_DETECTOR + 2 * n, d.detector);
    QStringList etc;
    if (*d.title)
        etc = QStringList{QString::fromUtf8(d.title), QString::fromUtf8("(モード説明)"),
                          QString::fromLatin1(d.suffix)};
    // The empty list is stored too, so an untitled set loses any text it held before.
    ini.setStringList(ACT_MODE_OPENCV0_ETC + 2 * n, etc);
}

// Uses the same step of two as applyModeSet. Sets without defaults are written as empty lists,
// which clears what a user or a loaded file had put there.
void applyDetectorSet(IniMng &ini, int m)
{
    ini.setStringList(USER0_DETECTOR + 2 * m, detectorDefault(m));
    ini.setStringList(USER0_FS + 2 * m, fingerprintDefault(m));
}

} // namespace

// Leaves 100 MiB of the physical memory to the rest of the system: 8192 MiB gives 8092 MiB.
quint64 IniMng::appMaxSizeFor(quint64 totalPhysicalBytes)
{
    quint64 m = totalPhysicalBytes / kMiB;
    // The test keeps the unsigned subtraction from wrapping and the result from becoming 0: 101
    // MiB gives 1 MiB, while 100 MiB stays 100 MiB. A total of 0 gives 0.
    if (m > 100)
        m -= 100;
    return m * kMiB;
}

// Half of what appMaxSizeFor gives, in whole MiB: 8192 MiB of memory leads to 8092 and then 4046
// MiB.
quint64 IniMng::cacheAppMaxSizeFor(quint64 totalPhysicalBytes)
{
    quint64 m = appMaxSizeFor(totalPhysicalBytes) / kMiB;
    // Values up to 2 MiB are kept, so a limit of 1 is not halved to 0. An odd value rounds down,
    // so 3 gives 1.
    if (m > 2)
        m /= 2;
    return m * kMiB;
}

// Tries windir, systemroot and systemdrive in that order and uses the first one present. A windir
// of "C:\Windows" becomes "C:/Windows/explorer.exe" before the path is made absolute and clean.
QString IniMng::explorerPathFrom(const QStringList &environment)
{
    QMap<QString, QString> env;
    for (const QString &entry : environment) {
        const QStringList parts = entry.split(QLatin1Char('='));
        // Names are lowered because Windows treats them without regard to case, while the map does
        // not. An entry without "=" gets an empty value, since value() does not read past the
        // list, and of equal names the last one wins.
        env.insert(parts.value(0).toLower(), parts.value(1));
    }
    // The Windows locations of the file explorer; absent on Linux, where the
    // views open folders with the desktop's opener instead.
    if (env.contains("windir"))
        return absoluteCleanPath(QString(env.value("windir") + "\\explorer.exe").replace('\\', '/'));
    if (env.contains("systemroot"))
        return absoluteCleanPath(QString(env.value("systemroot") + "\\explorer.exe").replace('\\', '/'));
    // Only the drive is known here, so the folder name is assumed: "C:" gives
    // "C:/windows/explorer.exe".
    if (env.contains("systemdrive"))
        return env.value("systemdrive") + "/windows/explorer.exe";
    return QString();
}

// Gives one number for each entry in the same order, "--" included, so the result can be indexed
// like the mode list itself.
QList<int> IniMng::grpSimTypesFor(const QStringList &modeList)
{
    QList<int> out;
    for (const QString &entry : modeList) {
        // The set number is cut off first, because the endings are looked for in the name alone:
        // "X_FULL.3" is tested as "X_FULL" and gives 3. The entries of defaultModeList have
        // neither ending, so each gives 2.
        const QString name = entry.section(QLatin1Char('.'), 0, 0);
        if (name.endsWith("_PLAIN"))
            out.append(1);
        else if (name.endsWith("_FULL"))
            out.append(3);
        else
            out.append(2);
    }
    return out;
}

// Keeps the entries of defaultModeList in their order and adds the MSER, ORB and BRISK sets for
// files and for zipped folders. It has eleven entries, while setDefaults makes its per-mode lists
// for the shorter list.
QStringList IniMng::upgradedModeList()
{
    return {"BIN_FILE", "OPENCV_FILE.2", "OPENCV_FILE.6", "OPENCV_FILE.7", "OPENCV_FILE.11", "--",
            "BIN_GROUP", "OPENCV_GROUP.12", "OPENCV_GROUP.13", "OPENCV_GROUP.14", "OPENCV_GROUP.15"};
}

// Resets just the mode set and detector set keys and leaves other settings alone. setDefaults runs
// the same two loops.
void IniMng::setModeSetDefaults()
{
    for (int n = 0; n < 20; ++n)
        applyModeSet(*this, n);
    for (int m = 0; m < 20; ++m)
        applyDetectorSet(*this, m);
}

// Overwrites values already loaded, so a settings file has to be loaded after this call. The
// setter used for a key matters too: storeLoaded converts a scalar from an INI file to the type
// already held and drops it when the key holds nothing. Some later lines read back values stored
// further up, so the order counts.
void IniMng::setDefaults()
{
    const QStringList modeList = defaultModeList();
    const int nModes = modeList.size();

    setString(VERSION, "4.0.0");
    // load() looks for the settings file from this folder when it has no path. Loading never
    // changes the key, so after this call the program's real folder must be set again by the
    // caller.
    setString(BIN_DIR, "./");
    setBool(B_LOG, false);
    setString(LANG, "ja");
    setInt(NODE_LEVEL_DEF, 1);
    setInt(EDGE_LEVEL_DEF, 1);
    // These values fit colorGridFits: step 32 gives 9 levels per channel and 729 bins per cell, so
    // the 4 x 4 grid has 11664 bins, below both kColorMaxBins and kColorMaxEntries.
    setInt(FC_NSIZE, 128);
    setInt(FC_N_DIV_X, 4);
    setInt(FC_N_DIV_Y, 4);
    setInt(FC_COLOR_VAL_SAMP, 32);
    setBool(DP_SIM_VAL_SINGLE, true);

    setStringList(FRM_MODE_ORG_LIST, {});
    setBoolList(FRM_B_MODE_ORG_LIST, {});
    setStringList(USER_MODE_NAME_ORG_LIST, {});
    setStringList(USER_MODE_EXPLAIN_ORG_LIST, {});
    setStringList(USER_MODE_SUFFIX_ORG_LIST, {});
    setStringList(FRM_MODE_LIST, modeList);
    setInt(I_MODE, 0);
    setStringList(USER_MODE_NAME_LIST, {});
    setStringList(USER_MODE_EXPLAIN_LIST, {});
    setStringList(USER_MODE_SUFFIX_LIST, {});

    // Keys 22..61 and 70..109 around the fingerprint defaults 62..69.
    for (int n = 0; n < 20; ++n)
        applyModeSet(*this, n);
    setInt(IMGF_MAX_SIZE_W_DEF, 256);
    setInt(IMGF_MAX_SIZE_H_DEF, 256);
    setInt(IMGF_W_DIV_DEF, 10);
    setInt(IMGF_H_DIV_DEF, 10);
    setInt(IMGF_A_DIV_DEF, 8);
    setInt(IMGF_N_LIMIT, 40);
    setDouble(IMGF_SIZE_LIMIT_RATE, 0.9);
    setInt(IMGF_GAUSSIAN_DEF, 0);
    for (int m = 0; m < 20; ++m)
        applyDetectorSet(*this, m);

    setInt(KDTREE_NLEAF, 0);
    setInt(KDTREE_NLOOP_SEARCH, 10);
    setInt(NE_MAX, 10);
    setBool(B_RENODE_REPAIR, false);
    setInt(THREAD_BUFSIZE_TARGET, 10);
    setInt(THREAD_BUFSIZE_NODE, 10000);
    setInt(THREAD_BUFSIZE_EDGE, 1000);
    setInt(THREAD_BUFSIZE_RENODE, 1000);
    setInt(THREAD_BUFSIZE_REEDGE, 1000);
    setInt(THREAD_BUFSIZE_DATATR, 100);
    setInt(THREAD_PRIORITY, 2);
    setInt(N_THREAD, 1);
    setInt(CMD_STACK_SIZE, 10);

    setString(KB_DOUBLE_CLICK, " ");
    setString(KB_LEVEL_PLUS, "z");
    setString(KB_LEVEL_MINUS, "x");
    setString(KB_REVIEW, "r");
    setString(KB_DELETE, "d");
    setInt(COMP_TYPE, 1);
    setString(EXPLORER_PATH, QString());
    // The result depends on the machine and is empty when none of the three variables is set.
    setString(EXPLORER_PATH, explorerPathFrom(QProcess::systemEnvironment()));
    setString(BROWSER_PATH, "rundll32");
    setStringList(BROWSER_ARG_LIST, {});
    setBool(INIT_AUTO_LOAD, true);
    setBool(LOAD_SAFE, false);
    setStringList(RECENT_FILE_LIST, {});
    setInt(RECENT_FILE_MAX, 8);
    setString(TABLE_STATE, "0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50");
    setBool(TABLE_SORT, true);
    setBool(VIEW_COL_THUMB_A, true);
    setBool(VIEW_COL_NAME_A, true);
    setBool(VIEW_COL_LEVEL_A, false);
    setBool(VIEW_COL_THUMB_B, true);
    setBool(VIEW_COL_NAME_B, true);
    setBool(VIEW_COL_LEVEL_B, false);
    setBool(VIEW_COL_SIM_VAL, true);
    setBool(VIEW_COL_SIM_LV, false);
    setInt(VIEW_LIMIT_EDGE, 1000);
    setInt(VIEW_LIMIT_EDGE1, 150);
    setInt(VIEW_LIMIT_EDGE2, 500);
    setInt(VIEW_LIMIT_EDGE3, 1000);
    setInt(VIEW_LIMIT_EDGE4, -1);
    setInt(VIEW_LIMIT_EDGE5, -1);
    setString(SIM_VAL_FORMAT, "%4.2f");
    setInt(VIEW_SIM_TYPE, 0);
    setInt(GRP_SIM_TYPE, 2);
    setDouble(VIEW_SIM_VAL_VALID, 0.8);
    setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.8);
    setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
    setInt(GRP_SIM_TYPE_DEF, 2);
    setDouble(VIEW_SIM_VAL_VALID_DEF, 0.8);
    setDouble(VIEW_SIM_VAL_LIMIT_VIEW_DEF, 0.8);
    setDouble(VIEW_SIM_VAL_LIMIT_EDGE_DEF, 0.7);
    // This list and the three after it are all sized by the same modeList, five entries each, so
    // one index fits them all.
    setIntList(GRP_SIM_TYPE_LIST, grpSimTypesFor(modeList));
    setDoubleList(VIEW_SIM_VAL_VALID_LIST, repeated(0.8, nModes));
    setDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST, repeated(0.8, nModes));
    setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, repeated(0.7, nModes));
    setInt(VIEW_EDGE_FILTER_LEVEL_ENUM, 1);
    // Reads the level stored near the top of this method, so it must stay below that line. The
    // node filter two lines down depends on NODE_LEVEL_DEF in the same way.
    setInt(VIEW_EDGE_FILTER_LEVEL_VAL, valInt(EDGE_LEVEL_DEF));
    setInt(VIEW_NODE_FILTER_LEVEL_ENUM, 1);
    setInt(VIEW_NODE_FILTER_LEVEL_VAL, valInt(NODE_LEVEL_DEF));
    setBool(VIEW_NODE_COMP_INV_ORDER, false);
    setInt(VIEW_NODE_COMP, 1);
    setInt(VIEW_NODE_NAME, 0);
    setBool(VIEW_THUMBNAIL, false);
    setInt(VIEW_THUMBNAIL_SIZE_W, 32);
    setInt(VIEW_THUMBNAIL_SIZE_H, 32);
    setInt(VIEW_THUMBNAIL_SIZE1, 32);
    setInt(VIEW_THUMBNAIL_SIZE2, 64);
    setInt(VIEW_THUMBNAIL_SIZE3, 128);
    setBool(ALWAYS_VIEW_DATA_INFO, true);
    setBool(OPT_AUTO_RESIZE_RC, false);

    // The default font entries are the application's font of the first call;
    // later calls leave them as they are (a loaded file's, or one set since).
    // A store made after destroy() has none yet and gets the first call's.
    if (takeFirstDefaults() || !valueRef(OPT_DEF_FONT_FAMILY).isValid()) {
        // The four entries are written together, which is why the test on the family alone can
        // stand for all of them.
        const DefaultFont &font = processDefaultFont();
        setString(OPT_DEF_FONT_FAMILY, font.family);
        setInt(OPT_DEF_FONT_POINTSIZE, font.pointSize);
        setInt(OPT_DEF_FONT_WEIGHT, font.weight);
        setBool(OPT_DEF_FONT_ITALIC, font.italic);
    }
    // The fonts in use go back to the default entries on every call. This must follow the block
    // above, which may have only just filled those entries.
    setString(OPT_FONT_FAMILY, valString(OPT_DEF_FONT_FAMILY));
    setInt(OPT_FONT_POINTSIZE, valInt(OPT_DEF_FONT_POINTSIZE));
    setInt(OPT_FONT_WEIGHT, valInt(OPT_DEF_FONT_WEIGHT));
    setBool(OPT_FONT_ITALIC, valBool(OPT_DEF_FONT_ITALIC));

    // Asked once, so that both memory limits below come from the same figure.
    const quint64 totalMemory = Platform::totalPhysicalMemory();
    setBool(B_UNION_DUST, true);
    setString(DUST_PATH, "./dust");
    setString(DRIVE_DUST_PATH, "temp_dust");
    setUInt64(APP_MAX_SIZE, appMaxSizeFor(totalMemory));
    setBool(B_LIMIT_MEM, true);
    setBool(B_CACHE_MEM, false);
    setString(CACHE_MEM_PATH, "./cache");
    setUInt64(CACHE_APP_MAX_SIZE, cacheAppMaxSizeFor(totalMemory));
    setInt(N_CACHE_BLOCK, 10);
    setBool(CLEAR_DUST_AT_END, true);

    setBool(CONFIRM_CLOSE_EVENT, true);
    setInt(MAINWINDOW_X, -1);
    setInt(MAINWINDOW_Y, -1);
    setInt(MAINWINDOW_WIDTH, 500);
    setInt(MAINWINDOW_HEIGHT, 200);
    setString(MAINWINDOW_STATE, QString());
    setStringList(TOOLBAR_SYS_ID, {"FILE_SAVE", "--", "EDIT_UNDO", "EDIT_REDO", "--", "EDIT_NODE_ZIP"});
    setStringList(TOOLBAR_SYS_LBL, {});
    setStringList(TOOLBAR_BIN_ID, {"VIEW_SIM_TYPE"});
    setStringList(TOOLBAR_BIN_LBL, {});
    setStringList(TOOLBAR_OPENCV_ID, {"VIEW_SIM_VAL_LIMIT_VIEW", "VIEW_SIM_VAL_LIMIT_EDGE"});
    setStringList(TOOLBAR_OPENCV_LBL, {});
    setStringList(TOOLBAR_USER0_ID, {});
    setStringList(TOOLBAR_USER0_LBL, {});
    setStringList(TOOLBAR_USER1_ID, {});
    setStringList(TOOLBAR_USER1_LBL, {});
    setStringList(TOOLBAR_USER2_ID, {});
    setStringList(TOOLBAR_USER2_LBL, {});
    setBool(FRM_DIRCATE_GROUPING, true);
    setBool(FRM_DIRCATE_CTFILE_USE, true);
    setString(FRM_DIRCATE_CTFILE, QString());
    setInt(FRM_DIRCATE_DC_ACT_MODE, 0);
    setBool(FRM_DIRCATE_TREE_SORT, true);
    setBool(VIEW_FILE_INFO_DETAIL, true);
    setInt(IMG_VIEW_MODE_ENUM, 1);
    setInt(DLG_FILE_VIEW_X, -1);
    setInt(DLG_FILE_VIEW_Y, -1);
    setInt(DLG_FILE_VIEW_WIDTH, -1);
    setInt(DLG_FILE_VIEW_HEIGHT, -1);
    setString(DLG_FILE_VIEW_TABLE_STATE, QString());
    setBool(HIDE_FILE_VIEW_DIFF_SIM_VAL, true);
    // Head and tail are an opening and a closing tag, so a change of element in one needs the same
    // change in the other.
    setString(COMP_EMP_HEAD, "<span style=\"font-weight:bold; background:#ffff00;\">");
    setString(COMP_EMP_TAIL, "</span>");
    setBool(VIEW_FILE_INFO, false);
    setBool(VIEW_COMMAND_BUTTON, false);
    setInt(DLG_IMAGE_VIEWER_X, -1);
    setInt(DLG_IMAGE_VIEWER_Y, -1);
    setInt(DLG_IMAGE_VIEWER_WIDTH, -1);
    setInt(DLG_IMAGE_VIEWER_HEIGHT, -1);
    setInt(DLG_DIR_EDIT_X, -1);
    setInt(DLG_DIR_EDIT_Y, -1);
    setInt(DLG_DIR_EDIT_W, -1);
    setInt(DLG_DIR_EDIT_H, -1);
    setInt(DLG_QUERY_X, -1);
    setInt(DLG_QUERY_Y, -1);
    setInt(DLG_QUERY_W, -1);
    setInt(DLG_QUERY_H, -1);
    setString(DLG_QUERY_TABLE_STATE, QString());
    setBool(DLG_QUERY_THUMB, false);
    setInt(DLG_IMAGE_LIST_X, -1);
    setInt(DLG_IMAGE_LIST_Y, -1);
    setInt(DLG_IMAGE_LIST_W, -1);
    setInt(DLG_IMAGE_LIST_H, -1);
    setBool(DLG_IL_VIEW_BUTTON_FRAME, true);
    setInt(DLG_IL_LIST_VIEW_MODE, 0);
    setInt(DLG_IL_ICON_SIZE, 0);
    setInt(DLG_IL_ZOOM_TYPE, 0);
    setInt(DLG_IL_MOUSE_CLICK_MODE, 2);
    setInt(DLG_IL_MOUSE_WHEEL_MODE, 0);
    setInt(DLG_IL_MOUSE_WHEEL_SENSITIVE, 5);
    setBool(DLG_IL_INIT_SCROLL_AT_REDRAW, true);
    setInt(DLG_IL_SPLIT_SIZE0, 50);
    setInt(DLG_IL_SPLIT_SIZE1, 100);

    setBool(FRM_RE_DIRE, false);
    setInt(INI_VER, 4);
    // isRunTimeKey keeps this key out of loading, so a settings file cannot switch it on. INI_VER
    // and DDEBUG are not on that list, and a loaded file can replace them.
    setBool(ZUD, false);
    setBool(DDEBUG, false);
}
