/*
 * Computes histograms from image files or zip members and stores them in the items. The three
 * compute functions overwrite what the item held, while completeOpenCVDirFeatures builds its list
 * aside and assigns it only after emptyFingerprintsThere has accepted the empty results.
 */
#include "core/NodeFeatureOpenCV.h"

#include "core/NodeFactory.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"
#include "core/Sampling.h"
#include "core/SamplingOpenCV.h"
#include "features/GrpSimType.h"
#include "features/ImgFeatureOpenCV.h"

namespace {

FeatureOpenCV histogramOf(const QString &path, const ImgFeatureOpenCV *config)
{
    FeatureOpenCV f;
    if (config)
        ImgFeatureOpenCV::getFeatureFromFile(path, *config, &f);
    return f;
}

} // namespace

void computeOpenCVFileFeature(NodeOpenCVFile *item, const ImgFeatureOpenCV *config)
{
    item->featOpenCV = histogramOf(item->strPath, config);
}

void computeOpenCVDirFeature(NodeOpenCVDir *item, const ImgFeatureOpenCV *config)
{
    item->lFeatures.clear();
    if (!item->lFileNames.isEmpty())
        item->lFeatures.append(histogramOf(item->filePath(), config));
}

void computeOpenCVGroupFeature(NodeOpenCVGroup *item, const ImgFeatureOpenCV *config, int grpSimType)
{
    if (item->bIsDir) {
        sampleDirFileFeaturesOpenCV(item->strPath, item->lFileNames, config, &item->lFeatures, grpSimType);
        return;
    }
    // The listing lives only for this call; the item's own names stay as they are.
    QList<ZipEntry> entries;
    zipGroupEntries(item->strPath, &entries);
    sampleZipMemberFeaturesOpenCV(item->strPath, &entries, config, &item->lFeatures, grpSimType);
}

bool completeOpenCVDirFeatures(NodeOpenCVDir *item, const ImgFeatureOpenCV *config)
{
    if (item->lFileNames.size() == item->lFeatures.size())
        return true;
    QList<FeatureOpenCV> features;
    // The first histogram is taken over unread, so the loop starts at kept: with 5 names and 1
    // histogram, names 1 to 4 are read.
    if (!item->lFeatures.isEmpty() && !item->lFileNames.isEmpty())
        features.append(item->lFeatures.first());
    const qsizetype kept = features.size();
    for (qsizetype i = kept; i < item->lFileNames.size(); ++i)
        features.append(histogramOf(item->strPath + QLatin1Char('/') + item->lFileNames.at(i), config));
    // Only the newly read histograms are checked; k + kept turns an index of the shortened list
    // back into a name index.
    if (!emptyFingerprintsThere(item->strPath, item->lFileNames, features.mid(kept),
                                [kept](qsizetype k) { return k + kept; }))
        return false;
    item->lFeatures = features;
    return true;
}
