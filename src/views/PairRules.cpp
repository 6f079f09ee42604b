/*
 * Decides which item pairs a result table takes in, which item stands on side A and how an item's
 * name reads. fromSettings() takes a snapshot of the settings, so later changes reach a caller
 * only with a new one; the other functions work on plain arguments and keep no state. Ordering by
 * time or size asks the disk, so its answer can change between calls.
 */
#include "views/PairRules.h"

#include "app/IniMng.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

PairFilterSettings PairFilterSettings::fromSettings()
{
    PairFilterSettings s;
    s.nLimit = IniMng::getInt(VIEW_LIMIT_EDGE);
    s.nNodeFilter = IniMng::getInt(VIEW_NODE_FILTER_LEVEL_ENUM);
    s.nNodeFilterVal = IniMng::getInt(VIEW_NODE_FILTER_LEVEL_VAL);
    s.nEdgeFilter = IniMng::getInt(VIEW_EDGE_FILTER_LEVEL_ENUM);
    s.nEdgeFilterVal = IniMng::getInt(VIEW_EDGE_FILTER_LEVEL_VAL);
    s.nSimType = IniMng::getInt(VIEW_SIM_TYPE);
    s.nNodeComp = IniMng::getInt(VIEW_NODE_COMP);
    s.bCompInverse = IniMng::getBool(VIEW_NODE_COMP_INV_ORDER);
    s.nCompType = IniMng::getInt(COMP_TYPE);
    return s;
}

bool passesNodeLevelFilter(int type, int x, int a, int b)
{
    switch (type) {
    case 2: return a == x && b == x;
    // Both levels must differ from x, so this is not the opposite of type 2: with x = 5, the
    // levels 5 and 7 fail both.
    case 3: return a != x && b != x;
    case 4: return a >= x && b >= x;
    case 5: return a <= x && b <= x;
    case 6: return a == b;
    case 7: return a != b;
    default: return true;
    }
}

bool passesEdgeLevelFilter(int type, int x, int level)
{
    switch (type) {
    case 2: return level == x;
    case 3: return level != x;
    case 4: return level >= x;
    case 5: return level <= x;
    default: return true;
    }
}

bool passesSimKindOnAdd(int kind, const QByteArray &text)
{
    if (kind == 0)
        return true;
    // Kind 6 takes a 1:1 text and refuses a 1:0 text; kind 3, say, refuses both but still lets
    // other texts through.
    if (text.startsWith("1:1"))
        return kind == 6;
    if (text.startsWith("1:0"))
        return kind == 7;
    return true;
}

namespace {

// <0, 0, >0 as a is below, equal to or above b.
int compareSides(int comp, const PairSide &a, const PairSide &b)
{
    switch (comp) {
    case 1:
        return QString::compare(a.strPath, b.strPath, Qt::CaseSensitive);
    case 2:
        return QString::compare(a.strPath.section('/', -1), b.strPath.section('/', -1),
                                Qt::CaseSensitive);
    case 3:
        return a.nLevel - b.nLevel;
    case 4: {
        const QDateTime ta = QFileInfo(a.strPath).lastModified();
        const QDateTime tb = QFileInfo(b.strPath).lastModified();
        return ta < tb ? -1 : (tb < ta ? 1 : 0);
    }
    case 5: {
        // Compared rather than subtracted, since a 64-bit difference may not fit the int result. A
        // file that does not exist counts as size 0.
        const qint64 sa = QFileInfo(a.strPath).size();
        const qint64 sb = QFileInfo(b.strPath).size();
        return sa < sb ? -1 : (sb < sa ? 1 : 0);
    }
    default:
        return 0;
    }
}

} // namespace

bool swapSides(int comp, bool inverse, const PairSide &a, const PairSide &b)
{
    // Positive means A sorts after B. Levels 5 and 2 give 3, so the sides change places, but not
    // with inverse; 0 passes neither test.
    const int c = compareSides(comp, a, b);
    return inverse ? c < 0 : c > 0;
}

QString nodeNameText(int nameType, const QString &path, const QString &dirBase)
{
    switch (nameType) {
    case 2: return QDir(dirBase).relativeFilePath(path);
    case 3: return path.section('/', -1);
    default: return path;
    }
}

QString nodeNameToolTip(int nameType, const QString &path, const QString &dirBase)
{
    switch (nameType) {
    case 2: return path;
    case 3: return QDir(dirBase).relativeFilePath(path);
    default: return QString();
    }
}
