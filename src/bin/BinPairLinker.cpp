#include "bin/BinPairLinker.h"

#include "pipeline/PipelineMaster.h"
#include "core/Data.h"
#include "core/Edge.h"

#include <functional>

BinPairLinker::BinPairLinker(Data &data, PipelineMaster &master)
    : pData(&data), pMaster(&master)
{
}

bool BinPairLinker::visit(Node *a, Node *b)
{
    if (std::less<Node *>()(b, a))
        std::swap(a, b);
    const QPair<Node *, Node *> key(a, b);
    if (mVisited.contains(key))
        return false;
    mVisited.insert(key);
    return true;
}

BinPairLinker::Result BinPairLinker::link(Node *a, Node *b)
{
    if (std::less<Node *>()(b, a))
        std::swap(a, b);
    if (!visit(a, b))
        return Visited;
    const QByteArray text = pData->compareKeys(a, b);
    if (Edge *e = pData->edgeBetween(a, b, SetAll)) {
        // An empty text never replaces a stored one: the collections answer
        // empty also for pairs they do not compare (an added item).
        if (text.isEmpty() || !pData->setPairText(e, text))
            return Kept;
        emit pMaster->sig_updateEdge(e);
        return Updated;
    }
    if (text.isEmpty())
        return NoMatch;
    // The collection compares again and files the pair under one hold of
    // its locks, so an item removed since the comparison above gets none.
    Edge *filed = pData->compareAndLink(a, b, false);
    if (!filed)
        return NotFiled;
    emit pMaster->sig_newEdge(filed);
    return Created;
}
