#pragma once
// What the contents of folder and group items share (ItemContent.h): an item
// class with file names (lFileNames) and histograms (lFeatures).
#include "core/Data.h"

// Gives the stored item the fresh names and histograms through an edited
// copy, under the collection's lock.
template <class Item>
void writeListContent(Data &data, Node *stored, const Node &fresh)
{
    Item copy;
    data.copyNode(stored, &copy);
    const auto &f = static_cast<const Item &>(fresh);
    copy.lFileNames = f.lFileNames;
    copy.lFeatures = f.lFeatures;
    data.updateNode(stored, &copy);
}

// The names are equal and so are the histograms (equalLists), or with
// firstOnly the first histograms; an item without a histogram has changed.
template <class Item, class EqualLists>
bool sameListContent(const Node &stored, const Node &fresh, bool firstOnly, EqualLists &&equalLists)
{
    const auto &s = static_cast<const Item &>(stored);
    const auto &f = static_cast<const Item &>(fresh);
    if (s.lFileNames != f.lFileNames)
        return false;
    if (!firstOnly)
        return equalLists(s.lFeatures, f.lFeatures);
    return !s.lFeatures.isEmpty() && !f.lFeatures.isEmpty() && s.lFeatures.first() == f.lFeatures.first();
}
