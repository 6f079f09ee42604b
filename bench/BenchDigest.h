#pragma once
// Reference timings shared by the digest and byte search benchmarks: md5sum
// over a file list, and plain threads that hash the same files with
// AuxFile::md5 (the machine's limit for reading and hashing them).
#include <QStringList>

namespace BenchDigest {

// md5sum over the files, 200 arguments a process; -1 when it cannot be run.
// The lower-case hexadecimal digests are written to *digests when given.
double md5sumSeconds(const QStringList &files, QStringList *digests = nullptr);

// Wall time of `threads` threads that take the files one by one from a shared
// counter (so no thread idles while another has work) and hash each with
// AuxFile::md5; -1 when a file gave no digest.
double plainThreadSeconds(const QStringList &files, int threads);

// Sum of the files' sizes in bytes.
qint64 totalBytes(const QStringList &files);

} // namespace BenchDigest
