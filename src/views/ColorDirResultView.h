#pragma once
// What the two colour folder views share (CDP, CDF) beyond every colour
// view: renames and deletes of their folders through the mode's folder
// commands (DirRename, DirDelete; DirEditView.h), made by the view and
// calling it back, over the item steps every result view shares
// (ModeResultView.h) and the folder moves of the colour collection. An undone delete rebuilds the
// folder's item as a search makes it (only its image files), with its
// former level and its pairs' former levels.
#include "views/ColorResultView.h"
#include "views/DirEditView.h"

class ColorDirResultView : public DirEditView<ColorResultView>
{
    Q_OBJECT
protected:
    ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent);

    bool itemOnDisk(const QString &path) const override;
};
