#pragma once
// The three colour result views (file CF, folders CDP and CDF): the
// histogram result view (HistogramResultView.h) over a colour collection,
// with the colour pair rebuild. The similarity cell is a gradient for
// folders and a solid colour for files.
//
// The texts a colour view shows are looked up in its own class's context,
// then in its bases' (ModeResultView::viewText).
#include "color/DataColor.h"
#include "color/ThreadColorReEdge.h"
#include "views/HistogramResultView.h"

using ColorHistogramView = HistogramResultView<DataColor, ThreadColorReEdge>;

class ColorResultView : public ColorHistogramView
{
    Q_OBJECT
public:
    DataColor *colors() const { return histograms(); }

protected:
    ColorResultView(std::unique_ptr<DataColor> data, int mode, bool folders, QWidget *parent);
    // The view's threads, headers, cell style, scroll bar and popup, then
    // the mode's undo target.
    template <class View, class Bar, class Search, class ReNode>
    void setupColorView()
    {
        setupHistogramView<View, Bar, Search, ReNode>(showsFolders() ? &folderSimStyle : &fileSimStyle);
    }
};
