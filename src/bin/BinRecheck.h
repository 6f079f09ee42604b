#pragma once
// What the byte item rechecks share: the feed stage that hands the items
// to recheck to the item stage, and the item stage's common steps (dropping an item, relinking a changed one, progress).
//
// Removed items are retired to the collection: the view may still reach
// them through its rows or a queued sig_deleteNode.
#include "bin/BinPairLinker.h"
#include "pipeline/RecheckMaster.h"
#include "pipeline/Stages.h"
#include "core/Data.h"

#include <QList>

#include <memory>

class Data;
class DataBinKeyed;
class Node;

// Stage 1: the items from the highest index down (all items, the skipped
// ones being those with the highest indexes) or the given list front to back
// (its first startIndex entries skipped). Null entries and items the
// collection no longer holds count as done (the latter announced with
// sig_deleteNode); an item whose path is gone is removed and announced;
// every other item goes to stage 2.
class BinRecheckFeed : public SourceStage<Node *>
{
public:
    // cleanPath: first give the item its absolute clean path.
    BinRecheckFeed(PipelineMaster &m, Channel<Node *> &out, bool cleanPath);

protected:
    void body() override;
    // Writes the absolute clean path into the stored item and re-files its
    // path and digests.
    virtual void cleanItemPath(Node *n);

private:
    bool feed(Node *n);

    const bool bCleanPath;
};

// Stage 2's common part: each item taken counts one unit of progress when
// recheck() has returned, and so does the end marker, so a run ends at its
// range + 1 like the file recheck and the pair rebuild.
class BinRecheckStage : public SinkStage<Node *>
{
public:
    BinRecheckStage(PipelineMaster &m, Channel<Node *> &in);
    ~BinRecheckStage() override;

protected:
    void body() override;
    void handle(Node *&item) override;
    void handleEndMarker() override { masterBase().addProgVal(); }
    // n is not null and held by the collection.
    virtual void recheck(Node *n) = 0;

    RecheckMaster &recheckMaster() const { return master<RecheckMaster>(); }
    // The collection's digest-index operations.
    DataBinKeyed &coll() const { return *pColl; }
    // Takes n out of the collection, announces it and retires it.
    void dropItem(Node *n);
    // The image files of folder item n as they are on disk now; drops n and
    // gives false when the folder is gone or holds no image any more.
    bool folderFilesOrDrop(Node *n, const QString &path, QStringList &files);
    // Compares n with its candidates (those still held), once per pair and
    // run; false after an error line. A stop is not taken inside: an item
    // whose pairs were taken apart gets all of its new ones first.
    bool relink(Node *n);
    // Runs work with the error line "Failed AuxFile::md5()" on an exception.
    template <class F>
    bool hashing(F &&work, const char *file, int line)
    {
        return guardedRehash(std::forward<F>(work), file, line);
    }

private:
    DataBinKeyed *pColl = nullptr;
    std::unique_ptr<BinPairLinker> linker;
};
