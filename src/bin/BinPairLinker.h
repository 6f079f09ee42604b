#pragma once
// The pair step shared by the byte searches, rechecks and the pair rebuild:
// each unordered pair of items is compared once per run (mVisited, lower
// address first); an existing pair takes a changed text, a new one is made
// for a non-empty text.
//
// Only the collection's own operations are used (compareKeys, edgeBetween,
// setPairText, compareAndLink), so every byte collection class works with
// it; a new pair is compared and filed by compareAndLink under one hold of
// the collection's locks.
#include <QByteArray>
#include <QPair>
#include <QSet>

class Data;
class Edge;
class Node;
class PipelineMaster;

class BinPairLinker
{
public:
    enum Result {
        Visited,   // compared before in this run
        NoMatch,   // empty text and no pair
        Kept,      // a pair with the same text (or an empty text, which never replaces one)
        Updated,   // the pair took the new text; sig_updateEdge emitted
        Created,   // a new pair was filed; sig_newEdge emitted
        NotFiled   // the collection files no pair between these two items
    };

    BinPairLinker(Data &data, PipelineMaster &master);

    // Compares a with b unless done before in this run. May throw
    // std::bad_alloc while making the pair.
    Result link(Node *a, Node *b);

    // A pair was found or made (the stage's record then reads STAGE_RUN).
    static bool foundPair(Result r) { return r == Kept || r == Updated || r == Created; }

    // Marks the pair as compared; false when it was already.
    bool visit(Node *a, Node *b);

private:
    Data *pData;
    PipelineMaster *pMaster;
    QSet<QPair<Node *, Node *>> mVisited;
};
