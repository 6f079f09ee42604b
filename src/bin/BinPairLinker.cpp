#include "bin/BinPairLinker.h"

#include "app/IniMng.h"
#include "bin/PipelineMaster.h"
#include "core/Data.h"
#include "core/Edge.h"

#include <functional>
#include <memory>

BinPairLinker::BinPairLinker(Data &data, PipelineMaster &master)
    : pData(&data), pMaster(&master), nLevelDef(IniMng::getInt(EDGE_LEVEL_DEF))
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
        if (text.isEmpty() || e->baValue == text)
            return Kept;
        e->baValue = text;
        emit pMaster->sig_updateEdge(e);
        return Updated;
    }
    if (text.isEmpty())
        return NoMatch;
    // Two items outside the own set have no pair list: make nothing.
    if (!pData->containsNode(a, SetS) && !pData->containsNode(b, SetS))
        return NotFiled;
    auto e = std::make_unique<Edge>(pData->newEdgeId(), text, quint8(nLevelDef));
    pData->addEdge(a, b, e.get());
    if (!pData->containsEdge(e.get(), SetAll)) {
        // An item left the own set in between, so the pair went nowhere, or
        // another worker removed it at once (then it is retired already).
        // Retiring is safe either way: a second retirement is ignored.
        pData->retireEdge(e.release());
        return NotFiled;
    }
    Edge *filed = e.release();
    emit pMaster->sig_newEdge(filed);
    return Created;
}
