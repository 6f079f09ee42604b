#pragma once
// The entries a search passes over: it cannot take them, so the results lack
// them and only this record tells the user. A name that is not valid UTF-8
// cannot be held in a QString, a path of PATH_MAX bytes or more cannot be
// opened, and an archive member whose name leaves the archive or whose
// stated size is above the bound is left out of its listing. Each is kept as
// its full path in bytes (a member as the archive's path, "/" and its name).
#include "core/PathsByKind.h"

// Two more kinds are read but match nothing, so the results show them only
// as files without a match: a file that cannot be opened or read (its
// digest is empty; a byte search pairs it with nothing) and a group member
// that gives no keypoints.
struct PassedOver : PathsByKind<5>
{
    enum Kind { Unnamed, TooLong, LeftOut, Unreadable, NoKeypoints };
    // The kinds the search could not take at all (the first three).
    static constexpr int kNotTaken = 3;

    void add(Kind kind, const QByteArray &path) { PathsByKind::add(kind, path); }
    // Logs every path, and writes one line per kind that has any to the
    // standard error stream.
    void report() const;
    // The error-stream line of one kind: the count and the first five paths,
    // escaped; empty for none.
    static QString summary(Kind kind, const QList<QByteArray> &paths);
};

// The pictures a search left out because they gave no fingerprint, by the
// reason: too large to decode within the memory bound for pictures, decoded
// but without a keypoint, or not decodable at all. Only the pictures read
// are named (a plain-check folder is read by its first picture).
struct NoFingerprint : PathsByKind<3>
{
    enum Kind { TooLarge, NoKeypoints, NotDecodable };

    void add(Kind kind, const QByteArray &path) { PathsByKind::add(kind, path); }
    void report() const;
    static QString summary(Kind kind, const QList<QByteArray> &paths);
};
