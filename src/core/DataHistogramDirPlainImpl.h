#pragma once
// The members of DataHistogramDirPlain (DataHistogramDirPlain.h). Included
// only by the source that instantiates the template for a family.
#include "core/DataHistogramDirPlain.h"

#include "app/AuxFile.h"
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
    return !IniMng::getBool(DP_SIM_VAL_SINGLE);
}

template <class Dir>
bool DataHistogramDirPlain<Dir>::completeFeatures(Item &copy) const
{
    QList<Feature> features;
    if (!copy.lFeatures.isEmpty() && !copy.lFileNames.isEmpty())
        features.append(copy.lFeatures.first());
    bool whole = true;
    for (qsizetype i = features.size(); i < copy.lFileNames.size(); ++i) {
        const QString file = copy.strPath + QLatin1Char('/') + copy.lFileNames.at(i);
        features.append(this->featureOfFile(file));
        // Looked at after the read, so a file that left meanwhile counts.
        if (features.last().isEmpty() && !AuxFile::emptyIsFinal(file))
            whole = false;
    }
    copy.lFeatures = features;
    return whole;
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
    return this->compareDirs_unlock(a, b, nullptr, nullptr);
}
