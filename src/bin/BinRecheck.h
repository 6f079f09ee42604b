#pragma once
// What the byte item rechecks add to the shared recheck stage: the byte
// collection, the file list of a folder item as it is on disk now, and the
// re-filing of a changed item.
#include "bin/BinPairParts.h"
#include "pipeline/RecheckStages.h"

#include <QStringList>

#include <functional>

class DataBin;

class BinRecheckStage : public RecheckStage
{
public:
    using RecheckStage::RecheckStage;

protected:
    void body() override;

    DataBin &bins() const { return *pBins; }
    // The files of folder item n as they are on disk now; drops n and gives
    // false when the folder is gone or holds no file any more.
    bool folderFilesOrDrop(Node *n, const QString &path, QStringList &files);
    // A changed item: out of the collection with its pairs (the view drops
    // its rows), write() gives the stored item its new content, then it is
    // filed again in the own set and, with relinkAfter, relinked. An item
    // whose path another item took meanwhile is retired instead.
    void refileChanged(Node *n, const std::function<void()> &write, bool relinkAfter = true);

private:
    DataBin *pBins = nullptr;
};
