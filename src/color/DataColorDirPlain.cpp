/*
 * Registers the CDP collection, whose behaviour comes from the instantiated template.
 */
#include "color/DataColorDirPlain.h"

#include "core/DataHistogramDirPlainImpl.h"
#include "core/DataMode.h"

template class DataHistogramDirPlain<DataColorDir>;

DataColorDirPlain::DataColorDirPlain()
{
    // Mode 5 also selects the CDP formats in DataColorLegacyFormat::find().
    registerDataMode(typeid(DataColorDirPlain), 5);
}

DataColorDirPlain::~DataColorDirPlain() = default;
