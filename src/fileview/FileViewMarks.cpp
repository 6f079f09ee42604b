/*
 * Works out row marks from plain lists of names and digests. The numbering check takes the
 * trailing number of each name and compares it with the last one found; the pairing first indexes
 * both sides by digest, then looks every row up in its own and the opposite index. Both report the
 * first marked row beside the marks, and scrollTargetRow turns two such rows into one position for
 * both tables.
 */
#include "fileview/FileViewMarks.h"

#include <QHash>
#include <QRegularExpression>

bool trailingNumber(const QString &name, int *number, int *digits)
{
    // Digits in the suffix count too, since only non-digits may follow the run: "a5.mp4" gives 4,
    // not 5.
    static const QRegularExpression re(QStringLiteral("(\\d+)\\D*$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return false;
    // toInt fails above INT_MAX, so a run like 99999999999 counts as no number and the outputs
    // stay untouched.
    bool ok = false;
    const int n = m.captured(1).toInt(&ok, 10);
    if (!ok)
        return false;
    *number = n;
    if (digits)
        *digits = m.capturedLength(1);
    return true;
}

SeqCheck sequenceCheck(const QStringList &names)
{
    SeqCheck out;
    bool started = false;
    int prev = 0;
    for (int i = 0; i < names.size(); ++i) {
        int n = 0;
        SeqMark mark = SeqMark::None;
        if (!trailingNumber(names.at(i), &n)) {
            // prev is left alone, so an unnumbered name does not break the run: 1, x, 2 marks only
            // x.
            mark = SeqMark::NotNumbered;
            n = 0;
        } else if (!started) {
            started = true;
            if (n == 0)
                mark = SeqMark::Start0;
            else if (n != 1)
                mark = SeqMark::StartN;
            prev = n;
        } else {
            // prev + 1 in 64 bits: INT_MAX followed by anything is a break
            if (qint64(n) != qint64(prev) + 1)
                mark = SeqMark::NotIncr;
            prev = n;
        }
        out.marks.append(mark);
        out.numbers.append(n);
        if (mark != SeqMark::None && out.firstMarked < 0)
            out.firstMarked = i;
    }
    return out;
}

namespace {

struct DigestIndex
{
    QHash<QByteArray, int> count;
    QHash<QByteArray, int> first; // lowest row with the digest

    explicit DigestIndex(const QList<QByteArray> &md5, int rows)
    {
        // Bounded by the names as well, so first never points at a row markSide could not name.
        const int n = qMin(rows, int(md5.size()));
        for (int i = 0; i < n; ++i) {
            if (md5.at(i).isEmpty())
                continue; // a row without a digest twins with none
            ++count[md5.at(i)];
            if (!first.contains(md5.at(i)))
                first.insert(md5.at(i), i);
        }
    }
};

// One side's rows against the other side's index.
QList<TwinMark> markSide(const QList<QByteArray> &md5, int rows, const DigestIndex &own,
                         const DigestIndex &other, const QStringList &otherNames, bool sideA,
                         int *firstMarked)
{
    QList<TwinMark> marks;
    for (int i = 0; i < rows; ++i) {
        TwinMark m;
        if (i < md5.size() && !md5.at(i).isEmpty()) {
            const QByteArray &d = md5.at(i);
            const int nOwn = own.count.value(d);
            const int nOther = other.count.value(d);
            m.nCountA = sideA ? nOwn : nOther;
            m.nCountB = sideA ? nOther : nOwn;
            if (nOther == 0) {
                m.kind = TwinMark::OnlyOne;
            } else {
                m.strAnother = otherNames.value(other.first.value(d));
                // A digest held twice by A and once by B makes its rows Multi on both sides, with
                // counts 2 and 1.
                m.kind = (nOwn > 1 || nOther > 1) ? TwinMark::Multi : TwinMark::Single;
            }
            if (m.kind != TwinMark::Single && *firstMarked < 0)
                *firstMarked = i;
        }
        marks.append(m);
    }
    return marks;
}

} // namespace

TwinMarks pairDigests(const QStringList &namesA, const QList<QByteArray> &md5A,
                      const QStringList &namesB, const QList<QByteArray> &md5B)
{
    const DigestIndex ia(md5A, namesA.size());
    const DigestIndex ib(md5B, namesB.size());
    TwinMarks out;
    out.a = markSide(md5A, namesA.size(), ia, ib, namesB, true, &out.firstA);
    out.b = markSide(md5B, namesB.size(), ib, ia, namesA, false, &out.firstB);
    return out;
}

int scrollTargetRow(int markA, int countA, int markB, int countB)
{
    // A side without marks must come in as its row count; the -1 of firstA or firstB would win the
    // qMin below and be returned.
    if (markA == countA && markB == countB)
        return 0;
    int target = qMin(markA, markB);
    // Marks 7 and 12 in tables of 20 and 15 rows give 6.
    if (target > 0 && target != qMin(countA, countB))
        --target;
    return target;
}
