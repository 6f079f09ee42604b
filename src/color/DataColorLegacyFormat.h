#pragma once
// The data files that older versions wrote for the colour modes (below
// "5_0"), one rule set per magic. Every version is a Qt 4.8 stream:
//
//   QString magic      "KIVO_" + CF, CDP or CDF + "_4_0", "_3_0", "_2_0", "_1_0"
//   qint32 total       4_0 and 3_0 only: a progress range
//   QString base folder item paths are relative to it
//   qint32 n, n items  the mode's item record (1_0: histograms as one map
//                      per grid cell); 4_0: an empty path is a placeholder
//                      whose content is in the file's cache folder
//   qint32 m, m pairs  qint32 id, QString text, qint8 level
//   qint32 l, l links  4_0: qint32 pair, item A, item B
//                      else: qint32 item, qint32 pair (one end)
#include <QString>

struct DataColorLegacyFormat
{
    QString strMagic;
    bool bTotal;        // a progress total follows the magic; progress is sent
    bool bCells;        // item histograms as per-cell maps (converted on read)
    bool bPlaceholders; // an item without a path has its content in the cache folder
    bool bTriples;      // links name a pair and both its items
    bool bKeepIds;      // stored item ids are kept unless taken; else all are new

    // The rules of the magic for the colour mode (4 CF, 5 CDP, 6 CDF); null
    // when that mode's reader of older files does not take it.
    static const DataColorLegacyFormat *find(int mode, const QString &magic);
    // Whether the mode is a colour mode with a reader of older files.
    static bool hasMode(int mode);
};
