#include "color/ColorPairParts.h"

#include "app/IniMng.h"
#include "color/DataColorDirPlain.h"
#include "pipeline/PipelineMaster.h"
#include "pipeline/PipelineTypes.h"

ColorPairCollection::ColorPairCollection(DataColor &data) : DataPairCollection(data), pColors(&data) {}

bool ColorPairCollection::holdsItem(Node *item) const
{
    return pColors->holdsNode(item, SetAll);
}

QByteArray ColorPairCollection::pairCandidates(Node *item, QList<Node *> &out)
{
    pColors->candidateNodes(item, out);
    return QByteArray();
}

void ColorPairCollection::refileItem(Node *item, QList<Node *> &partners)
{
    pColors->updateNodeKeys(item, partners);
}

ColorPairPolicy::ColorPairPolicy(DataColor &data)
    : pColors(&data),
      bFolderText(dynamic_cast<DataColorDirPlain *>(&data) && IniMng::getBool(DP_SIM_VAL_SINGLE))
{
}

QList<QList<Node *>> ColorPairCollection::bucketMembers() const
{
    return pColors->bucketMembers();
}

PairPolicy::Verdict ColorPairPolicy::compare(Node *lo, Node *hi)
{
    Verdict v;
    v.bAccepted = pColors->isSimilar(lo, hi, v.text);
    // The first images decided. The folder text completes both folders'
    // histograms, so it is made only for a pair that is made or stored
    // (whose text a recheck renews); the others keep the first-image text,
    // which nothing stores.
    if (bFolderText && !v.text.isEmpty() && (v.bAccepted || pColors->findEdge(lo, hi)))
        v.text = pColors->compareDirs(lo, hi, nullptr, nullptr);
    return v;
}

Edge *ColorPairPolicy::filePair(Node *lo, Node *hi, const QByteArray &text)
{
    return pColors->linkScored(lo, hi, text);
}

void useColorPairParts(PipelineMaster &master, Data *data)
{
    registerPipelineTypes();
    auto *colors = dynamic_cast<DataColor *>(data);
    if (!colors)
        return;
    master.setPairParts(std::make_unique<ColorPairCollection>(*colors), std::make_unique<ColorPairPolicy>(*colors));
}
