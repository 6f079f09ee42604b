#pragma once
// The pair rebuild of the byte modes (file, plain folder, folder, group):
// relinks the stored items from the digests they hold, without reading any
// image. For each digest the items filed under it are taken, those whose
// path has vanished are removed, and every two of the rest are compared once
// per rebuild: missing pairs are made and changed texts corrected.
#include "pipeline/PipelineMaster.h"

#include <QByteArray>
#include <QList>

class Data;

class ThreadBinReEdge : public PipelineMaster
{
    Q_OBJECT
public:
    // An empty digest list means every distinct digest of the collection;
    // startIndex digests are skipped and counted as done.
    ThreadBinReEdge(Data *data, const QList<QByteArray> &keys, int startIndex, QObject *parent = nullptr);
    ~ThreadBinReEdge() override;

    Data *pData;
    QList<QByteArray> listKey;
    int nStartIndex;

protected:
    void runPipeline() override;
};
