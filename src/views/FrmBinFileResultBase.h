#pragma once
// The result view of the byte file mode (BF, mode code 1): one table row per
// pair of image files with the same MD5 digest ("1:1" same file name, green;
// "1:0" another name, yellow). The shared byte view (BinResultView.h) does
// the rows, runs, loads, saves and levels over its DataBinFile.
//
// Renames and deletes of image files go through the mode's undo commands,
// which call back the view that made them (FrmBinFileEdit.cpp). The view
// registers itself as the mode's undo target as the last step of its
// constructor.
#include "bin/DataBinFile.h"
#include "commands/UndoTargets.h"
#include "views/BinResultView.h"

#include <QHash>

class FrmBinFileResultBase : public BinResultView, public UndoNodeTarget
{
    Q_OBJECT
public:
    explicit FrmBinFileResultBase(QWidget *parent = nullptr);

    DataBinFile *binData() const { return static_cast<DataBinFile *>(bin()); }

    // The header texts, in column order.
    static QStringList headerLabels();
    static SimKindStyle binFileKind(const QByteArray &text);

    // The callbacks of the mode's two commands. A rename moves the item's
    // file (a taken name gets a free "(n)" variant, written back) and its
    // rows follow; a delete moves the file into the dust folder (where it
    // went is written back) and drops the item and its rows; its undo brings
    // the file back (under a free variant when its place is taken, written
    // back) and rebuilds the item with a new id, its former level and its
    // pairs with their former levels. False, nothing changed, when the item
    // or the file is not there or the move failed.
    bool redoNodeRename(QString &strPathOld, QString &strPathNew) override;
    bool undoNodeRename(QString &strPathOld, QString &strPathNew) override;
    bool redoNodeDelete(QString &strPathNode, QString &strPathDust) override;
    bool undoNodeDelete(QString &strPathNode, QString &strPathDust) override;

public slots:
    // Asks for a new file name of the current cell's item (again under
    // "Rename(overlap)" while the name is taken), then slotRenameNode.
    virtual void slotPopupNodeRename();
    // A rename command from the item's current path to newPath.
    virtual void slotRenameNode(Node *node, QString newPath);
    // The selected items' files, one item of each group of paired items.
    virtual void slotPopupNodeDelete();
    // Every selected item's file, then the pair that moved into the current
    // row is shown.
    virtual void slotDelete();

    // The shared image viewer (FrmBinFileViewer.cpp). Its requests act only
    // on the pair this view put into it, and only while it still shows that
    // pair's files: delete that side's file, or raise or lower the pair's
    // level, then show the next row whose two files are there.
    void slotPopupDlgImageViewer();
    void slotIVDeleteFile(int side);
    void slotIVEdgeLvUp();
    void slotIVEdgeLvDown();
    // While the view is current the viewer's requests reach it; the viewer
    // hidden on leaving is shown again on coming back.
    void showSubWindow() override;
    void hideSubWindow() override;

protected:
    // The digest of the pair's first file.
    QList<QByteArray> rebuildKeysOf(Node *a, Node *b) override;
    // While a thread runs: with kind 6 a "1:1" text passes, with 7 a "1:0"
    // text, any other text passes; a review shows only the kind's texts.
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    // In a review a vanished second file leaves the collection.
    void sameTwinInReview(Node *second) override;
    void editNodeRename() override { slotPopupNodeRename(); }
    void editNodeDelete() override { slotPopupNodeDelete(); }
    void editDelete() override { slotDelete(); }
    void pushNodeDelete(Node *n) override;
    void viewerEntryTriggered(bool) override { slotPopupDlgImageViewer(); }
    void showViewerPair(const QString &pathA, const QString &pathB) override;
    // The item's fields and its digest.
    QString propertyText(Node *n) const override;
    // The file's folder.
    QString explorerFolderOf(Node *n) const override;

private:
    Node *currentCellNode() const;
    bool renameStep(const QString &from, QString &to);
    // The viewer still shows this view's pair (both items held, the same
    // files on the same sides).
    bool viewerShowsOwnPair() const;
    void stepViewerEdgeLevel(int step);
    // Shows the first row from start on whose two files are there (a row
    // with a missing file loses that item); past the last row: the last row
    // when clamp, else none (nViewerRow -1, the viewer stays hidden).
    void showNextShowableRow(int start, bool clamp);

    bool bViewerConnected = false;
    bool bViewerWasVisible = false;

    // What a delete took along, by the dust path: the item's level and its
    // pairs' levels by partner path, given back by the undo.
    struct DeletedLevels
    {
        int nNode = -1;
        QHash<QString, int> mEdge;
    };
    QHash<QString, DeletedLevels> mDeletedLevels;
};
