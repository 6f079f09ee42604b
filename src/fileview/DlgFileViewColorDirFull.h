#pragma once
// The file view of the colour folder modes (CDF, CDP): the byte folder file
// view's form, edits and requests, but the files of the two folders are
// paired one to one by colour similarity (FeatureFilePairing.h) instead of
// being matched by digest, and a fill fits the columns only for "File Info
// Detail". The features are read during the fill and not kept.
#include "features/Feature.h"
#include "fileview/DlgFileViewBinDirFull.h"

class DlgFileViewColorDirFull : public DlgFileViewBinDirFull
{
    Q_OBJECT
public:
    explicit DlgFileViewColorDirFull(QWidget *parent = nullptr);

    // One feature per file of each side, in the order of the names.
    void setData(const QList<void *> &nodes, const QString &dirA, const QStringList *namesA,
                 const QList<FeatureColor> *featuresA, const QString &dirB, const QStringList *namesB,
                 const QList<FeatureColor> *featuresB);

protected:
    QString trText(const char *text) const override { return tr(text); }
    bool fitsColumnsOnFill() const override { return bFileInfoDetail; }
};
