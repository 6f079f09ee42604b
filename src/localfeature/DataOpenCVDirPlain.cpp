/*
 * Registers the collection under mode code 14 and rechecks pairs through firstScore_unlock,
 * passing null because no text is wanted.
 */
#include "localfeature/DataOpenCVDirPlain.h"

#include "core/DataHistogramDirPlainImpl.h"
#include "core/DataMode.h"

template class DataHistogramDirPlain<DataOpenCVDir>;

DataOpenCVDirPlain::DataOpenCVDirPlain()
{
    registerDataMode(typeid(DataOpenCVDirPlain), 14);
}

DataOpenCVDirPlain::~DataOpenCVDirPlain() = default;

HistogramScore DataOpenCVDirPlain::recheck_unlock(Node *a, Node *b)
{
    return firstScore_unlock(a, b, nullptr);
}
