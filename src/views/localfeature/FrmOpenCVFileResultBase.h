#pragma once
// The result view of the local-feature mode OpenCV / File (mode code 13):
// one table row per pair of similar image files, the similarity one value
// on a solid colour; over its DataOpenCVFile, searches with
// ThreadOpenCVFile, rechecks with ThreadOpenCVFileReNode. Renames,
// deletes, their undo callbacks and the image viewer are those of every
// single-file view (FileResultView.h); "Property" leads the popup while ZUD
// is on, and an item's box ends with the bin count of its histogram.
#include "localfeature/DataOpenCVFile.h"
#include "views/FileResultView.h"
#include "views/localfeature/OpenCVResultView.h"

using OpenCVFileResultView = FileResultView<OpenCVResultView, DataOpenCVFile>;

class FrmOpenCVFileResultBase : public OpenCVFileResultView
{
    Q_OBJECT
public:
    explicit FrmOpenCVFileResultBase(QWidget *parent = nullptr);

protected:
    QString propertyText(Node *n) const override;
};
