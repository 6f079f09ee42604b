#pragma once
// The file view of the local-feature folder modes (Dir Full, Dir Plain): the
// folder file view's form, edits and requests, with the files of the two
// folders paired one to one by keypoint-histogram similarity. A fill fits
// the columns only for "File Info Detail". The histograms are read during
// the fill and not kept.
#include "features/Feature.h"
#include "fileview/DlgFileViewBinDirFull.h"

class DlgFileViewOpenCV : public DlgFileViewBinDirFull
{
    Q_OBJECT
public:
    explicit DlgFileViewOpenCV(QWidget *parent = nullptr);

    // nodes = [item A, item B], handed back in every request. Entry i of a
    // histogram list is the histogram of name i of the same side; a list
    // may be shorter than its names (those rows stay unpaired, without
    // SimV). A folder that does not exist closes the window (done(1)) and
    // the fill still runs.
    void setData(const QList<void *> &nodes, const QString &dirA, const QStringList &namesA,
                 const QList<FeatureOpenCV> &featuresA, const QString &dirB, const QStringList &namesB,
                 const QList<FeatureOpenCV> &featuresB);

protected:
    QString trText(const char *text) const override { return tr(text); }
    bool fitsColumnsOnFill() const override { return bFileInfoDetail; }
};
