#pragma once
// What the folder views over a histogram collection share (the colour and
// the local-feature Dir Plain and Dir Full views) beyond every folder view
// (FolderResultView.h): an item is a folder, and the file view is filled
// with private copies of the pair's two items after the mode has given
// them one histogram per file (a wait cursor meanwhile). A family says how
// its window takes the two copies.
//
// PlainFolderView adds what the two Dir Plain views share: the first
// images alone decide a pair again while DP_SIM_VAL_SINGLE is on, and the
// histograms of the other files are made when the file view needs them.
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "views/FolderResultView.h"

#include <QApplication>

template <class Family, class FolderData, class Item>
class HistogramFolderView : public FolderResultView<Family, FolderData>
{
protected:
    using FolderResultView<Family, FolderData>::FolderResultView;

    bool itemOnDisk(const QString &path) const override { return isDir(path); }
    void fillFileView(const QList<void *> &items, Node *a, Node *b) override
    {
        // The window pairs every file of both folders, so each needs its
        // histogram.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Item copyA, copyB;
        this->folderData()->completedCopy(a, &copyA);
        this->folderData()->completedCopy(b, &copyB);
        QApplication::restoreOverrideCursor();
        showFolderPair(items, copyA, copyB);
    }
    // The window (fileView()) shows the two copies; items are handed back
    // in its requests.
    virtual void showFolderPair(const QList<void *> &items, Item &a, Item &b) = 0;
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
