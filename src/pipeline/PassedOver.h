#pragma once
// The entries a search passes over: it cannot take them, so the results lack
// them and only this record tells the user. A name that is not valid UTF-8
// cannot be held in a QString, a path of PATH_MAX bytes or more cannot be
// opened, and an archive member whose name leaves the archive or whose
// stated size is above the bound is left out of its listing. Each is kept as
// its full path in bytes (a member as the archive's path, "/" and its name).
#include <QByteArray>
#include <QList>
#include <QString>

struct PassedOver
{
    enum Kind { Unnamed, TooLong, LeftOut };
    static constexpr int kKinds = 3;

    QList<QByteArray> paths[kKinds];

    void add(Kind kind, const QByteArray &path) { paths[kind].append(path); }
    void append(const PassedOver &other);
    bool isEmpty() const { return count() == 0; }
    int count() const;
    // Each kind sorted, every path once (overlapping targets walk a folder
    // twice, a worker may read an archive twice).
    void normalize();

    // Logs every path, and writes one line per kind that has any to the
    // standard error stream (summary): the log may be off, and the window
    // gives the count alone.
    void report() const;
    // The error-stream line of one kind: the count and the first five paths,
    // escaped; empty for none.
    static QString summary(Kind kind, const QList<QByteArray> &paths);
};
