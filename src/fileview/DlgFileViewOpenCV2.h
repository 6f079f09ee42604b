#pragma once
// The file view of the local-feature group mode: the group file view with the
// files of both sides paired one to one by keypoint-histogram similarity.
// When the image entries of an archive side no longer match the stored
// names, the names are replaced by the entries and every histogram is made
// again with the view's detector configuration (members read one at a time,
// each within the archive bounds; an unreadable member is left out).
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
    // changed shows no pairs) is used only during the call.
    void setData(const QList<void *> &nodes, const QString &dirA, const QStringList &namesA,
                 const QList<FeatureOpenCV> &featuresA, const QString &dirB, const QStringList &namesB,
                 const QList<FeatureOpenCV> &featuresB, const ImgFeatureOpenCV *imgFeature);

    // For tests: the histograms a side is paired by after the fill.
    const QList<FeatureOpenCV> &features(int side) const { return side == 0 ? lFeatureA : lFeatureB; }

protected:
    void rereadArchive(int side, QList<ZipEntry> *entries) override;

private:
    QList<FeatureOpenCV> lFeatureA, lFeatureB;
    const ImgFeatureOpenCV *pImgFeature = nullptr;
};
