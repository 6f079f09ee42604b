#pragma once
// The accuracy benchmark run by the start-up option "-prof": one File-mode
// search of a folder without a window, its item and pair counts, optionally
// every pair, and a score against answer files of right ("-r") and similar
// ("-s") pairs.
//
//   -prof "bf" (targetPath) [-r file] [-s file] [-bootforce] [-out]
//   -prof "cf" (targetPath) ...
//   -prof "opencv" (detector) (targetPath) ...
//
// Everything is written to io (standard output and error by default); a
// failure is reported there, never through the exit code. The search works
// with the settings as loaded and changes none.
#include "benchmark/ProfileStreams.h"

#include <QString>
#include <QStringList>

// An answer file lists the pairs of a test corpus, some hundred thousand
// at most; the reader holds it whole, several times over while it splits it.
constexpr qint64 kMaxAnswerFileBytes = qint64(64) << 20;

// args: the arguments after "-prof". The first one names the benchmark
// ("bf", "cf", "opencv"); an empty list runs none, another name only says
// so. Returns when the benchmark has ended; the program then ends with 0.
void profileMain(const QStringList &args, const ProfileStreams &io = ProfileStreams());

// One run of the byte, colour or local-feature benchmark; args begins with
// its keyword.
void profileBinFile(const QStringList &args, const ProfileStreams &io = ProfileStreams());
void profileColorFile(const QStringList &args, const ProfileStreams &io = ProfileStreams());
void profileOpenCVFile(const QStringList &args, const ProfileStreams &io = ProfileStreams());

// Appends the pair keys of an answer file to *out: one pair a line, two names
// split at ",", each trimmed, a name in double quotes without them, relative
// names taken against the answer file's folder; lines beginning with "#" or
// "//" and lines without a "," are passed over. False when there is no file
// at path, it cannot be opened, or it is no regular file of at most
// kMaxAnswerFileBytes (a FIFO would block, /dev/zero never end); true
// otherwise, also for an empty file.
bool readAnswerPairs(const QString &path, QStringList *out, const ProfileStreams &io = ProfileStreams());
