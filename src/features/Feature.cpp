#include "features/Feature.h"

#include "app/AuxStream.h"

#include <QVector>

#include <algorithm>

int Feature::memSize() const
{
    return 66 * int(mHist.size()) + 100;
}

Feature &Feature::operator=(const Feature &other)
{
    if (this != &other)
        mHist = other.mHist;
    return *this;
}

float Feature::intersection(const Feature &other) const
{
    const QMap<int, float> &mine = mHist;
    const QMap<int, float> &theirs = other.mHist;
    const bool walkMine = mine.size() <= theirs.size();
    const QMap<int, float> &walk = walkMine ? mine : theirs;
    const QMap<int, float> &look = walkMine ? theirs : mine;

    // Walking the smaller map in ascending order, the matching key in the
    // larger one is found by moving a second iterator forward; when the larger
    // map is much larger, ordered lookups are cheaper than stepping through it.
    // Either way every key of the smaller map adds min(a, b) in the same order.
    const bool stepThrough = look.size() <= 8 * walk.size();
    float sum = 0;
    auto l = look.constBegin();
    const auto lEnd = look.constEnd();
    for (auto w = walk.constBegin(), wEnd = walk.constEnd(); w != wEnd; ++w) {
        const int key = w.key();
        if (stepThrough) {
            while (l != lEnd && l.key() < key)
                ++l;
        } else {
            l = look.lowerBound(key);
        }
        const float other = (l != lEnd && l.key() == key) ? l.value() : 0.0f;
        sum += std::min(w.value(), other);
    }
    return sum;
}

bool Feature::sameWeights(const Feature &other) const
{
    if (mHist.size() != other.mHist.size())
        return false;
    auto o = other.mHist.constBegin();
    const auto oEnd = other.mHist.constEnd();
    for (auto it = mHist.constBegin(), end = mHist.constEnd(); it != end; ++it) {
        while (o != oEnd && o.key() < it.key())
            ++o;
        const float theirs = (o != oEnd && o.key() == it.key()) ? o.value() : 0.0f;
        if (it.value() != theirs)
            return false;
    }
    return true;
}

FeatureColor::FeatureColor(const QVector<QMap<int, float>> &cells, int stride)
{
    float sum = 0;
    for (int i = 0; i < cells.size(); ++i) {
        // Keys of the unquantised colour form use all 32 bits and wrap.
        const quint32 base = quint32(i) * quint32(stride);
        const QMap<int, float> &cell = cells.at(i);
        for (auto it = cell.constBegin(), end = cell.constEnd(); it != end; ++it) {
            mHist.insert(int(base + quint32(it.key())), it.value());
            sum += it.value();
        }
    }
    if (sum != 1.0f && sum > 0) {
        for (auto it = mHist.begin(), end = mHist.end(); it != end; ++it)
            it.value() /= sum;
    }
}

QDataStream &operator<<(QDataStream &s, const Feature &f)
{
    s << quint32(f.mHist.size());
    // Largest key first, as the stored files have it (Qt 6 would write
    // ascending keys).
    const auto begin = f.mHist.constBegin();
    for (auto it = f.mHist.constEnd(); it != begin;) {
        --it;
        s << qint32(it.key()) << double(it.value());
    }
    return s;
}

QDataStream &operator>>(QDataStream &s, Feature &f)
{
    f.mHist.clear();
    quint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok)
        return s;
    constexpr qint64 entryBytes = 4 + 8;
    if (AuxStream::countTooLarge(s, count, entryBytes)) {
        s.setStatus(QDataStream::ReadCorruptData);
        return s;
    }
    QMap<int, float> hist;
    for (quint32 i = 0; i < count; ++i) {
        qint32 key = 0;
        double weight = 0;
        s >> key >> weight;
        if (s.status() != QDataStream::Ok)
            return s; // f stays empty
        // Entries come largest key first: inserting before the first element
        // is then the right place, and a repeated key keeps the later value.
        hist.insert(hist.constBegin(), key, float(weight));
    }
    f.mHist = hist;
    return s;
}
