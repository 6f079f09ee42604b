#pragma once
// What every folder and group view adds to its family view for item edits:
// it is the undo target of the mode's folder commands, pushes DirRename and
// DirDelete for the item steps every result view shares (ModeResultView.h)
// and answers their callbacks with those steps. The byte folder and group
// views (BinFolderResultView) and the colour folder views
// (ColorDirResultView) are its instances; each gives its collection's moves
// (moveItem, dustItem) and answers the file commands where it has them.
#include "commands/CmdPush.h"
#include "commands/UndoTargets.h"

template <class Family>
class DirEditView : public Family, public UndoDirTarget
{
public:
    bool redoDirRename(QString &strPathOld, QString &strPathNew) override
    {
        return this->renameItemStep(strPathOld, strPathNew);
    }
    bool undoDirRename(QString &strPathOld, QString &strPathNew) override
    {
        return this->renameItemStep(strPathNew, strPathOld);
    }
    bool redoDirDelete(QString &strPathNode, QString &strPathDust) override
    {
        return this->deleteItemStep(strPathNode, strPathDust);
    }
    bool undoDirDelete(QString &strPathNode, QString &strPathDust) override
    {
        return this->restoreItemStep(strPathNode, strPathDust);
    }

protected:
    using Family::Family;

    void editNodeRename() override { this->slotPopupNodeRename(); }
    void editNodeDelete() override { this->slotPopupNodeDelete(); }
    void editDelete() override { this->slotDelete(); }
    void pushItemRename(const QString &oldPath, const QString &newPath) override
    {
        pushCmdDirRename(this->modeCode(), oldPath, newPath, this);
    }
    void pushItemDelete(const QString &path) override { pushCmdDirDelete(this->modeCode(), path, this); }
};
