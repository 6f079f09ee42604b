#pragma once
// The data files that older versions wrote for the byte file and byte folder
// modes (below "5_0"), one rule set per magic. Every version is a Qt 4.8
// stream of sections, each a qint32 count and that many records:
//
//   QString magic
//   qint32 total                   4_0 and 2_0 only: a progress range
//   QString base folder            item paths are relative to it
//   items                          the mode's item record
//   pairs                          qint32 id, QString text, qint8 level
//   digest entries                 QByteArray digest, qint32 item id
//   links                          4_0: qint32 pair, item A, item B
//                                  else: qint32 item, qint32 pair (one end)
#include <QString>

struct DataBinLegacyFormat
{
    // How the pairs taken are ordered (and numbered) in the pair list.
    enum PairOrder {
        FirstLink, // by the first link that files them
        StoredId,  // by their stored id
        Record     // in the order of the pair records
    };

    QString strMagic;
    bool bTotal;                // a progress total follows the magic; progress is sent
    bool bRepairBase;           // a stored base that no longer exists is re-derived
    bool bLoadSafe;             // with LOAD_SAFE, items whose file or folder is missing are dropped
    bool bPlaceholders;         // an item without a path has its content in the cache folder
    bool bTriples;              // links name a pair and both its items
    bool bKeepIds;              // stored item ids are kept unless taken; else all are new
    PairOrder order;
    bool bSafeNeedsKey;         // with LOAD_SAFE an item without fingerprint is dropped too
    bool bRangeBeforePathIndex; // (0, total + kept items) is sent before the path index

    // The rules of the magic for the mode (1 BF, 2 BDP, 3 BDF); null when
    // the mode's reader of older files does not accept it.
    static const DataBinLegacyFormat *find(int mode, const QString &magic);
};
