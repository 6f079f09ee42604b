// The folder and group views' item edits: the undo target slot, and the
// byte collection's moves of a folder or archive under the item steps every
// result view shares (ModeResultItemEdit.cpp).
#include "views/bin/BinFolderResultView.h"

#include "bin/DataBinKeyed.h"
#include "core/Edge.h"

BinFolderResultView::~BinFolderResultView()
{
    // No command reaches a view that is going.
    if (undoTarget(modeCode()) == this)
        setUndoTarget(modeCode(), nullptr);
}

void BinFolderResultView::registerUndoTarget()
{
    setItemEditsEnabled(true);
    setUndoTarget(modeCode(), this);
}

bool BinFolderResultView::moveItem(Node *n, QString &newPath) { return keyed()->renameNode(n, newPath); }

bool BinFolderResultView::dustItem(Node *n, QString &dustPath) { return keyed()->deleteNode(n, dustPath); }

void BinFolderResultView::itemRenamed(Node *n)
{
    for (SetType set : {SetS, SetQ})
        for (Edge *e : getData()->edgesOfNodes({n}, set))
            slotUpdateEdge(e);
}
