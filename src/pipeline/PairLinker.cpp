#include "pipeline/PairLinker.h"

#include "core/Data.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "pipeline/PipelineMaster.h"

#include <functional>

namespace {

void order(Node *&a, Node *&b)
{
    if (std::less<Node *>()(b, a))
        std::swap(a, b);
}

} // namespace

PairLinker::PairLinker(Data &data, PairPolicy &policy, PipelineMaster &master)
    : pData(&data), pPolicy(&policy), pMaster(&master), sameFiles(data),
      identities(std::make_shared<FileIdSnapshot>())
{
    // The step's other comparisons (an item filed again with its partners)
    // share it too.
    FileIdSnapshot::holdForThread(identities);
    if (auto *modes = dynamic_cast<DataModeBase *>(&data))
        pRun = std::make_unique<DataModeBase::CompletionRun>(*modes);
}

PairLinker::~PairLinker() = default;

bool PairLinker::visit(Node *a, Node *b)
{
    order(a, b);
    const QPair<Node *, Node *> key(a, b);
    if (mVisited.contains(key))
        return false;
    mVisited.insert(key);
    return true;
}

void PairLinker::forget(Node *item)
{
    sameFiles.forget(item);
    Node copy;
    pData->copyNode(item, &copy);
    identities->forget(copy.strPath);
    for (auto it = mVisited.begin(); it != mVisited.end();) {
        if (it->first == item || it->second == item)
            it = mVisited.erase(it);
        else
            ++it;
    }
}

PairLinker::Result PairLinker::link(Node *a, Node *b)
{
    order(a, b);
    if (!visit(a, b))
        return Visited;
    const FileIdSnapshot::Use use(*identities);
    const PairPolicy::Verdict v = pPolicy->compare(a, b);
    if (Edge *e = pData->edgeBetween(a, b, SetAll)) {
        // A comparison that is not accepted never changes a stored pair.
        if (!v.bAccepted)
            return Kept;
        if (!pData->setPairText(e, v.text))
            return Confirmed;
        emit pMaster->sig_updateEdge(e);
        return Updated;
    }
    if (!v.bAccepted)
        return NoMatch;
    // Asked last: it looks at the disk, and most comparisons are not accepted.
    if (sameFiles.sameFiles(a, b))
        return SameFiles;
    Edge *filed = pPolicy->filePair(a, b, v.text);
    if (!filed)
        return NotFiled;
    emit pMaster->sig_newEdge(filed);
    return Created;
}

PairLinker::Result PairLinker::recheckPair(Node *a, Node *b)
{
    order(a, b);
    Edge *e = pData->edgeBetween(a, b, SetAll);
    if (!e)
        return NoMatch;
    const FileIdSnapshot::Use use(*identities);
    const PairPolicy::Verdict v = pPolicy->compare(a, b);
    if (v.text.isEmpty())
        return NoMatch;
    if (!pData->setPairText(e, v.text)) {
        emit pMaster->sig_updateEdge(e);
        return Kept;
    }
    if (v.bAccepted)
        emit pMaster->sig_updateEdge(e);
    else
        emit pMaster->sig_updateEdgeView(a, b);
    return Updated;
}
