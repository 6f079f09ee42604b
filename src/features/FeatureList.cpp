/*
 * Compares lists of histograms in order, whole or at sampled positions, or looks for one histogram
 * in a list. All of it rests on the histograms' own equality, which compares float weights
 * exactly.
 */
#include "features/FeatureList.h"

namespace {

template <class F>
bool equalLists(const QList<F> &a, const QList<F> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a.at(i) == b.at(i)))
            return false;
    }
    return true;
}

} // namespace

bool equalFeatureColorList(const QList<FeatureColor> &a, const QList<FeatureColor> &b)
{
    return equalLists(a, b);
}

bool equalFeatureOpenCVList(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b)
{
    return equalLists(a, b);
}

bool containsFeatureOpenCV(const QList<FeatureOpenCV> &list, const FeatureOpenCV &f)
{
    for (const FeatureOpenCV &e : list) {
        if (e == f)
            return true;
    }
    return false;
}

bool equalFeatureOpenCVListByMode(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b,
                                  int type)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    switch (type) {
    // Without a first entry on both sides the result is false, so two empty lists are unequal here
    // though equal under FULL.
    case FRIST:
        return n > 0 && m > 0 && a.at(0) == b.at(0);
    // Lengths may differ: 5 and 9 entries match if both ends do. With 2 entries the pairs overlap.
    case BOUND2:
        return n >= 2 && m >= 2 && a.at(0) == b.at(0) && a.at(1) == b.at(1)
            && a.at(n - 2) == b.at(m - 2) && a.at(n - 1) == b.at(m - 1);
    case FULL:
        return equalFeatureOpenCVList(a, b);
    default:
        return true;
    }
}
