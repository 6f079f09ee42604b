#include "bin/BinMatch.h"

#include "bin/MatchKind.h"
#include "core/Edge.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char *const kFolderCodes[5] = {"1:1:1", "1:1:0", "1:0", "0:1", "0:0"};

enum : int { InA = 1, InB = 2, InBoth = 3 };

// Distinct values of both sides with the sides they occur on, counted by a
// sort and one scan (faster than hashing for a few dozen values).
template <typename T>
struct SideCounts
{
    int both = 0, onlyA = 0, onlyB = 0;

    void count(std::vector<std::pair<const T *, int>> &marks)
    {
        std::sort(marks.begin(), marks.end(), [](const auto &x, const auto &y) { return *x.first < *y.first; });
        for (size_t i = 0; i < marks.size();) {
            int flags = 0;
            size_t j = i;
            while (j < marks.size() && *marks[j].first == *marks[i].first)
                flags |= marks[j++].second;
            if (flags == InBoth)
                ++both;
            else if (flags == InA)
                ++onlyA;
            else
                ++onlyB;
            i = j;
        }
    }
};

// Marks each digest and name of one side; the names only as far as there
// are digests for them. Returns whether the side holds an unreadable file.
bool markSide(const BinSide &s, int bit, std::vector<std::pair<const QByteArray *, int>> &digests,
              std::vector<std::pair<const QString *, int>> &names)
{
    bool unreadable = false;
    for (const QByteArray &d : s.md5s) {
        if (d.isEmpty())
            unreadable = true;
        else
            digests.emplace_back(&d, bit);
    }
    const qsizetype n = qMin(s.names.size(), s.md5s.size());
    for (qsizetype i = 0; i < n; ++i)
        names.emplace_back(&s.names.at(i), bit);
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
    std::vector<std::pair<const QByteArray *, int>> digestMarks;
    std::vector<std::pair<const QString *, int>> nameMarks;
    digestMarks.reserve(size_t(a.md5s.size() + b.md5s.size()));
    nameMarks.reserve(size_t(a.names.size() + b.names.size()));
    const bool unreadableA = markSide(a, InA, digestMarks, nameMarks);
    const bool unreadableB = markSide(b, InB, digestMarks, nameMarks);

    SideCounts<QByteArray> digests;
    digests.count(digestMarks);
    // An unreadable file is a file of its own side, never a shared one.
    const int onlyA = digests.onlyA + (unreadableA ? 1 : 0);
    const int onlyB = digests.onlyB + (unreadableB ? 1 : 0);
    if (digests.both == 0)
        return QByteArray();

    QByteArray code;
    if (onlyA > 0 && onlyB > 0) {
        code = "0:0";
    } else if (onlyA > 0 || onlyB > 0) {
        code = "0:1";
    } else {
        SideCounts<QString> names;
        names.count(nameMarks);
        if (names.onlyA == 0 && names.onlyB == 0)
            return binFolderName(a.path) == binFolderName(b.path) ? QByteArray("1:1:1") : QByteArray("1:1:0");
        code = "1:0";
    }
    const qsizetype shorter = qMin(a.md5s.size(), b.md5s.size());
    return code + ".." + QByteArray::number(qint64(digests.both) * 100 / shorter);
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
