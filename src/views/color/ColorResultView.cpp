/*
 * Passes the collection, mode code and folder flag to the histogram view.
 */
#include "views/color/ColorResultView.h"

ColorResultView::ColorResultView(std::unique_ptr<DataColor> data, int mode, bool folders, QWidget *parent)
    : ColorHistogramView(std::move(data), mode, folders, parent)
{
}
