#pragma once
// Where a benchmark run writes: its report on one stream, its complaints on
// another (the process's standard output and error unless a test gives its
// own). Every line is converted to the local 8-bit encoding, ended and
// flushed at once, so that the two streams interleave as they were written.
#include <QString>

#include <cstdio>

struct ProfileStreams
{
    std::FILE *out = stdout;
    std::FILE *err = stderr;

    void outLine(const QString &line) const { writeLine(out, line); }
    void errLine(const QString &line) const { writeLine(err, line); }

    static void writeLine(std::FILE *stream, const QString &line);
};
