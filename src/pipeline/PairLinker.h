#pragma once
// The pair step every family shares: each unordered pair of items is
// compared once per run (lower address first), by the family's policy; an
// accepted comparison gives an existing pair its text or files a new pair.
// While a linker lives (one stage's run), the collection keeps what it
// completed of its items (DataModeBase::CompletionRun): each item's files
// are read once per run, also where nothing could be stored. Its
// comparisons, and the others its stage's thread makes while it lives (an
// item filed again with its partners), share one identity snapshot
// (FileIdSnapshot), so an entry is looked at once per run, not at every
// comparison.
#include "core/DataModeBase.h"
#include "core/SameFiles.h"

#include <QByteArray>
#include <QPair>
#include <QSet>

#include <memory>

class Data;
class Edge;
class Node;
class PipelineMaster;

// How a family compares two items. Called by one stage at a time.
class PairPolicy
{
public:
    struct Verdict
    {
        QByteArray text;       // the pair's similarity text
        bool bAccepted = false; // the two items make a pair
    };

    virtual ~PairPolicy() = default;
    // lo is below hi in address order.
    virtual Verdict compare(Node *lo, Node *hi) = 0;
    // Files a new pair with the accepted text; null when the collection
    // files none (an item went meanwhile). May throw std::bad_alloc.
    virtual Edge *filePair(Node *lo, Node *hi, const QByteArray &text) = 0;
};

class PairLinker
{
public:
    enum Result {
        Visited,  // compared before in this run
        NoMatch,  // not accepted, and no pair
        Kept,      // a stored pair, left as it is by a comparison not accepted
        Confirmed, // a stored pair the comparison accepts with the same text
        Updated,   // the pair took the new text; sig_updateEdge emitted
        Created,  // a new pair was filed; sig_newEdge emitted
        NotFiled, // the collection files no pair between these two items
        SameFiles // accepted, but the two are one file, or one's files are all the other's: no pair
    };

    PairLinker(Data &data, PairPolicy &policy, PipelineMaster &master);
    ~PairLinker();

    // Compares a with b unless done before in this run. May throw
    // std::bad_alloc while making the pair. A new pair is filed only
    // between items that are not the same files (SameFiles.h).
    Result link(Node *a, Node *b);

    // Re-checks a stored pair of a and b (not recorded as visited): a
    // changed text is stored; the view is told with sig_updateEdge, or with
    // sig_updateEdgeView when the two no longer make a pair (the pair
    // stays). Unchanged: sig_updateEdge. Nothing for a pair not stored, nor
    // for a comparison without a text (the collection does not compare the
    // two): the stored text stays.
    Result recheckPair(Node *a, Node *b);

    // A pair was found or made (the stage's record then reads STAGE_RUN).
    static bool foundPair(Result r) { return r == Kept || r == Confirmed || r == Updated || r == Created; }
    // link() found the two similar (a pair made or kept).
    static bool matched(Result r) { return r == Confirmed || r == Updated || r == Created; }

    // Marks the pair as compared; false when it was already.
    bool visit(Node *a, Node *b);
    // The item's pairs count as not compared in this run any more: its
    // content changed, so they are to be compared again.
    void forget(Node *item);
    // The one-file rule of the run's pairs (told what the pair step finds).
    SameFilesRule &sameFilesRule() { return sameFiles; }

private:
    Data *pData;
    PairPolicy *pPolicy;
    PipelineMaster *pMaster;
    QSet<QPair<Node *, Node *>> mVisited;
    std::unique_ptr<DataModeBase::CompletionRun> pRun;
    SameFilesRule sameFiles;
    // Held for the thread that made the linker (its stage's), and installed
    // on the calling thread for each link and recheck.
    std::shared_ptr<FileIdSnapshot> identities;
};
