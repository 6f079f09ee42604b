#pragma once
// Sparse histograms (int bin key -> float weight) of the colour and the
// local-feature families, compared by histogram intersection.
#include <QDataStream>
#include <QMap>

class Feature
{
public:
    // Implicitly shared: copies share the map until one of them is written.
    QMap<int, float> mHist;

    virtual float similarity(const Feature *other) const = 0;
    virtual int memSize() const;

    Feature &operator=(const Feature &other);

    void clear() { mHist.clear(); }
    bool isEmpty() const { return mHist.isEmpty(); }

protected:
    Feature() = default;
    Feature(const Feature &) = default;
    // Histograms are values handled by their concrete type and never deleted
    // through a Feature pointer, hence no virtual destructor.
    ~Feature() = default;

    // Sum over the keys of the smaller map (the receiver's on a tie), in
    // ascending key order, of the smaller of the two weights (0 where absent).
    float intersection(const Feature &other) const;
    // Same entry count and, for each of the receiver's keys, the same weight.
    bool sameWeights(const Feature &other) const;
};

// What both histogram classes share; Self only keeps the two families apart.
template <class Self>
class FeatureOf : public Feature
{
public:
    using Feature::operator=;

    float similarity(const Feature *other) const override
    {
        return intersection(*static_cast<const Self *>(other));
    }
    bool operator==(const Self &other) const { return sameWeights(other); }
    bool operator!=(const Self &other) const { return !sameWeights(other); }

protected:
    FeatureOf() = default;
    FeatureOf(const FeatureOf &) = default;
    FeatureOf &operator=(const FeatureOf &) = default;
    ~FeatureOf() = default;
};

class FeatureColor final : public FeatureOf<FeatureColor>
{
public:
    FeatureColor() = default;
    FeatureColor(const FeatureColor &) = default;
    FeatureColor &operator=(const FeatureColor &) = default;
    using Feature::operator=;

    // The colour histogram of older data files, which stored one map per grid
    // cell: cell i's key k becomes k + i * stride (stride = bins per cell);
    // weights not summing to 1 (but to more than 0) are normalised.
    FeatureColor(const QVector<QMap<int, float>> &cells, int stride);
};

class FeatureOpenCV final : public FeatureOf<FeatureOpenCV>
{
public:
    FeatureOpenCV() = default;
    FeatureOpenCV(const FeatureOpenCV &) = default;
    FeatureOpenCV &operator=(const FeatureOpenCV &) = default;
    using Feature::operator=;
};

// Stream form: quint32 entry count, then (qint32 key, weight as an 8-byte
// double) from the largest key down. A read replaces the histogram; a stream
// in error at the end of the read leaves it empty (and keeps the error).
QDataStream &operator<<(QDataStream &s, const Feature &f);
QDataStream &operator>>(QDataStream &s, Feature &f);
