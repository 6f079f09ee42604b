// Consistency of the settings after a file was read.
#include "app/IniMng.h"
#include "app/ThumbnailSize.h"

namespace {

template <typename T>
bool fitLength(QList<T> &list, int length, const T &filler)
{
    if (list.size() == length)
        return false;
    while (list.size() < length)
        list.append(filler);
    while (list.size() > length)
        list.removeLast();
    return true;
}

} // namespace

void IniMng::repairModeLists()
{
    // 1. Views: every mode-list entry but the separators. Each makes a view
    // with its own table and menus at start (about 0.1 MB and 3 ms): a
    // hand-edited list of a million entries would exhaust the memory, so the
    // list ends before its 101st view.
    constexpr int kMaxViews = 100;
    QStringList modeList = valStringList(FRM_MODE_LIST);
    for (int i = 0, seen = 0; i < modeList.size(); ++i) {
        if (modeList.at(i) != QLatin1String("--") && ++seen > kMaxViews) {
            modeList = modeList.mid(0, i);
            setStringList(FRM_MODE_LIST, modeList);
            break;
        }
    }
    QStringList views = modeList;
    views.removeAll(QStringLiteral("--"));
    const int k = views.size();

    // 2. Current view; the folder categoriser adds one view.
    const int iMode = valInt(I_MODE);
    const int nViews = valBool(FRM_RE_DIRE) ? k + 1 : k;
    if (iMode < 0 || iMode >= nViews)
        setInt(I_MODE, 0);

    // 3. Levels.
    for (int key : {NODE_LEVEL_DEF, EDGE_LEVEL_DEF}) {
        const int level = valInt(key);
        if (level < 0 || level > 256)
            setInt(key, 0);
    }

    // Fingerprint parameters and thresholds within the header ranges, before
    // the "_DEF" thresholds fill the lists below.
    repairFingerprintSettings();
    repairSearchSizes();

    // 4. Value lists that run parallel to the views.
    QList<int> grpTypes = valIntList(GRP_SIM_TYPE_LIST);
    if (fitLength(grpTypes, k, valInt(GRP_SIM_TYPE_DEF)))
        setIntList(GRP_SIM_TYPE_LIST, grpTypes);
    const int doubleLists[3][2] = {
        {VIEW_SIM_VAL_VALID_LIST, VIEW_SIM_VAL_VALID_DEF},
        {VIEW_SIM_VAL_LIMIT_VIEW_LIST, VIEW_SIM_VAL_LIMIT_VIEW_DEF},
        {VIEW_SIM_VAL_LIMIT_EDGE_LIST, VIEW_SIM_VAL_LIMIT_EDGE_DEF},
    };
    for (const auto &pair : doubleLists) {
        QList<double> list = valDoubleList(pair[0]);
        if (fitLength(list, k, valDouble(pair[1])))
            setDoubleList(pair[0], list);
    }

    // 5. The user's own mode texts; an empty list means none and stays empty.
    const struct { int key; const char *filler; } userLists[3] = {
        {USER_MODE_NAME_LIST, ""},
        {USER_MODE_EXPLAIN_LIST, ""},
        {USER_MODE_SUFFIX_LIST, ".x.kivo"},
    };
    for (const auto &user : userLists) {
        QStringList list = valStringList(user.key);
        if (list.isEmpty())
            continue;
        if (fitLength(list, k, QString::fromLatin1(user.filler)))
            setStringList(user.key, list);
    }

    // 6. Ranges of the view choices.
    const struct { int key; int low; int high; int replacement; } ranges[6] = {
        {VIEW_EDGE_FILTER_LEVEL_ENUM, 0, 7, 1},
        {VIEW_NODE_FILTER_LEVEL_ENUM, 0, 7, 1},
        {VIEW_NODE_COMP, 0, 5, 1},
        {VIEW_NODE_NAME, 0, 3, 0},
        {IMG_VIEW_MODE_ENUM, 0, 3, 1},
        {COMP_TYPE, 1, 2, 1}, // Self or Query: the menu and the pair sets know no other
    };
    for (const auto &range : ranges) {
        const int v = valInt(range.key);
        if (v < range.low || v > range.high)
            setInt(range.key, range.replacement);
    }

    // The recent-file menu gets one entry per place at start: a stored
    // 2^31 would build entries for minutes.
    constexpr int kRecentFileMaxBound = 99;
    if (valInt(RECENT_FILE_MAX) > kRecentFileMaxBound)
        setInt(RECENT_FILE_MAX, kRecentFileMaxBound);

    for (int key : {VIEW_THUMBNAIL_SIZE_W, VIEW_THUMBNAIL_SIZE_H, VIEW_THUMBNAIL_SIZE1, VIEW_THUMBNAIL_SIZE2,
                    VIEW_THUMBNAIL_SIZE3}) {
        if (valInt(key) > kMaxThumbnailSize)
            setInt(key, kMaxThumbnailSize);
    }

    // 7. Files of an older layout get the current mode list and mode sets.
    const int iniVer = valInt(INI_VER);
    if (iniVer >= 4)
        return;
    if (iniVer == 1) {
        auto appendFillers = [this, &doubleLists] {
            QList<int> types = valIntList(GRP_SIM_TYPE_LIST);
            types.append(valInt(GRP_SIM_TYPE_DEF));
            setIntList(GRP_SIM_TYPE_LIST, types);
            for (const auto &pair : doubleLists) {
                QList<double> list = valDoubleList(pair[0]);
                list.append(valDouble(pair[1]));
                setDoubleList(pair[0], list);
            }
        };
        QStringList modes = valStringList(FRM_MODE_LIST);
        if (!modes.contains(QStringLiteral("BIN_GROUP"))) {
            modes << QStringLiteral("--") << QStringLiteral("BIN_GROUP");
            setStringList(FRM_MODE_LIST, modes);
            appendFillers();
        }
        if (!modes.contains(QStringLiteral("OPENCV_GROUP.10"))) {
            modes << QStringLiteral("OPENCV_GROUP.10");
            setStringList(FRM_MODE_LIST, modes);
            appendFillers();
        }
    }
    setStringList(FRM_MODE_LIST, upgradedModeList());
    setInt(I_MODE, 0);
    setStringList(USER_MODE_NAME_LIST, {});
    setStringList(USER_MODE_EXPLAIN_LIST, {});
    setStringList(USER_MODE_SUFFIX_LIST, {});
    setModeSetDefaults();
    setInt(INI_VER, 4);
}
