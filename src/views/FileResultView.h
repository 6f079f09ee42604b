#pragma once
// What the result views of single image files share, whatever their family
// (the byte file view BF, the colour file view CF, the local-feature file
// view): renames and deletes of one file through the mode's undo commands,
// the callbacks through which those commands change the disk, the
// collection and the rows together, and the shared image viewer showing a
// row's two files.
//
// Family is the family's result view (BinResultView, ColorResultView,
// OpenCVResultView), FileData the mode's collection: its renameNode and deleteNode move the
// item's file (FileResultEdit.cpp). A view derives from the instance of its
// family and calls setItemEditsEnabled and setUndoTarget in its constructor.
//
// The callbacks are the item steps of every result view (ModeResultView.h):
// a rename moves the item's file (a taken name gets a free "(n)" variant,
// written back) and its rows follow; a delete moves the file into the dust
// folder and drops the item and its rows; its undo brings the file back and
// rebuilds the item with its former level and its pairs' former levels.
//
// The viewer (FileResultViewer.cpp) is shared by every view and file-view
// dialog: its requests act only on the pair this view put into it, and only
// while it still shows that pair's files: delete that side's file, or raise
// or lower the pair's level (the collection marked modified), then show the
// next row whose two files are there. While the view is current the
// viewer's requests reach it; the viewer hidden on leaving comes back. A
// pair shown while the view is on screen takes the viewer back (after File >
// Clear hid it); one shown off screen leaves the viewer without buttons.
#include "commands/UndoTargets.h"
#include "views/ModeResultView.h"

template <class Family, class FileData>
class FileResultView : public Family, public UndoNodeTarget
{
public:
    FileData *fileData() const { return static_cast<FileData *>(this->modeData()); }

    bool redoNodeRename(QString &strPathOld, QString &strPathNew) override;
    bool undoNodeRename(QString &strPathOld, QString &strPathNew) override;
    bool redoNodeDelete(QString &strPathNode, QString &strPathDust) override;
    bool undoNodeDelete(QString &strPathNode, QString &strPathDust) override;

    void slotPopupDlgImageViewer();
    // Window > ImageView: the shared viewer comes to the front when it is
    // shown; a hidden one stays hidden.
    void slotWindowImageView() override;
    void slotIVDeleteFile(int side);
    void slotIVEdgeLvUp();
    void slotIVEdgeLvDown();
    void showSubWindow() override;
    void hideSubWindow() override;

protected:
    using Family::Family;

    void editNodeRename() override { this->slotPopupNodeRename(); }
    void editNodeDelete() override { this->slotPopupNodeDelete(); }
    void editDelete() override { this->slotDelete(); }
    void pushItemRename(const QString &oldPath, const QString &newPath) override;
    void pushItemDelete(const QString &path) override;
    bool itemOnDisk(const QString &path) const override;
    bool moveItem(Node *n, QString &newPath) override;
    bool dustItem(Node *n, QString &dustPath) override;
    void viewerEntryTriggered(bool) override { slotPopupDlgImageViewer(); }
    void showViewerPair(const QString &pathA, const QString &pathB) override;
    // A shown file renamed: the viewer, when shown, shows it under its new
    // path, so that its requests still reach this view.
    void viewerPairRenamed() override;
    bool viewerShown() const override;
    // The file's folder.
    QString explorerFolderOf(Node *n) const override;

private:
    // The viewer still shows this view's pair (both items held, the same
    // files on the same sides).
    bool viewerShowsOwnPair() const;
    // The viewer's delete and level requests reach this view from now on.
    void connectViewer();
    void stepViewerEdgeLevel(int step);

    bool bViewerConnected = false;
    bool bViewerWasVisible = false;
};
