#pragma once
// What the byte folder and group views share beyond every byte view: the
// folder column names ("DirA", "DirB"), the five folder kinds with their
// colours and tooltips, the kind filter over them, and a pair rebuild from
// the digests both folders of a selected pair hold.
//
// Item renames and deletes go through the mode's folder commands
// (DirRename, DirDelete; DirEditView.h), made by the view and calling it
// back, over the item steps every result view shares (ModeResultView.h) and
// the folder and archive moves of the byte collection (BinFolderEdit.cpp). An undone delete
// rebuilds the item as a search makes it, with a new id but its former
// level and its pairs' former levels. A view registers as its mode's undo
// target as the last step of its constructor (registerUndoTarget) and
// withdraws when destroyed.
#include "views/BinResultView.h"
#include "views/DirEditView.h"
#include "views/ResultVScrollBar.h"

#include <QTableView>

class DataBinKeyed;
class FileViewDialog;
class NodeNames;

class BinFolderResultView : public DirEditView<BinResultView>
{
    Q_OBJECT
public:
    // MatchKind of a folder text by its prefix: 1 "1:1:1", 2 "1:1:0",
    // 3 "1:0", 4 "0:1", 5 "0:0" (tested in this order), 0 for none.
    static int folderMatchKind(const QByteArray &text);
    // The colour and the tooltip (in the view's context) of a folder text.
    static SimKindStyle folderKindStyle(const QMetaObject *view, const QByteArray &text);

    // ---- the folder file view (BinFolderFileLink.cpp) ----
    // The compare window of the row's two folders, made on first use and
    // kept (hidden, not destroyed) for the view's life. It shows the pair
    // of nViewerRow (lViewerNodes), -1 none; its answers move it from row to
    // row within one match kind (HIDE_FILE_VIEW_DIFF_SIM_VAL).
    ~BinFolderResultView() override;
    FileViewDialog *fileView() const { return pDlgFileView; }
    void showSubWindow() override;
    void hideSubWindow() override;

public slots:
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

    // ---- the window's edit requests (BinFolderFileEdits.cpp) ----
    // Each checks its items against the collection and pushes one command
    // of the mode, made by this view.
    // A folder rename is the popup's (ModeResultView::slotRenameNode).
    void slotRenameNode(void *item, QString newPath);
    // Swaps the folder names of the first two items.
    void slotRenameNodeList(QList<void *> items, QStringList);
    void slotDeleteFile(void *item, QString fileName);
    void slotRenameFile(void *item, QString oldName, QString newName);
    void slotRenameFileAll(void *item, QStringList newNames);
    void slotMoveFileList(void *fromItem, QStringList names, void *toItem);

public:
    using BinResultView::slotRenameNode;
    // The callbacks of the file and swap commands: disk, collection, rows
    // and the open window change together; false, nothing changed, when an
    // item is not there, a side is an archive or a disk step failed.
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
    using DirEditView<BinResultView>::DirEditView;
    // The view's threads, then setupView with the folder headers, the kind
    // texts in View's context, a Bar and the compare window "DlgFileView";
    // groupEntries adds "Property" and "Zip ...".
    template <class View, class Bar, class Search, class ReNode>
    void setupFolderView(bool groupEntries = false)
    {
        useThreads<Search, ReNode>();
        setupFolderTable(&kindStyleOf<View>, new Bar(table()), groupEntries);
    }
    template <class View>
    static SimKindStyle kindStyleOf(const QByteArray &text)
    {
        return folderKindStyle(&View::staticMetaObject, text);
    }
    void setupFolderTable(SimKindStyleFn kindStyle, ResultVScrollBar *bar, bool groupEntries);

    // The digests both items hold.
    QList<QByteArray> rebuildKeysOf(Node *a, Node *b) override;
    // While a thread runs a text of kind k passes for VIEW_SIM_TYPE 0 or k,
    // and a text of no kind always; a review walks the kind's run.
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    // The digests an item holds, read through a copy.
    QList<QByteArray> digestsOf(Node *n) const;

    // ---- file view and file edits ----
    DataBinKeyed *keyed() const;
    // The window of the mode, and filling it with a pair of two items.
    virtual FileViewDialog *newFileView();
    virtual void fillFileView(const QList<void *> &items, const NodeNames &a, const QList<QByteArray> &md5A,
                              const NodeNames &b, const QList<QByteArray> &md5B);
    void viewerEntryTriggered(bool) override { slotDlgFileView(); }
    void showViewerPair(const QString &pathA, const QString &pathB) override;
    bool walkAccepts(const PairRow &row) override;
    void viewerPairLeft() override;

    // ---- item renames and deletes (BinFolderEdit.cpp) ----
    // Enables the item edits and takes the mode's undo target slot.
    void registerUndoTarget();
    bool moveItem(Node *n, QString &newPath) override;
    bool dustItem(Node *n, QString &dustPath) override;
    // The texts of the item's pairs follow its folder name.
    void itemRenamed(Node *n) override;

private:
    // The item behind an opaque pointer from the window, when held.
    Node *heldItem(void *item) const;
    QString pathOf(Node *n) const;
    // The rows of the items after their pairs changed: a pair without a row
    // gets one (filters permitting), a row without a pair goes, the others
    // are rewritten; the window follows its pair.
    void followItems(const QList<Node *> &items);
    bool fileEdit(const QString &itemPath, const std::function<bool(DataBinKeyed *, Node *)> &edit);
    bool moveStep(const QString &fromPath, const QString &toPath, const QStringList &fromNames,
                  QStringList &toNames);
    bool swapStep(const QString &pathA, const QString &pathB, QString &targetA, QString &targetB);
    void stepFileViewLevel(int step);

    FileViewDialog *pDlgFileView = nullptr;
    QString strFileViewSim;
    bool bFileViewWasVisible = false;
    bool bViewerWasVisible = false;
};
