#pragma once
// Reads an older colour data file (DataColorLegacyFormat.h) into a colour
// collection, on the readers' shared steps (DataLegacyReader.h). The colour
// family's part: the oldest version stores histograms per cell (converted on
// read), every item taken is filed in the KD-tree, a stored base that no
// longer exists is always re-derived and LOAD_SAFE applies to every version.
// 4_0 items keep their stored ids unless taken; the other versions number
// the items anew in record order. Pairs get new ids in the order of their
// first link (4_0) or of their stored ids.
#include "color/DataColorLegacyFormat.h"
#include "core/DataLegacyReader.h"

class DataColor;

class DataColorLegacyReader : public DataLegacyReader
{
public:
    DataColorLegacyReader(DataColor &data, const QString &path, const DataFileProgress &progress);

    // in stands right after the magic.
    Result read(QDataStream &in, const DataColorLegacyFormat &format);

private:
    void readItem(QDataStream &in, Node *item) override;
    void indexItem(Node *item) override;

    DataColor &rColour;
    bool bCells = false;
};
