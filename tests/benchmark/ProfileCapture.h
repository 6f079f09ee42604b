/*
 * Gives a benchmark run two temporary files to write to, then returns what was written as lines;
 * read them after the run, while the object still holds the files open.
 */
#pragma once
// The two streams of a benchmark run, caught in temporary files.
#include "benchmark/ProfileStreams.h"

#include <QString>
#include <QStringList>

#include <cstdio>

class ProfileCapture
{
public:
    ProfileCapture() : io{std::tmpfile(), std::tmpfile()} {}
    ~ProfileCapture()
    {
        std::fclose(io.out);
        std::fclose(io.err);
    }
    ProfileCapture(const ProfileCapture &) = delete;
    ProfileCapture &operator=(const ProfileCapture &) = delete;

    QStringList outLines() const { return linesOf(io.out); }
    QStringList errLines() const { return linesOf(io.err); }

    ProfileStreams io;

private:
    static QStringList linesOf(std::FILE *f)
    {
        // Switching a stdio stream from writing to reading needs a flush or a reposition in
        // between.
        std::fflush(f);
        std::rewind(f);
        QByteArray bytes;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, qsizetype(n));
        // "a\nb\n" splits into "a", "b" and "", and the last is dropped; an empty file thus gives
        // no lines.
        QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};
