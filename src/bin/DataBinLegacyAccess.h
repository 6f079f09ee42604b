#pragma once
// The readers of older byte data files hold the collection's own mutex for
// their whole run and fill its digest index directly, as the data-file
// threads fill the base fields (DataFileAccess.h). This opens those two
// members of the byte file and byte folder collections to them and nobody
// else.
#include <QMutex>

class BinKeyIndex;
class Data;

struct DataBinLegacyAccess
{
    QMutex *mutexSub = nullptr;
    BinKeyIndex *mFN = nullptr;

    // Both null unless data is a byte file, folder or group collection.
    static DataBinLegacyAccess of(Data &data);
};
