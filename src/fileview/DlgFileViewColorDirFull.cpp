/*
 * Supplies the colour table class to the folder file view and passes names and features on to the
 * shared fill, which pairs the files by similarity.
 */
#include "fileview/DlgFileViewColorDirFull.h"

#include "fileview/DFVBTableWidget.h"

namespace {

DFVBTableWidget *colourTable(QWidget *parent) { return new DFVCTableWidget(parent); }

} // namespace

DlgFileViewColorDirFull::DlgFileViewColorDirFull(QWidget *parent)
    : DlgFileViewBinDirFull(parent, &colourTable)
{
}

void DlgFileViewColorDirFull::setData(const QList<void *> &nodes, const QString &dirA,
                                      const QStringList *namesA, const QList<FeatureColor> *featuresA,
                                      const QString &dirB, const QStringList *namesB,
                                      const QList<FeatureColor> *featuresB)
{
    // Null lists become empty ones. Names without features are therefore still listed, but get no
    // pair.
    fillFeaturePair(nodes, dirA, namesA ? *namesA : QStringList(),
                    featuresA ? *featuresA : QList<FeatureColor>(), dirB,
                    namesB ? *namesB : QStringList(), featuresB ? *featuresB : QList<FeatureColor>());
}
