#pragma once
// The collection of the local-feature folder mode that may decide by the
// first image (OpenCVDP, code 14); see DataHistogramDirPlain.h. Its recheck
// keeps or drops a pair by the first images whatever DP_SIM_VAL_SINGLE
// says.
#include "core/DataHistogramDirPlain.h"
#include "localfeature/DataOpenCVDir.h"

extern template class DataHistogramDirPlain<DataOpenCVDir>;

class DataOpenCVDirPlain : public DataHistogramDirPlain<DataOpenCVDir>
{
public:
    DataOpenCVDirPlain();
    ~DataOpenCVDirPlain() override;

protected:
    HistogramScore recheck_unlock(Node *a, Node *b) override;
    const char *debugTitle() const override { return "DataOpenCVDirPlain::printDebug()"; }
    bool debugShowsNq() const override { return true; }
};
