#pragma once
// What the byte item rechecks add to the shared recheck stage: the byte
// collection, the file list of a folder item as it is on disk now, and the
// re-filing of a changed item.
#include "bin/BinPairParts.h"
#include "pipeline/RecheckStages.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

class DataBin;
class NodeBinDir;

class BinRecheckStage : public RecheckStage
{
public:
    using RecheckStage::RecheckStage;

protected:
    void body() override;

    DataBin &bins() const { return *pBins; }
    // The collection as the mode's class; throws when it is of another.
    template <class C>
    C &binsAs() const
    {
        auto *c = dynamic_cast<C *>(recheckMaster().pData);
        if (!c)
            throw std::logic_error("byte recheck without its collection");
        return *c;
    }
    // Reads folder item n into copy and gives the files of its folder as
    // they are on disk now; drops n and gives false when the folder is gone
    // or holds no file any more.
    bool readFolder(Node *n, NodeBinDir &copy, QStringList &files);
    // A changed item: out of the collection with its pairs (the view drops
    // its rows), write() gives the stored item its new content, then it is
    // filed again in the own set and, with relinkAfter, relinked. An item
    // whose path another item took meanwhile is retired instead.
    void refileChanged(Node *n, const std::function<void()> &write, bool relinkAfter = true);

private:
    DataBin *pBins = nullptr;
};

// The recheck of a folder item: recheckFolder gets the stored item's copy
// and the files of its folder as they are now (a folder gone or empty has
// dropped the item already).
class BinFolderRecheckStage : public BinRecheckStage
{
public:
    using BinRecheckStage::BinRecheckStage;

protected:
    void recheck(Node *n) override;
    virtual void recheckFolder(Node *n, NodeBinDir &copy, const QStringList &files) = 0;
};
