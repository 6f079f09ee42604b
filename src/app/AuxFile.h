#pragma once
// MD5 digests of files, texts and bytes. A digest is the raw 16-byte result
// of QCryptographicHash (Md5), not hexadecimal.
#include <QByteArray>
#include <QString>

#include <functional>

#include <fcntl.h>

namespace AuxFile {

// Digest of the whole file (limit < 0) or of at most its first limit bytes.
// Large files are read in blocks of 20,000,000 bytes, so memory stays bounded.
// An empty array when the file cannot be opened or a read fails, and for
// anything but a regular file (after following links): a FIFO, a socket or a
// device is never read, as that can block or never end. A stand-in path
// (isStandInPath) is never opened.
QByteArray md5(const QString &path, qint64 limit = -1);
// md5() of the file named relative to an open folder (dirFd, as openat takes
// it): a caller that hashes the files of one folder spares the kernel the
// walk of the whole path for each.
QByteArray md5At(int dirFd, const QString &relativePath, qint64 limit = -1);
// What md5() and md5At() open: a descriptor, or -1 (a stand-in path is
// never opened).
int openToDigest(const QString &path);
int openToDigestAt(int dirFd, const QString &relativePath);
// A file as md5Each opens it: its name in the file-name encoding, relative
// to an open folder (dirFd, as openat takes it; AT_FDCWD for a whole path).
// An empty name is a file not to be opened (a stand-in path, or the caller
// stops): it gets an empty digest.
struct DigestTarget
{
    int dirFd = AT_FDCWD;
    QByteArray name;
};
DigestTarget digestTarget(const QString &path);
DigestTarget digestTargetAt(int dirFd, const QString &relativePath);
// The whole-file digests of count files, several at a time on the calling
// thread (their MD5s side by side in the CPU's vector lanes, where it has
// them). target(i) names file i and is called in the order of i, a little
// before a lane is free for it, so that few files are open at once (at most
// twice the lanes); done(i, digest) gets for each what md5() gives for the
// file, in the order the files end. Small files are opened and read by the
// batch where the kernel allows it (FileRing). Every descriptor is closed.
void md5Each(int count, const std::function<DigestTarget(int)> &target,
             const std::function<void(int, QByteArray)> &done);
// md5Each of a list that may grow while it is hashed: once files 0 to
// count - 1 are all started and a lane falls free, more(left) gives the new
// count (the same when no file is to come any more; it is then not asked
// again). left is the most that a file in a lane still has to be hashed, by
// the size it had when opened (0 when no lane is in use): the caller may
// bring in further files to keep a long one company. The lanes so stay full
// across the caller's lists.
void md5Each(int count, const std::function<int(qint64)> &more, const std::function<DigestTarget(int)> &target,
             const std::function<void(int, QByteArray)> &done);

// What computes the file digests; both give the same digests. libcrypto's
// MD5 is the default: it hashes faster than Qt's (bench_binfile_search and
// bench_md5 measure both). Qt's serves where no MD5 provider loads.
enum class Md5Engine { Qt, Libcrypto };
// For benchmarks and tests; a digest in progress keeps the engine it began
// with.
void setMd5Engine(Md5Engine engine);
Md5Engine md5Engine();

// The path names a regular file, directly or through links, of at most
// maxBytes bytes when maxBytes >= 0. What the fingerprint builders ask
// before they open a picture, and the readers of files named by a setting
// or an argument before they read one whole: a FIFO would block the open,
// a device such as /dev/zero never ends.
bool isRegularFile(const QString &path, qint64 maxBytes = -1);
// A regular file (as above) that opens for reading now: what tells a picture
// that gives no histogram from one that is not there (moved aside, removed,
// locked) at that moment.
bool isThereToRead(const QString &path);
// An empty fingerprint of the file is all it will ever give: it is there to
// read (and gave none), or it is the stand-in the folder listings put in for
// a picture no path can name (a path of PATH_MAX bytes or more, a stand-in
// name, or, as older data files hold it, one that holds the replacement
// character and names nothing). What a completion asks before it keeps an
// empty one.
bool emptyIsFinal(const QString &path);

// The name a folder listing gives an entry whose name (raw) is not valid
// UTF-8: what decodes as it is, every other byte b as the lone surrogate
// U+DC00 + b. No file has such a name, yet QFile::encodeName would turn it
// into the bytes of a real name ("\xff.jpg" into that of "\uFFFD.jpg"): the
// file functions here refuse it (isStandInPath), so a stand-in is never read
// in place of a file beside it. Valid UTF-8 decodes as QFile::decodeName.
QString standInName(const QByteArray &raw);
// The bytes a stand-in name was made of (standInName undone); the UTF-8 of
// any other text.
QByteArray standInBytes(const QString &name);
// The path holds a stand-in name (it is not valid UTF-16): it names no file.
bool isStandInPath(const QString &path);

} // namespace AuxFile

// Digest of the text's local 8-bit bytes (UTF-8 on Linux).
QByteArray textMd5(const QString &text);
// Digest of the bytes.
QByteArray bytesMd5(const QByteArray &bytes);
// Lower-case hexadecimal text of the bytes (cache keys).
QByteArray toHexKey(const QByteArray &bytes);
