#pragma once
// Reads an older byte data file (DataBinLegacyFormat.h) into a byte file or
// byte folder collection, on the readers' shared steps (DataLegacyReader.h).
// The byte family's part: the digest entries between the pairs and the
// links, filed into the digest index when the file is taken, and with
// LOAD_SAFE (from 1_1 on) folder items without digests dropped as well.
#include "bin/DataBinLegacyFormat.h"
#include "core/DataLegacyReader.h"

class DataBinLegacyReader : public DataLegacyReader
{
public:
    DataBinLegacyReader(Data &data, const QString &path, const DataFileProgress &progress);

    // in stands right after the magic.
    Result read(QDataStream &in, const DataBinLegacyFormat &format);

private:
    Result readExtra(QDataStream &in) override;
    void afterCommit(const QList<Node *> &items) override;

    QList<QPair<QByteArray, int>> lDigests; // digest entries of kept items
};
