#include "core/SamplingOpenCV.h"

#include "app/AuxPath.h"
#include "core/Sampling.h"
#include "features/ImgFeatureOpenCV.h"

#include <QHash>

void sampleFileFeaturesOpenCV(const QStringList &files, const ImgFeatureOpenCV *config,
                              QList<FeatureOpenCV> *out, int grpSimType)
{
    out->clear();
    const QList<int> picked =
        samplePick(int(files.size()), grpSimType, [&](int i) { return isImageFile(files.at(i)); });
    for (int i : picked) {
        FeatureOpenCV f;
        if (config)
            ImgFeatureOpenCV::getFeatureFromFile(files.at(i), *config, &f);
        out->append(f);
    }
}

void sampleDirFileFeaturesOpenCV(const QString &folder, const QStringList &names,
                                 const ImgFeatureOpenCV *config, QList<FeatureOpenCV> *out,
                                 int grpSimType)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + QLatin1Char('/') + name);
    sampleFileFeaturesOpenCV(paths, config, out, grpSimType);
}

void sampleZipEntryFeaturesOpenCV(const QList<ZipEntry> &entries, const ImgFeatureOpenCV *config,
                                  QList<FeatureOpenCV> *out, int grpSimType)
{
    out->clear();
    const QList<int> picked = samplePick(int(entries.size()), grpSimType,
                                         [&](int i) { return isImageFile(entries.at(i).strName); });
    for (int i : picked) {
        FeatureOpenCV f;
        if (config)
            ImgFeatureOpenCV::getFeatureFromBytes(entries.at(i).strName, entries.at(i).baData, *config, &f);
        out->append(f);
    }
}

void sampleZipMemberFeaturesOpenCV(const QString &archive, QList<ZipEntry> *entries, const ImgFeatureOpenCV *config,
                                   QList<FeatureOpenCV> *out, int grpSimType)
{
    out->clear();
    QHash<int, FeatureOpenCV> features; // by the member's place in the archive
    const QList<int> picked =
        sampleZipMembers(archive, entries, grpSimType, -1, kZipMemberMaxRatio, [&](int i, const QByteArray &bytes) {
            FeatureOpenCV f;
            if (config)
                ImgFeatureOpenCV::getFeatureFromBytes(entries->at(i).strName, bytes, *config, &f);
            features.insert(entries->at(i).nIndex, f);
        }, &sampledMemberBudget());
    for (int i : picked)
        out->append(features.value(entries->at(i).nIndex));
}
