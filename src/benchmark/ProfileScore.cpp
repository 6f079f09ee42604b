/*
 * Counts how many found pairs appear in the two answer lists and prints the hits and the
 * leftovers. Each pair passed to score uses up at most one copy of its key in each list, and a hit
 * goes into the bin of its similarity. The report reads the counters and what is left, so it
 * belongs after the last pair.
 */
#include "benchmark/ProfileScore.h"

#include "benchmark/ProfileStreams.h"

#include <algorithm>

void AnswerList::add(const QStringList &keys)
{
    for (const QString &key : keys)
        ++mCount[key];
    nLeft += int(keys.size());
}

bool AnswerList::take(const QString &key)
{
    auto it = mCount.find(key);
    // A used-up key stays in the table with count 0, so both cases mean that no copy is left.
    if (it == mCount.end() || it.value() == 0)
        return false;
    --it.value();
    --nLeft;
    return true;
}

float similarityValue(const QByteArray &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

int similarityBin(float value)
{
    // Also keeps a text such as "nan" or "1e30" from an odd format in range.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return ProfileScore::nBins - 1;
    // 0.95 in single precision is slightly less than 0.95, so the product is about 18.9999998 and
    // falls into bin 18.
    return std::clamp(int(double(value) * 20.0), 0, ProfileScore::nBins - 1);
}

QString binLabel(int bin)
{
    return QString::asprintf("%g", double(float(bin) * 0.05f));
}

ProfileScore::ProfileScore(bool binned)
    : bBinned(binned), vRight(binned ? nBins : 1, 0), vSimilar(binned ? nBins : 1, 0)
{
}

void ProfileScore::score(const QString &key, float value)
{
    const int bin = bBinned ? similarityBin(value) : 0;
    if (right.take(key))
        ++vRight[bin];
    if (similar.take(key))
        ++vSimilar[bin];
}

void ProfileScore::report(const ProfileStreams &io) const
{
    auto line = [](const QString &head, int a, int b) { return QStringLiteral("%1%2,%3,%4").arg(head).arg(a).arg(b).arg(a + b); };
    io.outLine(QStringLiteral("nRightHit,nSimiHit,total"));
    if (bBinned) {
        for (int b = nBins - 1; b >= 0; --b)
            io.outLine(line(binLabel(b) + QLatin1Char(','), vRight[b], vSimilar[b]));
    } else {
        io.outLine(line(QString(), vRight[0], vSimilar[0]));
    }
    io.outLine(QStringLiteral("nRightIgn,nSimiIgn,total"));
    io.outLine(line(QString(), right.left(), similar.left()));
}
