/*
 * Shows and rechecks pairs of image groups by the ratio the collection computes for them. During a
 * run passesKind() filters pair texts by the view limit, while a review sorts the whole set and
 * shows everything. On a recheck pairStillLinks() asks pairValue() for the present ratio to decide
 * whether the row stays. The file view and the converted group take names and histograms as the
 * collection reads them.
 */
#include "views/localfeature/FrmOpenCVGroupResultBase.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "features/ImgFeatureOpenCV.h"
#include "fileview/DlgFileViewOpenCV2.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "views/localfeature/OpenCVGroupRules.h"
#include "views/ResultVScrollBar.h"

#include <climits>

FrmOpenCVGroupResultBase::FrmOpenCVGroupResultBase(std::unique_ptr<ImgFeatureOpenCV> feature, QWidget *parent)
    : OpenCVGroupBase(std::make_unique<DataOpenCVGroup>(), 19, true, parent)
{
    // release() gives the detector configuration to the collection; with null the collection keeps
    // what it was built with.
    if (feature)
        groupData()->setImgFeature(feature.release());
    useThreads<ThreadOpenCVGroup, ThreadOpenCVGroupReNode>();
    PopupShape popup;
    popup.bProperty = true;
    popup.bZip = true;
    popup.viewerEntry = "DlgFileView";
    setupView(histogramHeaderLabels(&staticMetaObject, true), &groupSimStyle, new OpenCVGVScrollBar(table()),
              popup);
    setItemEditsEnabled(true);
    setUndoTarget(modeCode(), this);
}

QString FrmOpenCVGroupResultBase::nodeInfoText(const NodeOpenCVGroup &item)
{
    QString text = QString("id:%1\npath:%2\nlevel:%3").arg(item.nId).arg(item.strPath).arg(item.cLevel);
    text += QString("\nfile.size:%1").arg(item.lFileNames.size());
    if (!item.lFileNames.isEmpty()) {
        text += QString("\nfname[0]:%1").arg(item.lFileNames.first());
        // Names can stand without histograms, so this list needs its own check before first().
        if (!item.lFeatures.isEmpty())
            text += QString("\nfeature[0].mapSize:%1").arg(item.lFeatures.first().mHist.size());
    }
    return text;
}

QString FrmOpenCVGroupResultBase::strViewInfo()
{
    // Rows still waiting to be added count as well: 100 rows in the table and 20 pending give
    // V:120.
    return binText("N:%1 / E:%2 / V:%3")
        .arg(numberWithSeparators(modeData()->nodeCount(SetS)), numberWithSeparators(modeData()->edgeCount(SetS)),
             numberWithSeparators(model()->rowCount() + pendingCount()));
}

bool FrmOpenCVGroupResultBase::pairValue(Node *a, Node *b, float *value)
{
    // An empty text from the collection means that the pair has no value, whatever *value then
    // holds.
    return !groupData()->groupSimilarityLocked(a, b, value, nullptr, nullptr).isEmpty();
}

bool FrmOpenCVGroupResultBase::passesKind(int, const QByteArray &text, bool review) const
{
    // The limit is read from the settings at each call, so a changed value applies to the next
    // pair.
    return review || passesGroupSim(text, float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW)));
}

void FrmOpenCVGroupResultBase::reviewRange(const PairFilterSettings &, int set, int &begin, int &end)
{
    // Set 2 selects SetQ and any other number SetS. The sort comes first because the range is
    // meant to be walked in that order.
    groupData()->sortEdges(set == 2 ? SetQ : SetS);
    begin = 0;
    // Stands for "to the end" and is not a count; whoever walks the range must stop at the last
    // edge.
    end = INT_MAX;
}

bool FrmOpenCVGroupResultBase::pairStillLinks(Node *a, Node *b)
{
    float ratio = 0;
    // A ratio of 0.4 keeps the link and 0 ends it. Without a value the first test already answers
    // true, so the initial 0 in ratio is not taken for a result.
    return !pairValue(a, b, &ratio) || ratio > 0;
}

int FrmOpenCVGroupResultBase::reNodeSkipMax() const { return modeData()->nodeCount(SetS); }

QString FrmOpenCVGroupResultBase::propertyText(Node *n) const
{
    NodeOpenCVGroup copy;
    groupData()->copyNode(n, &copy);
    return nodeInfoText(copy);
}

FileViewDialog *FrmOpenCVGroupResultBase::newFileView() { return new DlgFileViewOpenCV2(); }

void FrmOpenCVGroupResultBase::fillFileView(const QList<void *> &items, Node *a, Node *b)
{
    NodeOpenCVGroup copyA, copyB;
    // Both items are copied before the window is filled, so names and histograms of a side come
    // from the same copy.
    groupData()->copyNode(a, &copyA);
    groupData()->copyNode(b, &copyB);
    // Each row's histogram as the collection pairs names and histograms (a
    // name without a picture suffix carries none).
    static_cast<DlgFileViewOpenCV2 *>(fileView())
        ->setData(items, copyA.strPath, copyA.lFileNames, groupData()->featuresByName(copyA), copyB.strPath,
                  copyB.lFileNames, groupData()->featuresByName(copyB), groupData()->imgFeature());
}

NodeOpenCVGroup *FrmOpenCVGroupResultBase::readConvertedGroup(const QString &target, const QStringList &images,
                                                              const NodeOpenCVGroup &old) const
{
    QList<QString> names;
    QList<FeatureOpenCV> features;
    // A failed read returns null before any group is made, so the caller must check the result.
    if (!groupData()->readGroup(target, images, groupData()->viewSampleMode(), &names, &features))
        return nullptr;
    // The new group keeps the old id and level; only its path and content change.
    return new NodeOpenCVGroup(old.nId, target, names, features, old.cLevel);
}
