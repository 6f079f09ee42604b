#pragma once
// The result view of the colour mode Color / File (CF, mode code 4): one table
// row per pair of similar image files, the similarity one value; over its
// DataColorFile, searches with ThreadColorFile, rechecks with
// ThreadColorFileReNode (ColorResultView.h). Renames, deletes, their undo
// callbacks and the image viewer are those of every single-file view
// (FileResultView.h); the view is the mode's undo target.
#include "color/DataColorFile.h"
#include "views/color/ColorResultView.h"
#include "views/FileResultView.h"

using ColorFileResultView = FileResultView<ColorResultView, DataColorFile>;

class FrmColorFileResultBase : public ColorFileResultView
{
    Q_OBJECT
public:
    explicit FrmColorFileResultBase(QWidget *parent = nullptr);
};
