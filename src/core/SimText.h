#pragma once
// Similarity texts of the colour (and local-feature) pairs: each value is
// printed with the setting SIM_VAL_FORMAT, folder pairs as "s1/s2".
//
// The format comes from a settings file, so it is used only when it is
// exactly one floating-point conversion, %[flags][width][.precision]f|e|g,
// with width and precision of at most two digits (a larger one would make a
// text of any length for every pair); anything else gives "%4.2f".
#include <QByteArray>
#include <QString>

bool isSimValueFormat(const QString &format);
// The format in force now (read at each call).
QByteArray simValueFormat();
QByteArray simValueText(float value);
QByteArray simValueText(float value, const QByteArray &format);
QByteArray folderSimText(float s1, float s2);
