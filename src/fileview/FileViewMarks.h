#pragma once
// What the folder file views mark in their tables, worked out from names and
// digests alone (no widgets, no disk): the numbering check of the Name column
// and the digest twins of the SimV and Another columns.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The number at the end of a name: the last run of digits, the one followed
// only by non-digits (IMG_0012.jpg gives 12, p10_3.png gives 3). False when
// there is none or it does not fit an int. digits (may be null) receives the
// run's length, leading zeros included.
bool trailingNumber(const QString &name, int *number, int *digits = nullptr);

// Marks of the numbering check, one per name.
enum class SeqMark {
    None,        // in sequence
    NotNumbered, // "Not sequence number"
    Start0,      // first numbered name is 0
    StartN,      // first numbered name is neither 0 nor 1
    NotIncr,     // not the previous number plus 1
};

struct SeqCheck
{
    QList<SeqMark> marks;
    QList<int> numbers; // the number of each name, 0 when not numbered
    int firstMarked = -1;
};

// Names not numbered are marked; the first numbered one starts the sequence
// (marked unless it is 1); every later numbered one must follow its
// predecessor by one.
SeqCheck sequenceCheck(const QStringList &names);

// The digest twin of one row.
struct TwinMark
{
    enum Kind {
        Empty,   // no digest for this row: cells stay empty
        Single,  // exactly one twin
        OnlyOne, // "--": no twin on the other side
        Multi,   // the digest occurs more than once on a side
    };
    Kind kind = Empty;
    QString strAnother; // the first name of the other side with the digest
    int nCountA = 0;
    int nCountB = 0;
};

struct TwinMarks
{
    QList<TwinMark> a, b;
    int firstA = -1; // first marked row of each side, -1 when none
    int firstB = -1;
};

// Pairs the rows of A and B by digest. Rows beyond a digest list, and rows
// whose digest is empty (none held), stay Empty; digests beyond a name list
// are ignored.
TwinMarks pairDigests(const QStringList &namesA, const QList<QByteArray> &md5A,
                      const QStringList &namesB, const QList<QByteArray> &md5B);

// The row both tables are scrolled to: 0 when nothing is marked
// (markA == countA and markB == countB), else the smaller mark, one row higher
// for context unless it is 0 or equals the smaller count.
int scrollTargetRow(int markA, int countA, int markB, int countB);
