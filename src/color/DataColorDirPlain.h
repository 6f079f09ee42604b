#pragma once
// The collection of the colour folder mode that may decide by the first
// image (CDP); see DataHistogramDirPlain.h.
#include "color/DataColorDir.h"
#include "core/DataHistogramDirPlain.h"

extern template class DataHistogramDirPlain<DataColorDir>;

class DataColorDirPlain : public DataHistogramDirPlain<DataColorDir>
{
public:
    DataColorDirPlain();
    ~DataColorDirPlain() override;

protected:
    const char *debugTitle() const override { return "DataColorDirPlain::printDebug()"; }
    bool debugShowsNq() const override { return false; }
};
