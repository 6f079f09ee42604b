/*
 * Supplies its own table class to the folder file view and leaves filling and pairing to the
 * shared fill.
 */
#include "fileview/DlgFileViewOpenCV.h"

#include "fileview/DFVBTableWidget.h"

namespace {

DFVBTableWidget *openCVTable(QWidget *parent) { return new DFVOpenCVTableWidget(parent); }

} // namespace

DlgFileViewOpenCV::DlgFileViewOpenCV(QWidget *parent) : DlgFileViewBinDirFull(parent, &openCVTable) {}

void DlgFileViewOpenCV::setData(const QList<void *> &nodes, const QString &dirA, const QStringList &namesA,
                                const QList<FeatureOpenCV> &featuresA, const QString &dirB,
                                const QStringList &namesB, const QList<FeatureOpenCV> &featuresB)
{
    // The template is instantiated for FeatureOpenCV here, so pairing uses the pairByFeature that
    // fits this type.
    fillFeaturePair(nodes, dirA, namesA, featuresA, dirB, namesB, featuresB);
}
