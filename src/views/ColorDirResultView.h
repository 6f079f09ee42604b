#pragma once
// What the two colour folder views share (CDP, CDF) beyond every colour
// view: renames and deletes of their folders through the mode's folder
// commands (DirRename, DirDelete), made by the view and calling it back,
// over the item steps every result view shares (ModeResultView.h) and the
// folder moves of the colour collection. An undone delete rebuilds the
// folder's item as a search makes it (only its image files), with its
// former level and its pairs' former levels.
#include "commands/UndoTargets.h"
#include "views/ColorResultView.h"

class ColorDirResultView : public ColorResultView, public UndoDirTarget
{
    Q_OBJECT
public:
    bool redoDirRename(QString &strPathOld, QString &strPathNew) override;
    bool undoDirRename(QString &strPathOld, QString &strPathNew) override;
    bool redoDirDelete(QString &strPathNode, QString &strPathDust) override;
    bool undoDirDelete(QString &strPathNode, QString &strPathDust) override;

protected:
    ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent);

    void editNodeRename() override { slotPopupNodeRename(); }
    void editNodeDelete() override { slotPopupNodeDelete(); }
    void editDelete() override { slotDelete(); }
    void pushItemRename(const QString &oldPath, const QString &newPath) override;
    void pushItemDelete(const QString &path) override;
    bool itemOnDisk(const QString &path) const override;
};
