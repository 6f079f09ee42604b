#pragma once
// Scoring the pairs of a benchmark run against its answer files.
//
// An answer list is a multiset of pair keys: a key listed twice needs two
// found pairs to be used up, so the second copy of a pair that is found once
// is counted as not found.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct ProfileStreams;

class AnswerList
{
public:
    void add(const QStringList &keys);
    // Uses up one copy of key; false when none is left.
    bool take(const QString &key);
    // Copies not used up.
    int left() const { return nLeft; }

private:
    QHash<QString, int> mCount;
    int nLeft = 0;
};

// A pair's similarity text as a number; 0 when it is none ("1:1").
float similarityValue(const QByteArray &text);

// The bin (0 to 20) of a similarity: the single-precision value, widened
// and multiplied by 20, truncated. The widening keeps the bin that the
// earlier builds printed, where 0.35 falls into bin 6 and 1.00 into bin 20.
int similarityBin(float value);
// The label of bin b: 0.05 times b in single precision, "%g".
QString binLabel(int bin);

class ProfileScore
{
public:
    static constexpr int nBins = 21;

    // binned: the hits are counted per similarity bin (colour and local
    // features); otherwise in one count (bytes).
    explicit ProfileScore(bool binned);

    AnswerList right;
    AnswerList similar;

    // A found pair: a hit in each list that still holds its key.
    void score(const QString &key, float value);
    // The hit and left-over lines.
    void report(const ProfileStreams &io) const;

private:
    bool bBinned;
    QVector<int> vRight;
    QVector<int> vSimilar;
};
