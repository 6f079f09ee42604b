#pragma once
// The result view of the byte group mode (BG, mode code 17): an item is a
// folder of images or a zip archive, over its DataBinGroup; searches with
// ThreadBinGroup, rechecks with ThreadBinGroupReNode (repair by
// B_RENODE_REPAIR). Beside the folder views it orders counted copies of an
// archive after the archive (the copy-name rule), shows an archive's first
// image entry as its thumbnail, and offers "Property" (with ZUD) and
// "Zip ..." (folder to archive and back) in its popup menu.
#include "bin/DataBinGroup.h"
#include "views/bin/BinFolderResultView.h"

class NodeBinGroup;
struct GroupConversion;

class NodeBinGroup;

class FrmBinGroupResultBase : public BinFolderResultView
{
    Q_OBJECT
public:
    explicit FrmBinGroupResultBase(QWidget *parent = nullptr);

    DataBinGroup *binData() const { return static_cast<DataBinGroup *>(bin()); }

    // The copy-name rule after the plain order by path (comp 1) or name
    // (comp 2): the pattern of one side (".zip" read as "(*).zip", Qt 4
    // wildcards) matched against the other exchanges the sides once more.
    static bool copyNameSwap(const PairFilterSettings &f, const PairSide &a, const PairSide &b);
    // The text of the information box of an item.
    static QString nodeInfoText(const NodeBinGroup &item);

public slots:
    // Converts each selected folder into a zip archive and each archive into
    // a folder (FrmBinGroupConvert.cpp).
    void slotPopupFileZip() override;

protected:
    bool swapNewRow(const PairFilterSettings &f, const PairSide &a, const PairSide &b) const override;
    // An archive asks the loader for its first image entry.
    void requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side) override;
    // Asked before each kind of conversion; a test may answer in its place.
    virtual bool confirmConversion(bool toZip);
    QString propertyText(Node *n) const override;
    // An archive keeps its ".zip" when the typed name has none.
    QString typedItemPath(const QString &oldPath, const QString &name) const override;
    // The group's window: each side a folder or a zip archive.
    FileViewDialog *newFileView() override;
    void fillBinFileView(const QList<void *> &items, const NodeNames &a, const QList<QByteArray> &md5A,
                         const NodeNames &b, const QList<QByteArray> &md5B) override;

private:
    // Converts the first item still held on a worker, then the rest; the
    // step ends after the last.
    void convertNext(QList<Node *> items, int failed);
    // The new group of a conversion whose disk step succeeded takes the old
    // one's place; false when it could not be filed.
    bool adoptConversion(Node *item, const NodeBinGroup &old, const GroupConversion &c);
};
