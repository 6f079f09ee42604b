/*
 * Shows the files of two groups matched by digest, first from the stored lists and then, if a side
 * is an archive, again after a worker step. setData keeps copies of the digests, fills the tables
 * at once and starts that step. The worker changes only its own copies of both sides; the step it
 * returns puts the results into the dialog and fills the tables again.
 */
#include "fileview/DlgFileViewBin2.h"

#include "app/AuxZip.h"
#include "core/Sampling.h"
#include "features/GrpSimType.h"
#include "fileview/DFVBTableWidget.h"

#include <array>

namespace {

DFVBTableWidget *groupTable(QWidget *parent) { return new DFVBTableWidget22(parent); }

} // namespace

DlgFileViewBin2::DlgFileViewBin2(QWidget *parent) : GroupFileViewDialog(parent, &groupTable, "DlgFileViewBin2") {}

// A null digest list counts as empty. The digests are copied into members because the tables are
// filled from them a second time after the worker step.
void DlgFileViewBin2::setData(const QList<void *> &nodes, const QString &pathA, const QStringList *namesA,
                              const QList<QByteArray> *md5A, const QString &pathB,
                              const QStringList *namesB, const QList<QByteArray> *md5B)
{
    listMd5A = md5A ? *md5A : QList<QByteArray>();
    listMd5B = md5B ? *md5B : QList<QByteArray>();
    takeGroups(nodes, pathA, namesA, pathB, namesB);
    showGroups();
    if (!listsArchives())
        return;
    // The archives are listed, and hashed where they changed, on the worker.
    std::array<GroupSide<QByteArray>, 2> sides{groupSide(0, listMd5A), groupSide(1, listMd5B)};
    startFillStep(
        [this, sides](FileViewWork::Control &control) mutable -> FileViewWork::Apply {
            // Works on the captured copies, so the members stay as they are until the returned
            // step runs.
            listArchives(sides.data(), &DlgFileViewBin2::rereadArchive, control);
            return [this, sides] {
                takeListed(sides.data());
                // Only a side that was listed anew replaces its digests; the other keeps the
                // stored ones.
                for (int side = 0; side < 2; ++side)
                    if (sides[side].listed)
                        (side == 0 ? listMd5A : listMd5B) = sides[side].values;
                showGroups();
            };
        },
        0);
}

void DlgFileViewBin2::showGroups()
{
    fillTables(listMd5A, listMd5B, bFileInfoDetail);
    finishGroups();
}

void DlgFileViewBin2::rereadArchive(const QString &archive, QList<ZipEntry> *entries, QStringList *names,
                                    QList<QByteArray> *md5)
{
    // Every picture member, hashed as it inflates; one that cannot be read
    // stays listed with an empty digest, a member without a match.
    QList<QByteArray> digests;
    // Receives entries by pointer, so the names are taken from the list after this call, not
    // before.
    sampleZipMemberKeys(archive, entries, &digests, FULL);
    names->clear();
    for (const ZipEntry &e : std::as_const(*entries))
        names->append(e.strName);
    *md5 = valuesByName(*names, digests);
}

// With 5 rows on the other side, row 2 gives 2 and row 7 gives 0. An empty other side also gives
// 0, so the result does not prove that such a row exists.
int DlgFileViewBin2::pairIndexFallback(int row, int otherCount) const
{
    return row < otherCount ? row : 0;
}
