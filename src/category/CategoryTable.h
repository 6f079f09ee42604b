#pragma once
// The category table of the folder categoriser, read from a ".ctg" text
// file: the move-to folder (first data line) and "pattern,group" lines.
//
// Lines are trimmed; empty lines and lines starting with "#" or ";" are
// skipped; a line without a comma is skipped. A pattern matches anywhere in
// a folder's full path, ignoring case, with wildcard characters ("*" also
// crosses "/"); groups compare case-sensitively. The first matching line
// wins.
//
// A category file may come from someone else: a group that would lead out
// of the move-to folder (empty, absolute, "." or ".." components, a
// backslash or NUL) is refused and its line listed in refusedLines.
#include <QList>
#include <QRegExp>
#include <QString>
#include <QStringList>

struct CategoryTable
{
    QString strDirTo;         // absolute, cleaned; empty when the file has no data line
    QList<QRegExp> lRegExp;   // one matcher per accepted category line, in file order
    QStringList slGroup;      // group of each matcher (same length as lRegExp)
    QStringList slGroupList;  // distinct groups, first appearance first
    QStringList refusedLines; // category lines refused for an unsafe group

    void clear();
    // Index of the first line whose pattern occurs in path, -1 when none.
    int matchIndex(const QString &path) const;
};

// The table of a file's text (lines ended by "\n" or "\r\n").
CategoryTable parseCtg(const QString &text);

// A category file is a few lines of text; anything larger is no category
// file and is not read whole into memory.
constexpr qint64 kMaxCategoryFileBytes = qint64(16) << 20;

// Reads the file (system 8-bit encoding) into *table; false, with an empty
// table, when it cannot be opened or is no regular file of at most
// kMaxCategoryFileBytes (a FIFO would block the start, /dev/zero never end).
bool readCategoryFile(const QString &path, CategoryTable *table);

// The group text may name a folder below the move-to folder: "/" inside
// builds nested folders, but nothing may leave it.
bool isSafeGroup(const QString &group);
