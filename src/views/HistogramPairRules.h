#pragma once
// The rules of the histogram result tables (the colour and the local-feature
// views) that the byte tables do not have: the values inside a similarity
// text, the view threshold they are held against, and the colour of the
// similarity cell. Pure functions of their arguments, except the cell
// styles, which read VIEW_SIM_VAL_LIMIT_EDGE.
//
// A folder pair's text is "s1/s2" (the pair score, then the folder score);
// a file pair's text is one value s. A value that does not parse counts as
// 0. The deciding value (s1, or s) is what the threshold tests.
#include "views/PairTableModel.h"

#include <QBrush>
#include <QByteArray>

struct SimValues
{
    float s1 = 0;
    float s2 = 0; // folders only; a file's text sets both to s
};
SimValues simValues(const QByteArray &text, bool folder);
// s1 of a folder text, s of a file text.
float firstSimValue(const QByteArray &text, bool folder);
// The view threshold VIEW_SIM_VAL_LIMIT_VIEW: a value equal to it passes.
bool passesViewLimit(const QByteArray &text, bool folder, float limit);

// Where a value lies between the link threshold edge (0) and 1 (1);
// outside [0, 1] for values outside that range. An edge
// of 1 or more puts every value at or above it at 1.
float simScalePosition(float value, float edge);
// The colour of a value: red at the edge to blue at 1, lightened
// (hueColor of its position).
QColor simColor(float value, float edge);
// The background of a similarity cell: a file pair's solid colour, or a
// folder pair's horizontal gradient across the cell from 20% to 80% of its
// width with stops 0.25 s1, 0.5 the mean of s1 and s2, 0.75 s2.
QBrush simBrush(const QByteArray &text, bool folder, float edge);
// By the number of values in the text (split at "/"): one solid, two the
// gradient, any other no brush.
QBrush simBrushByValueCount(const QByteArray &text, float edge);

// The similarity cell styles (no tooltip), with the edge read from
// VIEW_SIM_VAL_LIMIT_EDGE at each call: the folder gradient, the file's
// solid colour, and the style by the number of values.
SimKindStyle folderSimStyle(const QByteArray &text);
SimKindStyle fileSimStyle(const QByteArray &text);
SimKindStyle valueCountSimStyle(const QByteArray &text);
