#include "color/DataColorDirPlain.h"

#include "app/IniMng.h"
#include "color/SimText.h"
#include "core/DataMode.h"
#include "core/NodeColorDir.h"
#include "features/ImgFeatureColor.h"

#include <QMutexLocker>

DataColorDirPlain::DataColorDirPlain()
{
    registerDataMode(typeid(DataColorDirPlain), 5);
}

DataColorDirPlain::~DataColorDirPlain() = default;

bool DataColorDirPlain::buildsFirstOnly() const
{
    return IniMng::getBool(DP_SIM_VAL_SINGLE);
}

QByteArray DataColorDirPlain::compareDirs_unlock(Node *a, Node *b, float *s1, float *s2)
{
    completeFeatures_unlock(a);
    completeFeatures_unlock(b);
    return DataColorDir::compareDirs_unlock(a, b, s1, s2);
}

QByteArray DataColorDirPlain::compareFirstFeature(Node *a, Node *b, float *v)
{
    QMutexLocker sub(&mutexSub);
    return compareFirstFeature_unlock(a, b, v);
}

QByteArray DataColorDirPlain::compareFirstFeature_unlock(Node *a, Node *b, float *v)
{
    QByteArray text;
    const ColorScore score = firstScore_unlock(a, b, &text);
    if (v)
        *v = score.s1;
    return text;
}

ColorScore DataColorDirPlain::firstScore_unlock(Node *a, Node *b, QByteArray *text)
{
    NodeColorDir copyA, copyB;
    copyNode(a, &copyA);
    copyNode(b, &copyB);
    const ColorScore score = firstImageScore(copyA.lFeatures, copyB.lFeatures);
    if (text)
        *text = simValueText(score.s1);
    return score;
}

void DataColorDirPlain::completeFeatures(Node *item)
{
    QMutexLocker sub(&mutexSub);
    completeFeatures_unlock(item);
}

void DataColorDirPlain::completeFeatures_unlock(Node *item)
{
    NodeColorDir copy;
    copyNode(item, &copy);
    if (copy.lFileNames.size() == copy.lFeatures.size())
        return;
    QList<FeatureColor> features;
    // The first histogram is kept as it is (the tree files the item by it);
    // an item without any gets all of them computed.
    if (!copy.lFeatures.isEmpty() && !copy.lFileNames.isEmpty())
        features.append(copy.lFeatures.first());
    for (qsizetype i = features.size(); i < copy.lFileNames.size(); ++i) {
        FeatureColor f;
        ImgFeatureColor::getFeature(copy.strPath + QLatin1Char('/') + copy.lFileNames.at(i), &f);
        features.append(f);
    }
    copy.lFeatures = features;
    updateNode(item, &copy);
}

ColorScore DataColorDirPlain::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    if (IniMng::getBool(DP_SIM_VAL_SINGLE))
        return firstScore_unlock(a, b, text);
    completeFeatures_unlock(a);
    completeFeatures_unlock(b);
    return dirScore_unlock(a, b, text);
}

QByteArray DataColorDirPlain::linkText_unlock(Node *a, Node *b, const QByteArray &decided)
{
    if (!IniMng::getBool(DP_SIM_VAL_SINGLE))
        return decided;
    return compareDirs_unlock(a, b, nullptr, nullptr);
}
