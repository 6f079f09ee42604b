/*
 * Shows two groups of files paired by histogram similarity. setData fills the tables from the
 * stored lists at once, then starts a worker step that lists archive sides anew where needed and
 * computes the pairs. The worker uses its own copies of names, histograms and configuration. The
 * step it returns stores the results, refills the tables if a side was listed and only then shows
 * the pairs.
 */
#include "fileview/DlgFileViewOpenCV2.h"

#include "app/AuxPath.h"
#include "core/ItemReader.h"
#include "core/SamplingOpenCV.h"
#include "features/GrpSimType.h"
#include "features/ImgFeatureOpenCV.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/FeatureFilePairing.h"

#include <array>
#include <memory>

namespace {

DFVBTableWidget *openCVGroupTable(QWidget *parent) { return new DFVOpenCVTableWidget2(parent); }

} // namespace

DlgFileViewOpenCV2::DlgFileViewOpenCV2(QWidget *parent)
    : GroupFileViewDialog(parent, &openCVGroupTable, "DlgFileViewOpenCV2")
{
}

void DlgFileViewOpenCV2::setData(const QList<void *> &nodes, const QString &dirA, const QStringList &namesA,
                                 const QList<FeatureOpenCV> &featuresA, const QString &dirB,
                                 const QStringList &namesB, const QList<FeatureOpenCV> &featuresB,
                                 const ImgFeatureOpenCV *imgFeature)
{
    // Set before groupSide below, which takes the histograms from these members.
    lFeatureA = featuresA;
    lFeatureB = featuresB;
    takeGroups(nodes, dirA, &namesA, dirB, &namesB);
    // No digests are passed, since this view matches by similarity instead.
    fillTables({}, {}, false);
    finishGroups();
    // The worker keeps a copy of the view's configuration (the view's own
    // may change once the call has returned).
    std::shared_ptr<ImgFeatureOpenCV> config;
    // Stays null when no side is an archive, as nothing can be reread then, or when the caller
    // gave no configuration.
    if (imgFeature && listsArchives()) {
        config = std::make_shared<ImgFeatureOpenCV>();
        config->restore(imgFeature->state());
    }
    std::array<GroupSide<FeatureOpenCV>, 2> sides{groupSide(0, lFeatureA), groupSide(1, lFeatureB)};
    // Listing (and where an archive changed, its histograms) and the pairs
    // are made on the worker; the lists show meanwhile.
    startFillStep(
        [this, sides, config](FileViewWork::Control &control) mutable -> FileViewWork::Apply {
            listArchives(
                sides.data(),
                [&config](const QString &archive, QList<ZipEntry> *entries, QStringList *names,
                          QList<FeatureOpenCV> *features) {
                    rereadArchive(archive, entries, config.get(), names, features);
                },
                control);
            // Taken after listArchives, so the row numbers in the pairs refer to the names as
            // listed.
            const QStringList &na = sides[0].names, &nb = sides[1].names;
            // mid cuts histograms beyond the last name, because the two callbacks index the names
            // by row: with 3 names and 5 histograms, only rows 0 to 2 take part.
            const QList<FilePair> pairs = pairRowsByFeature(
                sides[0].values.mid(0, na.size()), sides[1].values.mid(0, nb.size()),
                [&na](int row) { return carriesFingerprint(na.at(row)); },
                [&nb](int row) { return carriesFingerprint(nb.at(row)); },
                [&control](qint64 done, qint64 total) {
                    // Returning false once a stop is requested ends the pairing early, so a large
                    // product of rows does not hold up the worker.
                    control.setProgress(done, total);
                    return !control.stopRequested();
                });
            return [this, sides, pairs] {
                takeListed(sides.data());
                lFeatureA = sides[0].values;
                lFeatureB = sides[1].values;
                // If neither side was listed anew, the tables already show the right rows and only
                // the pairs are added.
                if (sides[0].listed || sides[1].listed) {
                    fillTables({}, {}, false);
                    finishGroups();
                }
                // Must follow the refill, since the pairs refer to rows of the new lists.
                showFilePairs(pairs, int(listNameA.size()), int(listNameB.size()));
            };
        },
        qint64(listNameA.size()) * listNameB.size());
}

void DlgFileViewOpenCV2::rereadArchive(const QString &archive, QList<ZipEntry> *entries,
                                       const ImgFeatureOpenCV *config, QStringList *names,
                                       QList<FeatureOpenCV> *features)
{
    // Every picture member, in order; without a configuration none carries
    // a histogram (no pairs). A member that cannot be read stays listed
    // with an empty histogram.
    QList<FeatureOpenCV> made;
    // Without a configuration made stays empty and entries is left as passed in, so the names are
    // still filled.
    if (config)
        sampleZipMemberFeaturesOpenCV(archive, entries, config, &made, FULL);
    // Replaces the stored names completely, in entry order, so that the histograms can be lined up
    // with them below.
    names->clear();
    for (const ZipEntry &e : std::as_const(*entries))
        names->append(e.strName);
    *features = valuesByName(*names, made);
}
