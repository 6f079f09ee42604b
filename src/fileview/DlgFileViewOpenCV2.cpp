#include "fileview/DlgFileViewOpenCV2.h"

#include "app/AuxPath.h"
#include "core/ItemReader.h"
#include "core/SamplingOpenCV.h"
#include "features/GrpSimType.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/FeatureFilePairing.h"

#include <QApplication>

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
    lFeatureA = featuresA;
    lFeatureB = featuresB;
    pImgFeature = imgFeature;
    takeGroups(nodes, dirA, &namesA, dirB, &namesB);
    pImgFeature = nullptr; // the view's configuration is not kept past the fill
    fillTables({}, {}, false);
    const QList<FeatureOpenCV> fa = lFeatureA.mid(0, listNameA.size());
    const QList<FeatureOpenCV> fb = lFeatureB.mid(0, listNameB.size());
    // A listed name without a picture suffix carries no histogram: no pair.
    const auto carriesA = [this](int row) { return ItemReader::carriesFingerprint(listNameA.at(row)); };
    const auto carriesB = [this](int row) { return ItemReader::carriesFingerprint(listNameB.at(row)); };
    showFilePairs(pairRowsByFeature(fa, fb, carriesA, carriesB), int(listNameA.size()), int(listNameB.size()));
    finishGroups();
}

void DlgFileViewOpenCV2::rereadArchive(int side, QList<ZipEntry> *entries)
{
    QList<FeatureOpenCV> &features = side == 0 ? lFeatureA : lFeatureB;
    features.clear();
    if (pImgFeature) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // every image entry, in order; unreadable members leave the list
        sampleZipMemberFeaturesOpenCV(dirOf(side), entries, pImgFeature, &features, FULL);
        QApplication::restoreOverrideCursor();
    }
    QStringList &names = namesRef(side);
    names.clear();
    for (const ZipEntry &e : *entries)
        names.append(e.strName);
}
