#pragma once
// The rules that decide which pairs a result table shows and how: the item
// and pair level filters, the match-kind filter, which item is side A, and
// the name text and tooltip of an item. Pure functions of their arguments;
// the views read the settings once per row or review and pass them in.
#include <QByteArray>
#include <QString>

// The filter and order settings, read once (PairFilterSettings::fromSettings).
struct PairFilterSettings
{
    int nLimit = 1000;       // VIEW_LIMIT_EDGE; 0 or less: no limit
    int nNodeFilter = 1;     // VIEW_NODE_FILTER_LEVEL_ENUM
    int nNodeFilterVal = 0;  // VIEW_NODE_FILTER_LEVEL_VAL
    int nEdgeFilter = 1;     // VIEW_EDGE_FILTER_LEVEL_ENUM
    int nEdgeFilterVal = 0;  // VIEW_EDGE_FILTER_LEVEL_VAL
    int nSimType = 0;        // VIEW_SIM_TYPE
    int nNodeComp = 0;       // VIEW_NODE_COMP
    bool bCompInverse = false; // VIEW_NODE_COMP_INV_ORDER
    int nCompType = 1;       // COMP_TYPE

    static PairFilterSettings fromSettings();
    bool limitReached(int rows) const { return nLimit > 0 && rows >= nLimit; }
};

// Item levels: 2 both = x, 3 both != x, 4 both >= x, 5 both <= x, 6 equal,
// 7 different; any other type passes.
bool passesNodeLevelFilter(int type, int x, int levelA, int levelB);
// Pair level: 2 = x, 3 != x, 4 >= x, 5 <= x; any other type passes.
bool passesEdgeLevelFilter(int type, int x, int level);
// The kind filter of a row made while a search runs: with kind k != 0 a
// "1:1" text passes only for 6, a "1:0" text only for 7, any other text passes.
bool passesSimKindOnAdd(int kind, const QByteArray &text);

// What the A/B order compares of one side.
struct PairSide
{
    QString strPath;
    int nLevel = 0;
};
// Whether A and B change places by VIEW_NODE_COMP (1 path, 2 file name,
// 3 level, 4 modification time, 5 file size; others keep the order):
// ascending, or descending with the inverse flag; equal values keep it.
bool swapSides(int comp, bool inverse, const PairSide &a, const PairSide &b);

// VIEW_NODE_NAME: 1 the full path, 2 relative to the base folder, 3 the last
// component (any other value shows the full path).
QString nodeNameText(int nameType, const QString &path, const QString &dirBase);
// The tooltip that goes with it: none for 1, the full path for 2, the
// relative path for 3.
QString nodeNameToolTip(int nameType, const QString &path, const QString &dirBase);
