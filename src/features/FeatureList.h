#pragma once
// Comparisons of the histogram lists that folder and group items hold.
#include "features/Feature.h"
#include "features/GrpSimType.h"

#include <QList>

bool equalFeatureColorList(const QList<FeatureColor> &a, const QList<FeatureColor> &b);
bool equalFeatureOpenCVList(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b);
bool containsFeatureOpenCV(const QList<FeatureOpenCV> &list, const FeatureOpenCV &f);
// FRIST: the first images; BOUND2: the first two and the last two; FULL: all;
// any other type counts as equal.
bool equalFeatureOpenCVListByMode(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b,
                                  int type);
