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

PairPolicy::Verdict ColorPairPolicy::compare(Node *lo, Node *hi)
{
    Verdict v;
    v.bAccepted = pColors->isSimilar(lo, hi, v.text);
    if (bFolderText && !v.text.isEmpty())
        v.text = pColors->compareDirs(lo, hi, nullptr, nullptr);
    return v;
}

Edge *ColorPairPolicy::filePair(Node *lo, Node *hi, const QByteArray &)
{
    return pColors->compareAndLink(lo, hi, false);
}

void useColorPairParts(PipelineMaster &master, Data *data)
{
    registerPipelineTypes();
    auto *colors = dynamic_cast<DataColor *>(data);
    if (!colors)
        return;
    master.setPairParts(std::make_unique<ColorPairCollection>(*colors), std::make_unique<ColorPairPolicy>(*colors));
}
