#include "localfeature/OpenCVPairParts.h"

#include "pipeline/PairCollection.h"
#include "pipeline/PipelineMaster.h"

OpenCVKind openCVKindOf(const Data *)
{
    return OpenCVKind::File;
}

std::unique_ptr<ItemContent> openCVContentFor(Data *, OpenCVKind)
{
    return nullptr;
}

void useOpenCVPairParts(PipelineMaster &, Data *, OpenCVKind, OpenCVPairUse) {}

std::function<void(Node *, QList<Node *> &)> fileCandidateBatches(PairCollection &)
{
    return [](Node *, QList<Node *> &out) { out.clear(); };
}
