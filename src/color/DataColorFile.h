#pragma once
// The collection of the colour file mode (CF): the histogram file
// collection (DataHistogramFile.h) over colour items; the text is the
// capped intersection ("0.93" with "%4.2f"). An unreadable file (empty
// histogram) is never paired.
#include "color/DataColor.h"
#include "core/DataHistogramFile.h"
#include "core/NodeColorFile.h"

extern template class DataHistogramFile<DataColor, NodeColorFile, FeatureColor>;

class DataColorFile : public DataHistogramFile<DataColor, NodeColorFile, FeatureColor>
{
public:
    DataColorFile();
    ~DataColorFile() override;

protected:
    FeatureColor featureOfFile(const QString &path) const override { return histogramOfFile(path); }
    HistogramScore scoreFiles(const FeatureColor &a, const FeatureColor &b) const override;
    bool itemsAreFolders() const override { return false; }
    const char *debugTitle() const override { return "DataColorFile::printDebug()"; }
    bool debugShowsNq() const override { return true; }
};
