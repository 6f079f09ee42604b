#pragma once
// The readers of older local-feature data files hold the collection's
// mutexSub for their whole run and file the items they take in the mode's
// index themselves, as the data-file threads fill the base fields
// (DataFileAccess.h). This opens those two members of the mode collections
// to them and nobody else.
#include <QMutex>

class DataModeBase;
class Node;

struct DataOpenCVLegacyAccess
{
    static QMutex &mutexOf(DataModeBase &data);
    // The caller holds mutexSub.
    static void indexItem(DataModeBase &data, Node *item);
};
