#pragma once
// The readers of older colour data files hold the collection's mutexSub for
// their whole run and file the items in its KD-tree themselves, as the
// data-file threads fill the base fields (DataFileAccess.h). This opens
// those two members of the colour collections to them and nobody else.
#include <QMutex>

class DataColor;
class KDTreeColor;

struct DataColorLegacyAccess
{
    static QMutex &mutexOf(DataColor &data);
    static KDTreeColor &treeOf(DataColor &data);
};
