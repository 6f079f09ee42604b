/*
 * Keeps the detector configuration of a local-feature collection, makes histograms with it and
 * stores it, with the two view limits, in the data file's header. readHeader checks all values
 * before it changes anything, and keepHeader captures the state beforehand so that a caller can
 * put it back.
 */
#include "localfeature/DataOpenCV.h"

#include "app/AuxStream.h"
#include "color/ColorHeader.h"
#include "core/DataHistogramImpl.h"
#include "localfeature/ThreadOpenCVLegacyLoad.h"

#include <optional>

template <class Tree>
DataOpenCV<Tree>::DataOpenCV()
{
    registerOpenCVOlderDataReaders();
}

template <class Tree>
DataOpenCV<Tree>::~DataOpenCV() = default;

template <class Tree>
void DataOpenCV<Tree>::setImgFeature(ImgFeatureOpenCV *config)
{
    // Resetting to the pointer already held would delete the configuration and leave it dangling.
    if (config != pImgFeature.get())
        pImgFeature.reset(config);
}

template <class Tree>
FeatureOpenCV DataOpenCV<Tree>::histogramOfFile(const QString &path) const
{
    FeatureOpenCV f;
    if (pImgFeature)
        ImgFeatureOpenCV::getFeatureFromFile(path, *pImgFeature, &f);
    return f;
}

template <class Tree>
void DataOpenCV<Tree>::writeHeader(QDataStream &out) const
{
    if (pImgFeature) {
        pImgFeature->write(out);
    } else {
        // Defaults are written so that the header has the same layout with or without a
        // configuration.
        const ImgFeatureOpenCV defaults;
        defaults.write(out);
    }
    out << IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW) << IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE);
}

template <class Tree>
void DataOpenCV<Tree>::readHeader(QDataStream &in)
{
    QStringList detector, histogram;
    double view = 0, edge = 0;
    AuxStream::readStringList(in, detector);
    AuxStream::readStringList(in, histogram);
    in >> view >> edge;
    if (in.status() != QDataStream::Ok)
        return;
    // The histogram values rule every later fingerprint of the view.
    if (!isLimit(view) || !isLimit(edge) || !ImgFeatureOpenCV::histogramListInRange(histogram)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    if (!pImgFeature)
        pImgFeature = std::make_unique<ImgFeatureOpenCV>();
    // An unknown detector keeps the previous one; the index stays.
    pImgFeature->createDetector(detector, histogram);
    storeLimitSettings(view, edge, this->nCacheNo);
}

template <class Tree>
std::function<void()> DataOpenCV<Tree>::keepHeader()
{
    const std::function<void()> settings = keepHeaderSettings();
    std::optional<ImgFeatureOpenCV::State> config;
    if (pImgFeature)
        config = pImgFeature->state();
    // The function captures this, so it must not outlive the collection. If there was no
    // configuration at the time of capture, one created since is released.
    return [this, settings, config] {
        settings();
        if (!config)
            pImgFeature.reset();
        else if (pImgFeature)
            pImgFeature->restore(*config);
    };
}

// Each tree type makes a separate class, so both casts are needed. If neither fits, config is
// destroyed with the parameter.
bool adoptImgFeature(Data *data, std::unique_ptr<ImgFeatureOpenCV> config)
{
    if (auto *d = dynamic_cast<DataOpenCV<KDTreeOpenCV> *>(data)) {
        d->setImgFeature(config.release());
        return true;
    }
    if (auto *d = dynamic_cast<DataOpenCV<KDTreeOpenCV2> *>(data)) {
        d->setImgFeature(config.release());
        return true;
    }
    return false;
}

// Other units see these as extern templates, so a further tree type needs its own lines here.
template class DataHistogram<KDTreeOpenCV>;
template class DataHistogram<KDTreeOpenCV2>;
template class DataOpenCV<KDTreeOpenCV>;
template class DataOpenCV<KDTreeOpenCV2>;
