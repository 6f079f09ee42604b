#pragma once
// Reads an older local-feature data file (DataOpenCVLegacyFormat.h) into a
// local-feature File, Dir Plain or Dir Full collection, on the readers'
// shared steps (DataLegacyReader.h). The family's part: the item records of
// its modes (or, for a file in the colour layout of a shared magic, the
// colour records with their histograms as the items' histograms), the
// choice between the two layouts of a shared magic, and the filing of every
// item taken in the mode's index.
#include "core/DataLegacyReader.h"
#include "localfeature/DataOpenCVLegacyFormat.h"

class DataModeBase;

class DataOpenCVLegacyReader : public DataLegacyReader
{
public:
    DataOpenCVLegacyReader(DataModeBase &data, const QString &path, const DataFileProgress &progress);

    // in stands right after the magic, on a device that can seek back there.
    Result read(QDataStream &in, const DataOpenCVLegacyFormat &format);

private:
    // Reads the file in one layout; with exact, bytes left after the last
    // link make it unsupported.
    Result readAs(QDataStream &in, const DataOpenCVLegacyFormat &format, bool exact);
    // Whether the file, from in's place on, is whole in the layout; in is
    // back at that place afterwards. Stopped when a stop came.
    Result fits(QDataStream &in, const DataOpenCVLegacyFormat &format) const;

    void readItem(QDataStream &in, Node *item) override;
    void indexItem(Node *item) override;

    DataModeBase &rMode;
    bool bCells = false;
};
