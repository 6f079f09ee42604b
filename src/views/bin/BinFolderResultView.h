#pragma once
// What the byte folder and group views share beyond every byte view: the
// folder column names ("DirA", "DirB"), the five folder kinds with their
// colours and tooltips, the kind filter over them, and a pair rebuild from
// the digests both folders of a selected pair hold. The file view, its
// edits and their callbacks are those of every folder view
// (FolderResultView.h); the window is DlgFileViewBinDirFull, filled with the
// digests, and walks within one match kind.
//
// Item renames and deletes go through the mode's folder commands
// (DirRename, DirDelete; DirEditView.h), made by the view and calling it
// back, over the item steps every result view shares (ModeResultView.h) and
// the folder and archive moves of the byte collection (BinFolderEdit.cpp).
// An undone delete rebuilds the item as a search makes it, with a new id but
// its former level and its pairs' former levels. A view registers as its
// mode's undo target as the last step of its constructor
// (registerUndoTarget) and withdraws when destroyed.
#include "bin/DataBinKeyed.h"
#include "views/bin/BinResultView.h"
#include "views/FolderResultView.h"
#include "views/ResultVScrollBar.h"

#include <QTableView>

class FileViewDialog;
class NodeNames;

using BinFolderBase = FolderResultView<BinResultView, DataBinKeyed>;

class BinFolderResultView : public BinFolderBase
{
    Q_OBJECT
public:
    ~BinFolderResultView() override;
    // MatchKind of a folder text by its prefix: 1 "1:1:1", 2 "1:1:0",
    // 3 "1:0", 4 "0:1", 5 "0:0" (tested in this order), 0 for none.
    static int folderMatchKind(const QByteArray &text);
    // The colour and the tooltip (in the view's context) of a folder text.
    static SimKindStyle folderKindStyle(const QMetaObject *view, const QByteArray &text);

protected:
    using BinFolderBase::BinFolderBase;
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

    // ---- the file view ----
    DataBinKeyed *keyed() const { return folderData(); }
    FileViewDialog *newFileView() override;
    // The pair's names and digests (fillBinFileView).
    void fillFileView(const QList<void *> &items, Node *a, Node *b) override;
    virtual void fillBinFileView(const QList<void *> &items, const NodeNames &a, const QList<QByteArray> &md5A,
                                 const NodeNames &b, const QList<QByteArray> &md5B);
    // Within one match kind while HIDE_FILE_VIEW_DIFF_SIM_VAL is on.
    bool walkAccepts(const PairRow &row) override;

    // ---- item renames and deletes (BinFolderEdit.cpp) ----
    // Enables the item edits and takes the mode's undo target slot.
    void registerUndoTarget();
    bool moveItem(Node *n, QString &newPath) override;
    bool dustItem(Node *n, QString &dustPath) override;
    // The texts of the item's pairs follow its folder name.
    void itemRenamed(Node *n) override;
};
