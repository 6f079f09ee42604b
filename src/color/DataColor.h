#pragma once
// What the three colour collections share (DataColorFile, DataColorDirPlain,
// DataColorDirFull): the histogram collection (DataHistogram.h) over the
// colour KD-tree, and the colour block of the data-file header.
//
// A pair whose score is undefined (a side with no readable histogram) is
// never linked, not even when forced; its text is formatted from 0.
#include "color/ColorSimilarity.h"
#include "color/KDTreeColor.h"
#include "core/DataHistogram.h"

extern template class DataHistogram<KDTreeColor>;

class DataColor : public DataHistogram<KDTreeColor>
{
public:
    ~DataColor() override;

    // Refuses (stream corrupt, settings unchanged) a block out of range.
    void readHeader(QDataStream &in) override;
    void writeHeader(QDataStream &out) const override;
    // The settings the header may change, each as it is now.
    std::function<void()> keepHeader() override;

protected:
    DataColor();

    bool isFolderItem(const Node &) const override { return itemsAreFolders(); }
    // The colour histogram of an image file (empty when it cannot be read).
    static FeatureColor histogramOfFile(const QString &path);
    // Folder items (their paths name folders) or file items.
    virtual bool itemsAreFolders() const = 0;
};
