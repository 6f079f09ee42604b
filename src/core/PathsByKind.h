#pragma once
// Paths a search could not take, by kind of cause, kept for the user: the
// results lack them, so the log names each and the error stream gives each
// kind's count with its first five (the log may be off, and the window
// gives the counts alone). Each path is kept in bytes, as on disk.
#include <QByteArray>
#include <QList>
#include <QString>

// The texts of one kind: the log line of a path ("%1" the path), the
// error-stream line of one path ("%1") and of several ("%1" the count,
// "%2" the paths).
struct PathKindTexts
{
    const char *log;
    const char *one;
    const char *many;
};

namespace PathReport {
// Sorted, every path once.
void normalize(QList<QByteArray> &list);
// The error-stream line: the count and the first five paths, escaped;
// empty for none.
QString summary(const PathKindTexts &texts, const QList<QByteArray> &list);
// Logs every path of every kind, then writes one summary line per kind
// that has any to the error stream.
void report(const PathKindTexts *texts, const QList<QByteArray> *lists, int kinds);
} // namespace PathReport

template <int K>
struct PathsByKind
{
    static constexpr int kKinds = K;

    QList<QByteArray> paths[K];

    void add(int kind, const QByteArray &path) { paths[kind].append(path); }
    void append(const PathsByKind &other)
    {
        for (int k = 0; k < K; ++k)
            paths[k].append(other.paths[k]);
    }
    bool isEmpty() const { return count() == 0; }
    int count() const
    {
        qsizetype n = 0;
        for (const QList<QByteArray> &list : paths)
            n += list.size();
        return int(n);
    }
    // Overlapping targets walk a folder twice, a worker may read an archive
    // twice: each path is told once.
    void normalize()
    {
        for (QList<QByteArray> &list : paths)
            PathReport::normalize(list);
    }
};
