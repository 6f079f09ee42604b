/*
 * Turns the sampled images of a group into histograms, taken from loose files, from entries that
 * carry their bytes, or from members read out of an archive. The first two pick through
 * ItemReader::sampled and loop over the pick; the archive variant leaves picking and reading to
 * sampleZipMembers and collects the histograms in a callback. A null config or a damaged picture
 * still fills its slot in the list, so histogram k belongs to pick k.
 */
#include "core/SamplingOpenCV.h"

#include "app/AuxPath.h"
#include "app/DecoderMessages.h"
#include "app/LogMng.h"
#include "core/ItemReader.h"
#include "core/Sampling.h"
#include "features/ImgFeatureOpenCV.h"

#include <QHash>

namespace {

// The histogram of a member's picture; a damaged one is told once, in one
// log line naming it, instead of in the decoder's own lines on the error
// stream.
void memberFeature(const QString &archive, const ZipEntry &entry, const QByteArray &bytes,
                   const ImgFeatureOpenCV &config, FeatureOpenCV *out)
{
    // Stands before the decoding, so that what the decoder says meanwhile can be collected from
    // it.
    DecoderMessages decoder;
    // libpng would tell its own words on the error stream and give nothing.
    QString why = pngDamage(bytes);
    // A picture with damage found up front is never decoded and its histogram is emptied.
    // Otherwise the decoder's messages, joined, become the reason, and whatever histogram it
    // produced is kept.
    if (why.isEmpty()) {
        ImgFeatureOpenCV::getFeatureFromBytes(entry.strName, bytes, config, out);
        why = decoder.messages().join(QStringLiteral("; "));
    } else {
        out->clear();
    }
    if (why.isEmpty())
        return;
    // Entries that bring their own bytes come with an empty archive name, and the log line then
    // names the member alone.
    const QString where = archive.isEmpty() ? entry.strName : entry.strName + QStringLiteral(" in ") + archive;
    LogMng::warning(QStringLiteral("damaged picture: %1: %2").arg(where, why));
}

} // namespace

void sampleFileFeaturesOpenCV(const QStringList &files, const ImgFeatureOpenCV *config,
                              QList<FeatureOpenCV> *out, int grpSimType, QList<int> *picks)
{
    out->clear();
    const QList<int> picked = ItemReader::sampled(files, grpSimType);
    if (picks)
        *picks = picked;
    for (int i : picked) {
        // Made anew in each pass: without a config it is appended as it is, an empty histogram
        // that holds the place.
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
    const QList<int> picked =
        ItemReader::sampled(int(entries.size()), grpSimType, [&](int i) { return entries.at(i).strName; });
    for (int i : picked) {
        FeatureOpenCV f;
        if (config)
            memberFeature(QString(), entries.at(i), entries.at(i).baData, *config, &f);
        out->append(f);
    }
}

void sampleZipMemberFeaturesOpenCV(const QString &archive, QList<ZipEntry> *entries, const ImgFeatureOpenCV *config,
                                   QList<FeatureOpenCV> *out, int grpSimType, QList<int> *picks)
{
    out->clear();
    QHash<int, FeatureOpenCV> features; // by the member's place in the archive
    const QList<int> picked =
        sampleZipMembers(archive, entries, grpSimType, -1, kZipMemberMaxRatio, [&](int i, const QByteArray &bytes) {
            FeatureOpenCV f;
            if (config)
                memberFeature(archive, entries->at(i), bytes, *config, &f);
            features.insert(entries->at(i).nIndex, f);
        }, &sampledMemberBudget());
    for (int i : picked)
        out->append(features.value(entries->at(i).nIndex));
    if (picks)
        *picks = picked;
}
