#pragma once
// The CSV reports that take results out of the program: the similar-result
// list (Data::writeResultCsv) and the judge statistics, which sort a scored
// pair list into score bins against the user's lists of right and of merely
// similar pairs.
//
// Every path is written between double quotes with its own quotes doubled,
// as the CSV reader of the answer lists expects, so a path holding a quote
// or a comma reads back as the same path. Text files are UTF-8 with "\n".
#include <QString>
#include <QStringList>

// The pairs of an answer list, each "smaller,larger" (QString order), in
// file order with duplicates kept; empty when the file cannot be read.
// "#" starts a comment; lines with fewer than two fields are skipped.
QStringList readListFile(const QString &path);

// The judge statistics of scoredPath (rows "path1","path2",score[,...])
// against the right and similar lists, in bins of width step: the header
// "range,right,simi,oth,sum", one row per bin from the highest down, and a
// "sum," row. False when scoredPath cannot be read (nothing is written) or
// outPath cannot be written.
bool writeScoreHistogram(const QString &outPath, const QString &scoredPath, const QString &rightPath,
                         const QString &similarPath, float step);

// One CSV field of a path: quoted, inner quotes doubled.
QString csvQuoted(const QString &text);
