#pragma once
// What the folder views over a histogram collection share (the colour and
// the local-feature Dir Plain and Dir Full views) beyond every folder view
// (FolderResultView.h): an item is a folder, and the file view is filled
// with private copies of the pair's two items after the mode has given
// them one histogram per file (made on a worker when some are missing; the
// window is empty meanwhile). A family says how
// its window takes the two copies.
//
// PlainFolderView adds what the two Dir Plain views share: the first
// images alone decide a pair again while DP_SIM_VAL_SINGLE is on, and the
// histograms of the other files are made when the file view needs them.
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "views/FolderResultView.h"

#include <memory>
#include <utility>

template <class Family, class FolderData, class Item>
class HistogramFolderView : public FolderResultView<Family, FolderData>
{
protected:
    using FolderResultView<Family, FolderData>::FolderResultView;

    bool itemOnDisk(const QString &path) const override { return isDir(path); }
    void fillFileView(const QList<void *> &items, Node *a, Node *b) override
    {
        // A newer fill drops what an older one read.
        const int fill = ++nFill;
        FolderData *d = this->folderData();
        if (d->holdsAllHistograms(a) && d->holdsAllHistograms(b)) {
            Item copyA, copyB;
            d->completedCopy(a, &copyA); // reads nothing
            d->completedCopy(b, &copyB);
            showFolderPair(items, copyA, copyB);
            return;
        }
        // The window pairs every file of both folders, so each needs its
        // histogram: they are made on a worker, the window is empty until
        // then. One fill at a time; the one that ends finds the newer
        // request and fills the window with the pair shown by then.
        this->viewerPairLeft(); // the window is emptied
        auto copies = std::make_shared<std::pair<Item, Item>>();
        // Taken here: the items are not freed before the worker is done.
        auto hold = std::make_shared<DataHold>(d);
        fillStep.start(
            [d, a, b, copies, hold]() mutable {
                d->completedCopy(a, &copies->first);
                d->completedCopy(b, &copies->second);
                hold.reset();
            },
            [this, fill, items, a, b, copies] {
                if (fill != nFill || this->lViewerNodes != QList<Node *>{a, b}) {
                    this->slotDlgFileViewSet();
                    return;
                }
                showFolderPair(items, copies->first, copies->second);
            });
    }
    // The window (fileView()) shows the two copies; items are handed back
    // in its requests.
    virtual void showFolderPair(const QList<void *> &items, Item &a, Item &b) = 0;

private:
    WorkStep fillStep;
    int nFill = 0;
};

template <class Base, class PlainData>
class PlainFolderView : public Base
{
protected:
    using Base::Base;

    bool pairValue(Node *a, Node *b, float *value) override
    {
        if (!IniMng::getBool(DP_SIM_VAL_SINGLE))
            return Base::pairValue(a, b, value);
        return !plain()->compareFirstFeature(a, b, value).isEmpty();
    }

private:
    PlainData *plain() const { return static_cast<PlainData *>(this->modeData()); }
};
