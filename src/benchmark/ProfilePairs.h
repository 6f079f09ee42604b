#pragma once
// The pair set of a finished benchmark search, in the order it is reported:
// the collection's pairs, or with brute force every two items the family
// pairs, each with its key, similarity text and value.
#include <QByteArray>
#include <QString>

#include <functional>

class Data;
class ProfileFamily;

struct ProfilePair
{
    QString key;     // the two paths joined by ",", the smaller first
    QByteArray text; // the similarity text
    float value = 0; // the text as a number (0 when it is none), or the direct comparison
};

// "a,b" with the smaller of the two (UTF-16 code unit order) first.
QString pairKey(const QString &a, const QString &b);

// The path of an item as the search was asked for it. The items hold clean
// absolute paths; the benchmark names them by the target as it was typed,
// followed by the rest of the item's path below the target.
QString typedItemPath(const QString &target, const QString &itemPath);

// Calls visit for each pair; returns how many there were. A pair that is
// not filed under two items is passed over.
int visitProfilePairs(Data &data, const ProfileFamily &family, bool bruteForce, const QString &target,
                      const std::function<void(const ProfilePair &)> &visit);
