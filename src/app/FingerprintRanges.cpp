/*
 * Turns a histogram parameter list into optional values by position and checks those against the
 * header's ranges. Absent values pass the check, so a short or partly unreadable list is still
 * accepted.
 */
#include "app/FingerprintRanges.h"

namespace FingerprintRanges {

namespace {

std::optional<int> intAt(const QStringList &list, qsizetype i)
{
    bool ok = false;
    // ok stays false past the end of the list, so a missing value is told apart from a real 0.
    const int v = i < list.size() ? list.at(i).toInt(&ok, 10) : 0;
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

HistogramList parsedHistogramList(const QStringList &list)
{
    HistogramList h;
    for (qsizetype i = 0; i < kHistogramInts; ++i)
        h.ints[i] = intAt(list, i);
    if (list.size() > kHistogramInts) {
        bool ok = false;
        const double v = list.at(kHistogramInts).toDouble(&ok);
        if (ok)
            h.rate = v;
    }
    // Index 7, after the six integers and the area fraction at index 6.
    h.gaussian = intAt(list, kHistogramInts + 1);
    return h;
}

bool histogramListInRange(const QStringList &list)
{
    const HistogramList h = parsedHistogramList(list);
    for (int i = 0; i < kHistogramInts; ++i)
        if (h.ints[i] && !kHistogramIntRanges[i].contains(*h.ints[i]))
            return false;
    if (h.rate && !kKeypointArea.contains(*h.rate))
        return false;
    return !h.gaussian || kKeypointGaussian.contains(*h.gaussian);
}

} // namespace FingerprintRanges
