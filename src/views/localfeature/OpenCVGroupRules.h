#pragma once
// The table rules of the local-feature group view that no other view has: a
// group pair's text is "a/b/c" (the ratio of matched files, the similarity
// sum over the smaller group, over the larger group); the view also takes
// the folder form "s/t" of the other local-feature modes. Pure functions of
// their arguments, except the cell style, which reads VIEW_SIM_VAL_LIMIT_EDGE.
#include "views/PairTableModel.h"

#include <QBrush>
#include <QByteArray>

// Whether a row made while a thread runs is shown: three values when the
// ratio is not 0, two values when the first reaches limitView (a value equal
// to it passes), any other count untested. A value that does not parse
// counts as 0.
bool passesGroupSim(const QByteArray &text, float limitView);
// The Sim cell's background: three values a gradient across the whole cell
// with stops 0.25 hue(a), 0.33 hue((a + n(b)) / 2), 0.4 and 0.6 hue(n(b)),
// 0.67 hue(n((b + c) / 2)), 0.75 hue(n(c)), where n places a value on the
// scale from edge to 1 (the ratio a is not scaled); two values the folder
// gradient of the histogram views; any other count no brush.
QBrush groupSimBrush(const QByteArray &text, float edge);
SimKindStyle groupSimStyle(const QByteArray &text);
