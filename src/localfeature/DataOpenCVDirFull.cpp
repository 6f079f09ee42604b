/*
 * Registers the collection under mode code 15 and leaves each pair's decision to dirScore_unlock
 * alone.
 */
#include "localfeature/DataOpenCVDirFull.h"

#include "core/DataMode.h"

DataOpenCVDirFull::DataOpenCVDirFull()
{
    registerDataMode(typeid(DataOpenCVDirFull), 15);
}

DataOpenCVDirFull::~DataOpenCVDirFull() = default;

HistogramScore DataOpenCVDirFull::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    return dirScore_unlock(a, b, text);
}
