/*
 * Aligns two texts with an edit-distance table, turns the result into HTML with the differing runs
 * wrapped, and cuts CSV lines into fields. diffStrings writes one mark per character and
 * emphasizeMarked reads the marks to place head and tail; emphasizeDifference chains the two for a
 * pair of texts. The CSV half is separate: splitCsvLineCut works on the unquoted fields of
 * splitCsvLine. No state is kept between calls.
 */
#include "app/AuxText.h"

#include <vector>

namespace {

// The table holds 16-bit cells, and the alignment is quadratic: longer texts
// (far beyond any file name) stay without alignment.
constexpr int kMaxDiffLength = 32766;
// At two bytes a cell this caps the table at 32 MiB. Two texts of 5000 characters pass the length
// limit but are stopped here, as they need about 25 million cells.
constexpr qint64 kMaxDiffCells = qint64(1) << 24;

// Diagonal uses up a character of both texts, Down one of a only, Right one of b only.
enum Step { Diagonal, Down, Right };

QString escapedChar(QChar c)
{
    switch (c.unicode()) {
    case '<': return QStringLiteral("&lt;");
    case '>': return QStringLiteral("&gt;");
    case '&': return QStringLiteral("&amp;");
    case '"': return QStringLiteral("&quot;");
    default: return QString(c);
    }
}

} // namespace

void diffStrings(const QString &a, const QString &b, QList<int> *marksA, QList<int> *marksB)
{
    marksA->clear();
    marksB->clear();
    for (int i = 0; i < a.size(); ++i)
        marksA->append(-1);
    for (int i = 0; i < b.size(); ++i)
        marksB->append(-1);
    // Returning here leaves every mark at -1, below the 2 from which emphasizeMarked wraps, so
    // such texts show plain.
    if (a.isEmpty() || b.isEmpty() || a.size() > kMaxDiffLength || b.size() > kMaxDiffLength
        || qint64(a.size() + 1) * (b.size() + 1) > kMaxDiffCells)
        return;

    // With the padding, row i and column k mean i characters of a and k of b used up. The loops
    // start at 1, so the padding itself is never compared.
    const QString A = QLatin1Char(' ') + a;
    const QString B = QLatin1Char(' ') + b;
    const int m = A.size(), n = B.size();
    std::vector<qint16> table(size_t(m) * size_t(n));
    auto D = [&](int i, int k) -> qint16 & { return table[size_t(i) * size_t(n) + size_t(k)]; };
    for (int k = 0; k < n; ++k)
        D(0, k) = 0; // starting anywhere in b costs nothing
    for (int i = 0; i < m; ++i)
        D(i, 0) = qint16(i);
    for (int i = 1; i < m; ++i) {
        for (int k = 1; k < n; ++k) {
            if (A.at(i) == B.at(k))
                D(i, k) = D(i - 1, k - 1);
            else
                D(i, k) = qint16(1 + qMin(qMin(D(i - 1, k), D(i - 1, k - 1)), D(i, k - 1)));
        }
    }
    // End point: the smallest value of the last row, the rightmost of equals.
    int f = 0;
    for (int k = 1; k < n; ++k) {
        if (D(m - 1, k) <= D(m - 1, f))
            f = k;
    }
    const int endColumn = f;
    // Trace back, preferring the diagonal, then left, then up.
    std::vector<Step> steps;
    int t = m - 1;
    // Ends once a is used up or the start of b is reached; the steps come out last first, hence
    // the reverse walk below. For a = "bc" and b = "abcd" the last row is 2 2 1 0 1, so f starts
    // at 3, two diagonals lead to t = 0, f = 1, and the marks become 0 0 and 9 0 0 9.
    while (t > 0 && f > 0) {
        const qint16 diag = D(t - 1, f - 1), left = D(t, f - 1), up = D(t - 1, f);
        if (diag <= left && diag <= up) {
            steps.push_back(Diagonal);
            --t;
            --f;
        } else if (left <= up) {
            steps.push_back(Right);
            --f;
        } else {
            steps.push_back(Down);
            --t;
        }
    }
    // Marks along the path from its start cell (t, f) to the end point.
    int ia = 0, ib = 0;
    for (; ia < t; ++ia)
        (*marksA)[ia] = 9;
    for (; ib < f; ++ib)
        (*marksB)[ib] = 9;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        switch (*it) {
        case Diagonal: {
            const int mark = a.at(ia) == b.at(ib) ? 0 : 3;
            (*marksA)[ia++] = mark;
            (*marksB)[ib++] = mark;
            break;
        }
        case Down: (*marksA)[ia++] = 2; break;
        case Right: (*marksB)[ib++] = 2; break;
        }
    }
    for (ib = endColumn; ib < b.size(); ++ib)
        (*marksB)[ib] = 9;
}

QString emphasizeMarked(const QString &text, const QList<int> &marks, const QString &head,
                        const QString &tail)
{
    const bool useMarks = !marks.isEmpty() && marks.size() == text.size();
    QString out;
    out.reserve(text.size() + 16);
    bool inRun = false;
    for (int i = 0; i < text.size(); ++i) {
        // Marks 2, 3 and 9 share one run, so neighbouring differences of unlike kinds get a single
        // head and tail.
        const bool marked = useMarks && marks.at(i) >= 2;
        if (marked && !inRun) {
            out += head;
            inRun = true;
        } else if (!marked && inRun) {
            out += tail;
            inRun = false;
        }
        out += escapedChar(text.at(i));
    }
    if (inRun)
        out += tail;
    return out;
}

void emphasizeDifference(QString &a, QString &b, const QString &head, const QString &tail)
{
    // Both mark lists must come from the raw texts, before either is overwritten with its longer
    // escaped form.
    QList<int> marksA, marksB;
    diffStrings(a, b, &marksA, &marksB);
    a = emphasizeMarked(a, marksA, head, tail);
    b = emphasizeMarked(b, marksB, head, tail);
}

QString encloseText(const QString &text, const QString &head, const QString &tail)
{
    return head + text + tail;
}

QStringList splitCsvLine(const QString &line, QChar separator, bool unquote)
{
    QStringList fields;
    if (line.isEmpty())
        return fields;
    const QChar quote = QLatin1Char('"');
    const int len = line.size();
    int pos = 0;
    while (pos < len) {
        QString field;
        if (line.at(pos) == quote) {
            field += quote;
            ++pos;
            bool closed = false;
            while (pos < len) {
                const QChar c = line.at(pos);
                if (c == quote) {
                    // Both quotes of a pair are kept for now, and the replace below makes them
                    // one: "a""b" is collected whole, loses its outer quotes and becomes a"b.
                    if (pos + 1 < len && line.at(pos + 1) == quote) {
                        field += quote;
                        field += quote;
                        pos += 2;
                        continue;
                    }
                    closed = true;
                    ++pos;
                    break;
                }
                field += c;
                ++pos;
            }
            if (closed) {
                field += quote;
                while (pos < len && line.at(pos) != separator)
                    field += line.at(pos++);
            }
            if (field.size() >= 2 && field.startsWith(quote) && field.endsWith(quote))
                field = field.mid(1, field.size() - 2);
            field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            if (!unquote)
                field = quote + field + quote;
        } else {
            while (pos < len && line.at(pos) != separator)
                field += line.at(pos++);
        }
        fields.append(field);
        ++pos; // past the separator
    }
    // For "a," the loop ends behind the separator with one field; the empty second one is added
    // here.
    if (line.endsWith(separator))
        fields.append(QString());
    return fields;
}

QStringList splitCsvLineCut(const QString &line, const QString &mark, QChar separator)
{
    QStringList fields = splitCsvLine(line, separator, true);
    for (int i = 0; i < fields.size(); ++i) {
        // The field holding the mark is dropped whole, even when the mark stood between quotes:
        // a,b#c,d gives only a.
        if (fields.at(i).contains(mark)) {
            fields = fields.mid(0, i);
            break;
        }
    }
    return fields;
}
