#pragma once
// Entries of two folder items that are one file (a link to the other's
// file, a second hard link of it) are no copies of each other: before two
// items' fingerprints are scored, such an entry's fingerprint is blanked on
// both sides, so it counts as a file without a match there. Only entries of
// exactly equal fingerprints can be one file, so a comparison looks at the
// disk only for those.
#include "core/SameFiles.h"

#include <QList>
#include <QString>

#include <vector>

// names: the name of each fingerprint of its side, in order; a side whose
// names do not pair with its fingerprints (or an archive's members, which
// name no file) is left as it is.
template <class Feature>
void setApartOneFiles(const QString &pathA, const QList<QString> &namesA, QList<Feature> &a, const QString &pathB,
                      const QList<QString> &namesB, QList<Feature> &b)
{
    if (namesA.size() != a.size() || namesB.size() != b.size())
        return;
    enum : char { Unknown, Known, None };
    std::vector<char> lookedB(size_t(b.size()), Unknown);
    std::vector<FileId> idsB(size_t(b.size()));
    EntryIds entriesA(pathA, namesA), entriesB(pathB, namesB);
    bool mayShare = false; // asked at the first pair of equal fingerprints
    for (qsizetype i = 0; i < a.size(); ++i) {
        FileId idA;
        char lookedA = Unknown;
        for (qsizetype j = 0; j < b.size() && !a.at(i).isEmpty(); ++j) {
            if (b.at(j).isEmpty() || a.at(i) != b.at(j))
                continue;
            if (!mayShare && !(mayShare = entriesA.maySharePartner(entriesB)))
                return;
            if (lookedA == Unknown)
                lookedA = entriesA.idOf(i, idA) ? Known : None;
            if (lookedA == None)
                break;
            if (lookedB[size_t(j)] == Unknown)
                lookedB[size_t(j)] = entriesB.idOf(j, idsB[size_t(j)]) ? Known : None;
            if (lookedB[size_t(j)] == Known && idsB[size_t(j)] == idA) {
                a[i] = Feature();
                b[j] = Feature();
            }
        }
    }
}
