/*
 * Sorts pairs of files by the prefix of their pair text: the same prefixes choose a row's colour
 * and label and decide whether a review shows it. The constructor hands the cell style to the
 * shared view, and the overrides then answer for the steps special to this mode. Those that need
 * an item's data read a local copy filled by copyNode.
 */
#include "views/bin/FrmBinFileResultBase.h"

#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinFileReNode.h"
#include "core/NodeBinFile.h"
#include "views/ResultVScrollBar.h"

#include <QFileInfo>
#include <QTableView>

namespace {

const QColor kSameName("#c0ffc0");
const QColor kDiffName("#ffffc0");
const QColor kDiffFeature("#ffc0c0");

} // namespace

QStringList FrmBinFileResultBase::headerLabels()
{
    return {tr("ThumbA"), tr("FileA"), tr("Lv (FileA)"), tr("ThumbB"),
            tr("FileB"),  tr("Lv (FileB)"), tr("Sim"), tr("Lv (Sim)")};
}

SimKindStyle FrmBinFileResultBase::binFileKind(const QByteArray &text)
{
    if (text.startsWith("1:1"))
        return {kSameName, tr("same feature, same fname"), {}};
    if (text.startsWith("1:0"))
        return {kDiffName, tr("same feature, diff fname"), {}};
    if (text.startsWith("0:0"))
        return {kDiffFeature, tr("diff feature"), {}};
    // A text with none of the three prefixes gets a default-constructed style.
    return {};
}

FrmBinFileResultBase::FrmBinFileResultBase(QWidget *parent)
    : BinFileResultView(std::make_unique<DataBinFile>(), 1, parent)
{
    useThreads<ThreadBinFile, ThreadBinFileReNode>();
    PopupShape popup;
    popup.bProperty = true;
    popup.viewerEntry = "DlgImageViewer";
    setupView(headerLabels(), &FrmBinFileResultBase::binFileKind, new BFVScrollBar(table()), popup);
    setItemEditsEnabled(true);
    setUndoTarget(1, this);
}

QList<QByteArray> FrmBinFileResultBase::rebuildKeysOf(Node *a, Node *)
{
    NodeBinFile copy;
    binData()->copyNode(a, &copy);
    return {copy.baMd5};
}

bool FrmBinFileResultBase::passesKind(int kind, const QByteArray &text, bool review) const
{
    if (!review)
        return passesSimKindOnAdd(kind, text);
    // With kind 6 a "1:0" text fails the first test and is hidden; with kind 7 it passes both.
    // Kinds other than 6 and 7 let every text through.
    return !(kind == 6 && !text.startsWith("1:1")) && !(kind == 7 && !text.startsWith("1:0"));
}

void FrmBinFileResultBase::sameTwinInReview(Node *second)
{
    NodeBinFile copy;
    binData()->copyNode(second, &copy);
    if (!QFileInfo::exists(copy.strPath))
        requestNodeDelete(second);
}

void FrmBinFileResultBase::itemRenamed(Node *n)
{
    // The item may have pairs in both sets; walking one alone would leave the other's edges
    // without an update.
    for (SetType set : {SetS, SetQ})
        for (Edge *e : binData()->edgesOfNodes({n}, set))
            slotUpdateEdge(e);
}

QString FrmBinFileResultBase::propertyText(Node *n) const
{
    NodeBinFile copy;
    binData()->copyNode(n, &copy);
    return BinResultView::propertyText(n) + QString("\nfeature:%1").arg(QString::fromLatin1(copy.baMd5.toHex()));
}
