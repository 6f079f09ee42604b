#include "views/bin/FrmBinGroupResultBase.h"

#include "app/AuxPath.h"
#include "bin/ThreadBinGroup.h"
#include "bin/ThreadBinGroupReNode.h"
#include "core/NodeBinGroup.h"
#include "fileview/DlgFileViewBin2.h"
#include "tableview/ThreadFrmImage.h"
#include "views/ResultVScrollBar.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QRegExp>
#include <QTableView>

FrmBinGroupResultBase::FrmBinGroupResultBase(QWidget *parent)
    : BinFolderResultView(std::make_unique<DataBinGroup>(), 17, parent)
{
    setupFolderView<FrmBinGroupResultBase, BGVScrollBar, ThreadBinGroup, ThreadBinGroupReNode>(true);
    registerUndoTarget();
}

bool FrmBinGroupResultBase::copyNameSwap(const PairFilterSettings &f, const PairSide &a, const PairSide &b)
{
    bool swap = swapSides(f.nNodeComp, f.bCompInverse, a, b);
    if (f.nNodeComp != 1 && f.nNodeComp != 2)
        return swap;
    // By path the sides after the plain order; by name the names as they
    // came in. Ascending: B's value is the pattern, descending A's.
    QString valueA, valueB;
    if (f.nNodeComp == 1) {
        valueA = (swap ? b : a).strPath;
        valueB = (swap ? a : b).strPath;
    } else {
        valueA = a.strPath.section(QLatin1Char('/'), -1);
        valueB = b.strPath.section(QLatin1Char('/'), -1);
    }
    QString pattern = f.bCompInverse ? valueA : valueB;
    const QString other = f.bCompInverse ? valueB : valueA;
    pattern.replace(QStringLiteral(".zip"), QStringLiteral("(*).zip"));
    QRegExp rx(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    if (rx.exactMatch(other))
        swap = !swap;
    return swap;
}

bool FrmBinGroupResultBase::swapNewRow(const PairFilterSettings &f, const PairSide &a, const PairSide &b) const
{
    return copyNameSwap(f, a, b);
}

void FrmBinGroupResultBase::requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side)
{
    if (!QFileInfo::exists(row.strPath[side]) || !binData()->holdsNode(row.pNode[side], 0))
        return;
    NodeBinGroup copy;
    binData()->copyNode(row.pNode[side], &copy);
    if (copy.bIsDir)
        BinFolderResultView::requestThumbnail(loader, row, side);
    else
        loader->addZipEntry(copy.strPath, QString()); // answered under path + "/dummy"
}

QString FrmBinGroupResultBase::nodeInfoText(const NodeBinGroup &item)
{
    QString text = QString("id:%1\npath:%2\nlevel:%3").arg(item.nId).arg(item.strPath).arg(item.cLevel);
    text += QString("\nfile.size:%1").arg(item.lFileNames.size());
    if (!item.lFileNames.isEmpty()) {
        text += QString("\nfname[0]:%1").arg(item.lFileNames.first());
        if (!item.lMd5s.isEmpty())
            text += QString("\nfeature[0]:%1").arg(QString::fromLatin1(item.lMd5s.first().toHex()));
    }
    return text;
}

QString FrmBinGroupResultBase::propertyText(Node *n) const
{
    NodeBinGroup copy;
    binData()->copyNode(n, &copy);
    return nodeInfoText(copy);
}

QString FrmBinGroupResultBase::typedItemPath(const QString &oldPath, const QString &name) const
{
    QString path = BinFolderResultView::typedItemPath(oldPath, name);
    // By the path's suffix, not by what the item is: a folder named x.zip
    // keeps its suffix too.
    if (hasSuffix(oldPath, QStringLiteral("zip")) && !hasSuffix(path, QStringLiteral("zip")))
        path += QStringLiteral(".zip");
    return path;
}

bool FrmBinGroupResultBase::confirmConversion(bool toZip)
{
    setBusy(true);
    const auto answer = QMessageBox::warning(
        this, toZip ? tr("zip confirm") : tr("unzip confirm"),
        toZip ? tr("from dir to zip, OK?") : tr("from zip to dir, OK?"), QMessageBox::Ok | QMessageBox::Cancel,
        QMessageBox::Ok);
    setBusy(false);
    return answer == QMessageBox::Ok;
}

FileViewDialog *FrmBinGroupResultBase::newFileView() { return new DlgFileViewBin2(); }

void FrmBinGroupResultBase::fillBinFileView(const QList<void *> &items, const NodeNames &a,
                                            const QList<QByteArray> &md5A, const NodeNames &b,
                                            const QList<QByteArray> &md5B)
{
    static_cast<DlgFileViewBin2 *>(fileView())
        ->setData(items, a.strPath, &a.lFileNames, &md5A, b.strPath, &b.lFileNames, &md5B);
}
