#pragma once
// Text comparison for the emphasised names of the folder file views, and
// CSV line splitting for the CSV readers.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Marks per character: -1 not aligned (either text empty), 0 equal, 3
// different, 2 no counterpart, 9 outside the aligned stretch.
// Aligns a anywhere into b (edit distance, free start and end in b).
void diffStrings(const QString &a, const QString &b, QList<int> *marksA, QList<int> *marksB);
// The text as rich text: every character HTML-escaped, and head / tail
// (raw markup) around each run of characters marked 2 or more. Marks that do
// not fit the text leave it without emphasis (still escaped).
QString emphasizeMarked(const QString &text, const QList<int> &marks, const QString &head,
                        const QString &tail);
// a and b become their emphasised rich-text forms.
void emphasizeDifference(QString &a, QString &b, const QString &head, const QString &tail);
// head + text + tail.
QString encloseText(const QString &text, const QString &head, const QString &tail);

// Splits one CSV line at separator, honouring double quotes (two quotes in a
// quoted field are one quote); unquote false puts each quoted field back
// between quotes. A final separator gives a final empty field.
QStringList splitCsvLine(const QString &line, QChar separator, bool unquote);
// splitCsvLine, cut before the first field that contains mark ("#").
QStringList splitCsvLineCut(const QString &line, const QString &mark, QChar separator);
