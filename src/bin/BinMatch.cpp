#include "bin/BinMatch.h"

#include "bin/MatchKind.h"
#include "core/Edge.h"

#include <QHash>

namespace {

const char *const kFolderCodes[5] = {"1:1:1", "1:1:0", "1:0", "0:1", "0:0"};

enum : int { InA = 1, InB = 2, InBoth = 3 };

// Flags each digest and name of one side; the names only as far as there are
// digests for them. Returns whether the side holds an unreadable file.
bool markSide(const BinSide &s, int bit, QHash<QByteArray, int> &digests, QHash<QString, int> &names)
{
    bool unreadable = false;
    for (const QByteArray &d : s.md5s) {
        if (d.isEmpty())
            unreadable = true;
        else
            digests[d] |= bit;
    }
    const qsizetype n = qMin(s.names.size(), s.md5s.size());
    for (qsizetype i = 0; i < n; ++i)
        names[s.names.at(i)] |= bit;
    return unreadable;
}

} // namespace

QByteArray folderKindCode(int kind)
{
    if (kind < MATCH_SAME_ALL || kind > MATCH_PART)
        return QByteArray();
    return QByteArray(kFolderCodes[kind - 1]);
}

int folderKindOf(const QByteArray &text)
{
    for (int k = MATCH_SAME_ALL; k <= MATCH_PART; ++k) {
        if (text.startsWith(kFolderCodes[k - 1]))
            return k;
    }
    return MATCH_NONE;
}

QString binFolderName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QByteArray compareBinSides(const BinSide &a, const BinSide &b)
{
    QHash<QByteArray, int> digests;
    QHash<QString, int> names;
    digests.reserve(a.md5s.size() + b.md5s.size());
    names.reserve(a.names.size() + b.names.size());
    const bool unreadableA = markSide(a, InA, digests, names);
    const bool unreadableB = markSide(b, InB, digests, names);

    int common = 0, onlyA = unreadableA ? 1 : 0, onlyB = unreadableB ? 1 : 0;
    for (int f : std::as_const(digests)) {
        if (f == InBoth)
            ++common;
        else if (f == InA)
            ++onlyA;
        else
            ++onlyB;
    }
    if (common == 0)
        return QByteArray();

    QByteArray code;
    if (onlyA > 0 && onlyB > 0) {
        code = "0:0";
    } else if (onlyA > 0 || onlyB > 0) {
        code = "0:1";
    } else {
        bool namesDiffer = false;
        for (int f : std::as_const(names)) {
            if (f != InBoth) {
                namesDiffer = true;
                break;
            }
        }
        if (!namesDiffer)
            return binFolderName(a.path) == binFolderName(b.path) ? QByteArray("1:1:1") : QByteArray("1:1:0");
        code = "1:0";
    }
    const qsizetype shorter = qMin(a.md5s.size(), b.md5s.size());
    return code + ".." + QByteArray::number(qint64(common) * 100 / shorter);
}

bool binEdgeBefore(const Edge *a, const Edge *b)
{
    // QByteArray compares bytes unsigned, a prefix before the longer text.
    return b->baValue < a->baValue;
}

void BinKindRanges::scan(const QList<Edge *> &sorted)
{
    clear();
    const int n = int(sorted.size());
    int i = 0;
    for (int k = 0; k < 5; ++k) {
        if (i >= n)
            break;
        begin[k] = i;
        while (i < n && sorted.at(i)->baValue.startsWith(kFolderCodes[k]))
            ++i;
        end[k] = i;
    }
}
