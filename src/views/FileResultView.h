#pragma once
// What the result views of single image files share, whatever their family
// (the byte file view BF, the colour file view CF): renames and deletes of
// one file through the mode's undo commands, the callbacks through which
// those commands change the disk, the collection and the rows together, and
// the shared image viewer showing a row's two files.
//
// Family is the family's result view (BinResultView, ColorResultView),
// FileData the mode's collection: its renameNode and deleteNode move the
// item's file (FileResultEdit.cpp). A view derives from the instance of its
// family and calls setItemEditsEnabled and setUndoTarget in its constructor.
//
// The callbacks: a rename moves the item's file (a taken name gets a free
// "(n)" variant, written back) and its rows follow; a delete moves the file
// into the dust folder (where it went is written back) and drops the item
// and its rows; its undo brings the file back (under a free variant when its
// place is taken, written back) and rebuilds the item with a new id, its
// former level and its pairs with their former levels. False, nothing
// changed, when the item or the file is not there or the move failed.
//
// The viewer (FileResultViewer.cpp) is shared by every view and file-view
// dialog: its requests act only on the pair this view put into it, and only
// while it still shows that pair's files: delete that side's file, or raise
// or lower the pair's level (the collection marked modified), then show the
// next row whose two files are there. While the view is current the
// viewer's requests reach it; the viewer hidden on leaving comes back.
#include "commands/UndoTargets.h"
#include "views/ModeResultView.h"

#include <QHash>

template <class Family, class FileData>
class FileResultView : public Family, public UndoNodeTarget
{
public:
    FileData *fileData() const { return static_cast<FileData *>(this->modeData()); }

    bool redoNodeRename(QString &strPathOld, QString &strPathNew) override;
    bool undoNodeRename(QString &strPathOld, QString &strPathNew) override;
    bool redoNodeDelete(QString &strPathNode, QString &strPathDust) override;
    bool undoNodeDelete(QString &strPathNode, QString &strPathDust) override;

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

    void slotPopupDlgImageViewer();
    void slotIVDeleteFile(int side);
    void slotIVEdgeLvUp();
    void slotIVEdgeLvDown();
    void showSubWindow() override;
    void hideSubWindow() override;

protected:
    using Family::Family;

    // The item's pairs after its file was renamed (their texts may follow
    // the name): nothing by default.
    virtual void itemRenamed(Node *) {}

    void editNodeRename() override { slotPopupNodeRename(); }
    void editNodeDelete() override { slotPopupNodeDelete(); }
    void editDelete() override { slotDelete(); }
    void pushNodeDelete(Node *n) override;
    void viewerEntryTriggered(bool) override { slotPopupDlgImageViewer(); }
    void showViewerPair(const QString &pathA, const QString &pathB) override;
    // The file's folder.
    QString explorerFolderOf(Node *n) const override;

private:
    Node *currentCellNode() const;
    bool renameStep(const QString &from, QString &to);
    // The viewer still shows this view's pair (both items held, the same
    // files on the same sides).
    bool viewerShowsOwnPair() const;
    void stepViewerEdgeLevel(int step);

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
