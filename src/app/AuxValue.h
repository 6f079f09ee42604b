#pragma once
// Small value helpers shared by the views, the status bar and the log.
#include <QColor>
#include <QString>

// "1", "t", "true" -> true; "0", "f", "false" -> false (case-insensitive, no
// trimming); *ok (when given) tells whether the text was one of them.
bool parseBool(const QString &text, bool *ok = nullptr);
// Decimal text with "," between groups of three digits: 1234567 -> 1,234,567.
QString numberWithSeparators(qint64 n);

// The general stopwatch and the status-bar progress stopwatch. Before their
// first start they count from local midnight, as the old clock-based ones did.
void stopWatchStart();
double stopWatchSec();
void progressWatchStart();
double progressWatchSec();

// Seconds as a clock text: up to 60 the number, then mm:ss, hh:mm:ss, and
// from a day on hours without limit (90061 -> 25:01:01).
QString durationText(int seconds);
// The colour of a similarity value in [0, 1]: red (0) to blue (1), lightened.
QColor hueColor(float value);
