#pragma once
// The result view of the byte group mode (BG, mode code 17): an item is a
// folder of images or a zip archive, over its DataBinGroup; searches with
// ThreadBinGroup, rechecks with ThreadBinGroupReNode (repair by
// B_RENODE_REPAIR). What it shares with the other group view (the copy-name
// rule, archive thumbnails, ".zip" kept in typed names, folder <-> zip
// conversion) is GroupResultView.h; here: "Property" (with ZUD) and the
// group's file view with digests.
#include "bin/DataBinGroup.h"
#include "core/NodeBinGroup.h"
#include "views/bin/BinFolderResultView.h"
#include "views/GroupResultView.h"

using BinGroupBase = GroupResultView<BinFolderResultView, DataBinGroup, NodeBinGroup>;

class FrmBinGroupResultBase : public BinGroupBase
{
    Q_OBJECT
public:
    explicit FrmBinGroupResultBase(QWidget *parent = nullptr);

    DataBinGroup *binData() const { return groupData(); }

    // The text of the information box of an item.
    static QString nodeInfoText(const NodeBinGroup &item);

public slots:
    void slotPopupFileZip() override { BinGroupBase::slotPopupFileZip(); }

protected:
    QString propertyText(Node *n) const override;
    // The group's window: each side a folder or a zip archive.
    FileViewDialog *newFileView() override;
    void fillBinFileView(const QList<void *> &items, const NodeNames &a, const QList<QByteArray> &md5A,
                         const NodeNames &b, const QList<QByteArray> &md5B) override;
    // Names and sampled digests by GRP_SIM_TYPE of the collection.
    NodeBinGroup *readConvertedGroup(const QString &target, const QStringList &images,
                                     const NodeBinGroup &old) const override;
};
