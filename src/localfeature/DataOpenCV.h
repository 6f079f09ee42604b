#pragma once
// What the four local-feature collections share (DataOpenCVFile,
// DataOpenCVDirFull, DataOpenCVDirPlain, DataOpenCVGroup): the histogram
// collection (DataHistogram.h) over the family's KD-tree, the detector
// configuration with which histograms are made, and the mode header of the
// data file:
//   QStringList USER<i>_DETECTOR, QStringList USER<i>_FS (i the detector
//   index of the configuration, as the settings hold them when written),
//   double VIEW_SIM_VAL_LIMIT_VIEW, double VIEW_SIM_VAL_LIMIT_EDGE.
// Reading rebuilds the detector from the two lists (an unknown detector
// keeps the previous one) and makes the limits the current settings and
// entry nCacheNo of their per-view lists.
//
// A folder or group without histograms scores 0 (text "0.00/0.00"); such a
// pair links only when forced.
#include "core/DataHistogram.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/KDTreeOpenCV.h"
#include "localfeature/KDTreeOpenCV2.h"

#include <memory>

template <class Tree>
class DataOpenCV : public DataHistogram<Tree>
{
public:
    ~DataOpenCV() override;

    // The collection owns the configuration from now on; a previous one is
    // released. Set once, before the collection is used.
    void setImgFeature(ImgFeatureOpenCV *config);
    ImgFeatureOpenCV *imgFeature() const { return pImgFeature.get(); }
    const ImgFeatureOpenCV *detectorConfig() const override { return pImgFeature.get(); }

    // A header cut short, with limits outside 0..1 or with histogram values
    // outside the fingerprint ranges marks the stream corrupt and changes
    // neither a setting nor the configuration.
    void readHeader(QDataStream &in) override;
    void writeHeader(QDataStream &out) const override;
    // The limit settings and every member of the configuration, the
    // detector included, as they are now (the settings' parameter lists that
    // writeHeader stores are not what the configuration holds).
    std::function<void()> keepHeader() override;

protected:
    DataOpenCV();

    bool forcedLinksUndefined() const override { return true; }
    // The histogram of an image file with the configuration (empty without
    // one, or when the image gives no keypoint).
    FeatureOpenCV histogramOfFile(const QString &path) const;

    std::unique_ptr<ImgFeatureOpenCV> pImgFeature;
};

// Gives a local-feature collection (of either tree) the configuration,
// which it owns from then on. False, config released, when data is no
// local-feature collection.
bool adoptImgFeature(Data *data, std::unique_ptr<ImgFeatureOpenCV> config);

extern template class DataHistogram<KDTreeOpenCV>;
extern template class DataHistogram<KDTreeOpenCV2>;
extern template class DataOpenCV<KDTreeOpenCV>;
extern template class DataOpenCV<KDTreeOpenCV2>;
