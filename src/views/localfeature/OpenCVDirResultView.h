#pragma once
// What the two local-feature folder views share (Dir Plain, Dir Full)
// beyond every local-feature view: renames and deletes of their folders
// through the mode's folder commands (DirEditView.h), made by the view and
// calling it back, over the item steps every result view shares and the
// folder moves of the collection.
//
// The file view, its edits and their callbacks are those of every folder
// view (FolderResultView.h, HistogramFolderView.h); the window is
// DlgFileViewOpenCV, which pairs the files of the two folders by keypoint
// histograms, filled with one histogram per file.
#include "core/NodeOpenCVDir.h"
#include "localfeature/DataOpenCVDir.h"
#include "views/HistogramFolderView.h"
#include "views/localfeature/OpenCVResultView.h"

using OpenCVFolderBase = HistogramFolderView<OpenCVResultView, DataOpenCVDir, NodeOpenCVDir>;

class OpenCVDirResultView : public OpenCVFolderBase
{
    Q_OBJECT
protected:
    OpenCVDirResultView(std::unique_ptr<OpenCVData> data, int mode, QWidget *parent);

    FileViewDialog *newFileView() override;
    void showFolderPair(const QList<void *> &items, NodeOpenCVDir &a, NodeOpenCVDir &b) override;
};
