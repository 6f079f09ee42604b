#pragma once
// What the two colour folder views share (CDP, CDF) beyond every colour
// view: renames and deletes of their folders through the mode's folder
// commands (DirRename, DirDelete; DirEditView.h), made by the view and
// calling it back, over the item steps every result view shares
// (ModeResultView.h) and the folder moves of the colour collection. An
// undone delete rebuilds the folder's item as a search makes it (only its
// image files), with its former level and its pairs' former levels.
//
// The file view, its edits and their callbacks are those of every folder
// view (FolderResultView.h, HistogramFolderView.h); the window is
// DlgFileViewColorDirFull, which pairs the files of the two folders by
// colour, filled with one histogram per file.
#include "color/DataColorDir.h"
#include "core/NodeColorDir.h"
#include "views/HistogramFolderView.h"
#include "views/color/ColorResultView.h"

using ColorFolderBase = HistogramFolderView<ColorResultView, DataColorDir, NodeColorDir>;

class ColorDirResultView : public ColorFolderBase
{
    Q_OBJECT
protected:
    ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent);

    FileViewDialog *newFileView() override;
    void showFolderPair(const QList<void *> &items, NodeColorDir &a, NodeColorDir &b) override;
};
