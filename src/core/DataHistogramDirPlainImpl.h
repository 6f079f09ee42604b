/*
 * Lets a folder collection decide its pairs either by the first images or by the whole folders,
 * asking DP_SIM_VAL_SINGLE anew whenever it matters. With the switch on, decide_unlock scores the
 * two first histograms and linkText_unlock then computes the full folder text for a pair that is
 * to be stored. With it off, the decision is the folder score already and its text is passed on.
 */
#pragma once
// The members of DataHistogramDirPlain (DataHistogramDirPlain.h). Included
// only by the source that instantiates the template for a family.
#include "core/DataHistogramDirPlain.h"

#include "app/IniMng.h"
#include "core/SimText.h"

#include <QMutexLocker>

template <class Dir>
DataHistogramDirPlain<Dir>::DataHistogramDirPlain() = default;

template <class Dir>
DataHistogramDirPlain<Dir>::~DataHistogramDirPlain() = default;

template <class Dir>
bool DataHistogramDirPlain<Dir>::buildsFirstOnly() const
{
    return IniMng::getBool(DP_SIM_VAL_SINGLE);
}

template <class Dir>
QByteArray DataHistogramDirPlain<Dir>::compareFirstFeature(Node *a, Node *b, float *v)
{
    QMutexLocker sub(&this->mutexSub);
    return compareFirstFeature_unlock(a, b, v);
}

template <class Dir>
QByteArray DataHistogramDirPlain<Dir>::compareFirstFeature_unlock(Node *a, Node *b, float *v)
{
    QByteArray text;
    const HistogramScore score = firstScore_unlock(a, b, &text);
    if (v)
        *v = score.s1;
    return text;
}

template <class Dir>
HistogramScore DataHistogramDirPlain<Dir>::firstScore_unlock(Node *a, Node *b, QByteArray *text)
{
    // Plain copies are enough, as a missing later histogram has no part in this score. When either
    // list is empty the default score stands, and the text is still written from it.
    Item copyA, copyB;
    this->copyNode(a, &copyA);
    this->copyNode(b, &copyB);
    HistogramScore score;
    if (!copyA.lFeatures.isEmpty() && !copyB.lFeatures.isEmpty())
        score = this->scoreFiles(copyA.lFeatures.first(), copyB.lFeatures.first());
    if (text)
        *text = simValueText(score.s1);
    return score;
}

template <class Dir>
bool DataHistogramDirPlain<Dir>::decisionReadsAll() const
{
    // When true, isSimilar and updateNodeKeys have the items completed before they decide;
    // otherwise they spare that work.
    return !IniMng::getBool(DP_SIM_VAL_SINGLE);
}

template <class Dir>
void DataHistogramDirPlain<Dir>::completeFeatures(Item &copy) const
{
    const QList<QString> names = this->pairing().names(copy);
    QList<Feature> features;
    if (!copy.lFeatures.isEmpty() && !names.isEmpty())
        features.append(copy.lFeatures.first());
    // Starts after the histogram that was kept: with three names and the first present, images 1
    // and 2 are read; with none present, 0 to 2.
    for (qsizetype i = features.size(); i < names.size(); ++i)
        features.append(this->featureOfFile(this->featureFile(copy, names.at(i))));
    copy.lFeatures = features;
}

template <class Dir>
HistogramScore DataHistogramDirPlain<Dir>::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    if (IniMng::getBool(DP_SIM_VAL_SINGLE))
        return firstScore_unlock(a, b, text);
    return this->dirScore_unlock(a, b, text);
}

template <class Dir>
QByteArray DataHistogramDirPlain<Dir>::linkText_unlock(Node *a, Node *b, const QByteArray &decided)
{
    if (!IniMng::getBool(DP_SIM_VAL_SINGLE))
        return decided;
    // Needs the completions of both items, which compareAndLink holds from before its decision.
    return this->compareDirs_unlock(a, b, nullptr, nullptr);
}
