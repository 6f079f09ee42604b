#pragma once
// What the result views of folders share, whatever their family (the byte
// folder and group views, the colour and local-feature folder views): the
// folder file view and its edit requests, and the callbacks through which
// those commands change the disk, the collection, the rows and the open
// window together.
//
// It stands on the folder item edits (DirEditView.h). Family is the
// family's result view (BinResultView, ColorResultView, OpenCVResultView),
// FolderData the mode's collection, whose file edits (renameFile,
// renameFileList, deleteFile, restoreFile, moveFilesBetweenNodes) and folder
// moves (renameNode) do the disk steps. A family says which window the mode
// has and how it is filled.
//
// The file view (FolderFileLink.cpp) is the view's "viewer": made on first
// use and kept (hidden, not destroyed) for the view's life, it shows the
// pair of nViewerRow (lViewerNodes), -1 none; its answers (delete an item,
// pair level up or down with the collection marked modified, ignore, close)
// move it on to the next row whose two folders are there (and which the
// family's walk accepts). Its pointers come back in every request and are
// taken only for the pair it shows and only while the collection holds them;
// when one of its items leaves the collection the window is cleared.
//
// The edits (FolderFileEdits.cpp): each request pushes one command of the
// mode, made by this view; a callback finds its items by the paths the
// command holds and, when an item is not there, a side is an archive or a
// disk step failed, changes nothing and returns false. The command's names
// change only when the edit was done. What an edit reads and fingerprints
// (the files it adds, the items it completes) is read on a worker whenever
// the undo manager can wait for it (ModeResultView::runReadingStep); the
// rows follow when it has ended. A swap takes its done steps back when
// a later one fails.
#include "views/DirEditView.h"
#include "views/ModeResultView.h"

#include <functional>

class FileViewDialog;

template <class Family, class FolderData>
class FolderResultView : public DirEditView<Family>
{
public:
    ~FolderResultView() override;
    FolderData *folderData() const { return static_cast<FolderData *>(this->modeData()); }
    FileViewDialog *fileView() const { return pDlgFileView; }
    void showSubWindow() override;
    void hideSubWindow() override;

    void slotDlgFileView();
    // Opens the window on the current row (row 0 without a current cell).
    void slotDlgFileView_modoless();
    // Fills the window with the pair of nViewerRow, or clears it.
    void slotDlgFileViewSet();
    void slotDlgFileViewConnect();
    void slotDlgFileViewDisConnect();
    void slotDlgFileViewReturnDeleteNode(void *item);
    void slotDlgFileViewReturnLvUp();
    void slotDlgFileViewReturnLvDown();
    void slotDlgFileViewReturnIgnore();
    void slotDlgFileViewReturnClose();
    void slotWindowFileView() override;
    void slotWindowImageView() override;

    // The window's edit requests (its opaque item pointers; the item
    // rename of the popup stays beside them).
    using Family::slotRenameNode;
    void slotRenameNode(void *item, QString newPath);
    // Swaps the folder names of the first two items.
    void slotRenameNodeList(QList<void *> items, QStringList);
    void slotDeleteFile(void *item, QString fileName);
    void slotRenameFile(void *item, QString oldName, QString newName);
    void slotRenameFileAll(void *item, QStringList newNames);
    void slotMoveFileList(void *fromItem, QStringList names, void *toItem);

    bool redoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew) override;
    bool undoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew) override;
    bool redoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew) override;
    bool undoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew) override;
    bool redoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust) override;
    bool undoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust) override;
    bool redoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                QStringList &lNameMoved) override;
    bool undoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                QStringList &lNameMoved) override;
    bool redoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA, QString &strPathNewB) override;
    bool undoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA, QString &strPathNewB) override;

protected:
    using DirEditView<Family>::DirEditView;

    // The window of the mode, and filling it with the pair of the two held
    // items (both folders are there).
    virtual FileViewDialog *newFileView() = 0;
    virtual void fillFileView(const QList<void *> &items, Node *a, Node *b) = 0;
    void viewerEntryTriggered(bool) override { slotDlgFileView(); }
    void showViewerPair(const QString &pathA, const QString &pathB) override;
    void viewerPairLeft() override;
    // The window is filled again: its folder fields name the new path.
    void viewerPairRenamed() override { slotDlgFileViewSet(); }
    bool viewerShown() const override;

    // The pair's text when the window was opened on it (the walk's kind).
    QString strFileViewSim;

private:
    // The item behind an opaque pointer from the window, when held.
    Node *heldItem(void *item) const;
    QString pathOf(Node *n) const;
    // The rows of the items after their pairs changed: a pair without a row
    // gets one (filters permitting), a row without a pair goes, the others
    // are rewritten; the window follows its pair.
    void followItems(const QList<Node *> &items);
    bool fileEdit(const QString &itemPath, const std::function<bool(FolderData *, Node *)> &edit);
    // commit gets the names the files took (when the move was done), in
    // the GUI thread's part of the step.
    bool moveStep(const QString &fromPath, const QString &toPath, const QStringList &fromNames,
                  const QStringList &toNames, const std::function<void(const QStringList &)> &commit);
    bool swapStep(const QString &pathA, const QString &pathB, QString &targetA, QString &targetB);
    void stepFileViewLevel(int step);

    FileViewDialog *pDlgFileView = nullptr;
    bool bFileViewWasVisible = false;
    bool bViewerWasVisible = false;
};
