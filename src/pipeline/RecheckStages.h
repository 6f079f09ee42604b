#pragma once
// The two stages of every item recheck.
//
// RecheckFeed: the items from the highest index down (all items, the
// skipped ones being those with the highest indexes) or the given list front
// to back (its first startIndex entries skipped). Null entries and items the
// collection no longer holds count as done (the latter announced with
// sig_deleteNode); with the master's bCleanPath an item first gets its
// absolute clean path; an item whose path is gone is dropped (VanishedItem.h)
// and counts as done; every other item goes to the recheck stage.
//
// RecheckStage: each item taken counts one unit of progress when recheck()
// has returned, and so does the end marker, so every recheck ends at its
// range + 1.
#include "pipeline/PairLinker.h"
#include "pipeline/RecheckMaster.h"
#include "pipeline/Stages.h"

#include <memory>

class PairCollection;

class RecheckFeed : public SourceStage<Node *>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override;

private:
    bool feed(Node *n);
    // Writes the absolute clean path into the stored item and re-files it,
    // so it is found by that path.
    void cleanItemPath(Node *n);
};

class RecheckStage : public SinkStage<Node *>
{
public:
    RecheckStage(PipelineMaster &m, Channel<Node *> &in);
    ~RecheckStage() override;

protected:
    void body() override;
    void handle(Node *&item) override;
    // n is not null and held by the collection.
    virtual void recheck(Node *n) = 0;

    RecheckMaster &recheckMaster() const { return master<RecheckMaster>(); }
    PairCollection &coll() const { return *pColl; }
    PairLinker &pairLinker() const { return *linker; }
    // Takes n out of the collection, announces it and retires it.
    void dropItem(Node *n);
    // Links n with each of its candidates that the collection still holds,
    // once per pair and run since n was last changed; false after an error
    // line. A stop is not taken
    // inside: an item whose pairs were taken apart gets all of its new ones
    // first. A mode that draws its candidates in passes replaces it.
    virtual bool relink(Node *n);
    // Re-checks the stored pair of n and p (PairLinker::recheckPair); false
    // after an error line.
    bool recheckStoredPair(Node *n, Node *p);
    // Runs work with the error line "Failed AuxFile::md5()" on an exception.
    template <class F>
    bool hashing(F &&work, SourcePos where)
    {
        return guardedRehash(std::forward<F>(work), where);
    }

private:
    PairCollection *pColl = nullptr;
    std::unique_ptr<PairLinker> linker;
};
