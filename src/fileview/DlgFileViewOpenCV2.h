#pragma once
// The file view of the local-feature group mode: the group file view with the
// files of both sides paired one to one by keypoint-histogram similarity.
// When the entries of an archive side no longer match the stored names, the
// names are replaced by the entries and every histogram is made again with
// the view's detector configuration (on the fill's worker, members read one
// at a time, each within the archive bounds; an unreadable member stays
// listed with an empty histogram). The pairs are made on the worker too.
#include "features/Feature.h"
#include "fileview/GroupFileViewDialog.h"

class ImgFeatureOpenCV;

class DlgFileViewOpenCV2 : public GroupFileViewDialog
{
    Q_OBJECT
public:
    explicit DlgFileViewOpenCV2(QWidget *parent = nullptr);

    // nodes = [group A, group B], handed back in every request. Entry i of a
    // histogram list is the histogram of name i of the same side.
    // imgFeature (not owned, may be null: then an archive whose entries
    // changed shows no pairs) is copied during the call.
    void setData(const QList<void *> &nodes, const QString &dirA, const QStringList &namesA,
                 const QList<FeatureOpenCV> &featuresA, const QString &dirB, const QStringList &namesB,
                 const QList<FeatureOpenCV> &featuresB, const ImgFeatureOpenCV *imgFeature);

    // For tests: the histograms a side is paired by after the fill.
    const QList<FeatureOpenCV> &features(int side) const { return side == 0 ? lFeatureA : lFeatureB; }

protected:
    // On the worker: names and histograms of an archive side from its
    // entries (listGroupEntries), every picture member made with config.
    static void rereadArchive(const QString &archive, QList<ZipEntry> *entries, const ImgFeatureOpenCV *config,
                              QStringList *names, QList<FeatureOpenCV> *features);

private:
    QList<FeatureOpenCV> lFeatureA, lFeatureB;
};
