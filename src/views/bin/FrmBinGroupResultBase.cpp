/*
 * Supplies what the byte group mode adds to the shared group view: the info text, the file view
 * window and the reading of a converted group. An item's data is copied out of the collection
 * before it is formatted. The window made by newFileView() is the one fillBinFileView() later
 * fills, so the two must agree on its type.
 */
#include "views/bin/FrmBinGroupResultBase.h"

#include "app/AuxPath.h"
#include "bin/ThreadBinGroup.h"
#include "bin/ThreadBinGroupReNode.h"
#include "core/NodeBinGroup.h"
#include "fileview/DlgFileViewBin2.h"
#include "tableview/ThreadFrmImage.h"
#include "views/ResultVScrollBar.h"
#include "bin/BinGroupRead.h"

#include <QTableView>

FrmBinGroupResultBase::FrmBinGroupResultBase(QWidget *parent)
    : BinGroupBase(std::make_unique<DataBinGroup>(), 17, parent)
{
    setupFolderView<FrmBinGroupResultBase, BGVScrollBar, ThreadBinGroup, ThreadBinGroupReNode>(true);
    registerUndoTarget();
}

QString FrmBinGroupResultBase::nodeInfoText(const NodeBinGroup &item)
{
    QString text = QString("id:%1\npath:%2\nlevel:%3").arg(item.nId).arg(item.strPath).arg(item.cLevel);
    text += QString("\nfile.size:%1").arg(item.lFileNames.size());
    if (!item.lFileNames.isEmpty()) {
        text += QString("\nfname[0]:%1").arg(item.lFileNames.first());
        // Checked apart from the names, because first() must not be called on an empty list and
        // names may stand without digests.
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

FileViewDialog *FrmBinGroupResultBase::newFileView() { return new DlgFileViewBin2(); }

void FrmBinGroupResultBase::fillBinFileView(const QList<void *> &items, const NodeNames &a,
                                            const QList<QByteArray> &md5A, const NodeNames &b,
                                            const QList<QByteArray> &md5B)
{
    // The cast is unchecked and holds only while newFileView() makes a DlgFileViewBin2. The name
    // and digest lists go in as pointers to the caller's objects.
    static_cast<DlgFileViewBin2 *>(fileView())
        ->setData(items, a.strPath, &a.lFileNames, &md5A, b.strPath, &b.lFileNames, &md5B);
}

NodeBinGroup *FrmBinGroupResultBase::readConvertedGroup(const QString &target, const QStringList &images,
                                                        const NodeBinGroup &old) const
{
    // The collection's own sampling type is used, so that the new keys compare with those of its
    // other groups.
    const BinGroupContent content = readGroup(target, images, binData()->groupSimType());
    return new NodeBinGroup(old.nId, target, content.names, content.keys, old.cLevel);
}
