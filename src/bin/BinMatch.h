#pragma once
// The folder comparison of the byte folder and group collections and the
// order of their pair lists.
//
// Two items are compared as two sets of digests and two sets of file names:
// "1:1:1" / "1:1:0" (same digests and names; the folder names equal or not),
// "1:0..P" (same digests, other names), "0:1..P" (one digest set inside the
// other), "0:0..P" (overlap), empty when no digest is shared. P = distinct
// shared digests * 100 / the shorter digest list, truncated.
#include <QByteArray>
#include <QList>
#include <QString>

class Edge;

// What the comparison reads of one item. names[i] belongs to md5s[i]; the
// lists may differ in length (damaged or partly fingerprinted items), then the
// names beyond the digests are not compared.
struct BinSide
{
    const QString &path;
    const QList<QString> &names;
    const QList<QByteArray> &md5s;
};

// An empty digest stands for a file that could not be read: it is never
// shared with another item's empty digest, but counts as a file of its own.
QByteArray compareBinSides(const BinSide &a, const BinSide &b);

// The part of the path after its last "/" (all of it when there is none).
QString binFolderName(const QString &path);

// The pair order: descending by text, byte by byte unsigned; a text that is a
// prefix of another sorts after it (so empty texts come last).
bool binEdgeBefore(const Edge *a, const Edge *b);

// [begin, end) of each folder kind's run in a list sorted by binEdgeBefore.
struct BinKindRanges
{
    int begin[5] = {0, 0, 0, 0, 0};
    int end[5] = {0, 0, 0, 0, 0};

    void clear() { *this = BinKindRanges(); }
    // Scans the kinds 1 to 5 in turn from the start of the list; kinds after
    // the end of the list keep (0, 0).
    void scan(const QList<Edge *> &sorted);
};
