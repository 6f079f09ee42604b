#pragma once
// Zip archives: listing entries with their bytes, unpacking into a folder,
// packing a folder into a new archive, and the natural order of entry names.
//
// Archives are outside input: entry names never reach outside the output
// folder, symbolic-link entries are never created, and stated sizes are
// checked against what is really read and bounded (no zip bombs).
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MemoryBudget;

// Names that count as taken beside those on the disk, for a pack or an
// unpack that chooses the name of its new form (the collection's place
// rule: a path an item holds while its archive or folder is away).
using ZipNameTaken = std::function<bool(const QString &)>;

// One entry of an archive. A default record (empty name) stands for "no
// entry": the file is then read by its path.
struct ZipEntry
{
    QString strName;   // path inside the archive, "/" separators; folders end with "/"
    QDateTime dtTime;  // modification time as stored
    quint32 uSize = 0; // uncompressed size as stated
    QByteArray baData; // the entry's bytes (none from zipEntryInfoList)
    int nIndex = -1;   // place in the archive's own order; -1 when not listed
};

// The most bytes one member may give when it is read into memory: a member
// stating more is left out, one inflating past its stated size is refused.
constexpr qint64 kZipMemberMaxBytes = qint64(256) << 20;

// Bounds for the bytes one call reads or writes.
struct ZipLimits
{
    qint64 maxEntryBytes = 0; // an entry stating more is not read
    qint64 maxTotalBytes = 0; // all entries of one call together

    // Listing: kZipMemberMaxBytes per member, and at most a quarter of the
    // physical memory for the whole list.
    static ZipLimits forListing();
    // Unpacking: bounded by the free space of the output folder only.
    static ZipLimits forExtracting();
};

// False when nothing of that name exists (out untouched). Otherwise out is
// cleared and gets every entry that could be read completely, in archive
// order (skipDirs: folders left out, by a final "/" or by their attributes;
// sorted: stable natural order); an archive that cannot be opened gives an
// empty list, still true (so does a path that is no regular file: a FIFO
// would block the open). Entries that cannot be opened, are damaged (CRC,
// short), exceed the limits, or that the member-name rule passes over
// (judgeMembers: a name that does not decode without loss whatever the
// UTF-8 flag says, that leaves the archive, that two members have, or of a
// file that is a folder too) are left out, logged.
bool zipEntryList(const QString &zipPath, QList<ZipEntry> *out, bool skipDirs, bool sorted);
bool zipEntryList(const QString &zipPath, QList<ZipEntry> *out, bool skipDirs, bool sorted,
                  const ZipLimits &limits);

// Lists the entries from the archive's central directory without reading
// any member: name, time, stated size and place, no bytes. The same entries
// as zipEntryList, except that a member is not yet known to be damaged;
// members stating more than kZipMemberMaxBytes are left out (logged).
// leftOut (when given) is cleared and receives the names of the members
// (not folders) left out for their names or stated sizes, in archive order,
// a name several members have once (a name not valid UTF-8 as
// AuxFile::standInName makes it: each byte that does not decode a lone
// surrogate, so two such names never look alike and AuxFile::standInBytes
// gives its bytes back).
bool zipEntryInfoList(const QString &zipPath, QList<ZipEntry> *out, bool skipDirs, bool sorted,
                      QStringList *leftOut = nullptr);

// Reads the members of the listed entries list[i] for i in which (listed by
// zipEntryInfoList of the same archive), in archive order, each checked
// against its stated size and kZipMemberMaxBytes; visit(i, bytes) gets each
// member read completely. Returns the i whose member could not be read
// completely (gone, damaged, inflating past its stated size), each logged.
// A maxRatio above 0 also leaves out (logged, returned) every member whose
// stated size is more than maxRatio times its compressed size, unread.
// With a budget, each member's stated size is held in it from before the
// member is read until visit returns (the wait for it included).
QList<int> zipReadMembers(const QString &zipPath, const QList<ZipEntry> &list, const QList<int> &which,
                          const std::function<void(int, const QByteArray &)> &visit, qint64 maxRatio = 0,
                          MemoryBudget *budget = nullptr);

// The most bytes of a member held at once while it is hashed.
constexpr qint64 kZipStreamPiece = qint64(1) << 20;

// The MD5 digest (bytesMd5) of each member list[i] for i in which, hashed as
// it inflates, never held whole; read and checked as by zipReadMembers.
// digests gets one per member read completely, by i; returns the others.
QList<int> zipMemberDigests(const QString &zipPath, const QList<ZipEntry> &list, const QList<int> &which,
                            QHash<int, QByteArray> *digests);

// The compression ratio above which a member is taken for a zip bomb where
// members are decoded as pictures.
constexpr qint64 kZipMemberMaxRatio = 1000;

// Why a pack or an unpack into a folder of its own was given up, leaving
// everything as it was before, for the caller's message.
struct ZipProblem
{
    enum class Kind {
        None,
        NameNotUtf8,     // an entry of the folder whose name is not valid UTF-8
        NameNotStorable, // a name holding "\", a separator inside archives
        Link,            // a symbolic link in the folder
        Special,         // a FIFO, socket or device in the folder
        Unreadable,      // a file or folder that could not be read completely
        MemberLeftOut,   // a member the unpacking does not write: its name, a link
        MemberTooLarge,  // a member stating more than the bounds or the free space
        NameLossy,       // a member whose name is not valid UTF-8: unpacking would change it
        NameTwice,       // two members that unpack to one name
        Damaged,         // a member that does not read whole: damaged, or not of its stated size
        WriteFailed,     // writing the new archive or folder failed: a full disk, a refusal
        Changed,         // the new form does not read back as the source is now
        NameTaken,       // the name the new form was to take is taken
        NameClash,       // a name that is a file member and the folder of another member
        Encrypted,       // a member that cannot be read without its password
        NotIntoDust,     // the source cannot go into the dust (strEntry: why, in words)
        Empty,           // a folder with nothing to pack: an archive of no member does not read back
        NoPicture,       // the new form holds no picture, so no group can be made of it
    };
    Kind kind = Kind::None;
    QString strEntry; // the entry: its path or member name (bytes not UTF-8 as \xHH)
};

// The archive holds every file below folder, as it is on disk (dot-files
// included), once, by its relative name (a member name that decodes without
// loss) and with the same bytes, every empty folder as a folder entry, and
// nothing else; compared piece by piece. A
// folder holding anything that cannot be packed (folderContents) never
// matches.
bool sameFiles(const QString &archive, const QString &folder);

// Unpacks the archive. An empty *folder becomes the archive's folder, or with
// ownFolder a new folder beside it, named + "/" + its complete base name made
// free as "%1(%2)" (passing over what nameTaken refuses too); the folder
// used is written back. A given folder is used as it is. Files never
// replace existing ones (a taken name becomes base(n).suffix) and get the
// entry's time. A member that is a folder by its attributes is a folder,
// also without a final "/". Each is written under its memberPath; entries
// the member-name rule finds outside the folder (absolute, a drive prefix, a
// ".." part), names that do not decode without loss and links are not
// written and make the result false; so does any entry that cannot be read
// or written completely (the loop then stops; empty folders of a folder
// created here are removed).
// A new folder of its own is written under a temporary name beside it
// (Platform::movePartPathFor, locked while written) and renamed into place,
// never replacing anything, only when it holds every member (sameFiles),
// each under its own name: an archive with a member that the member-name
// rule passes over (judgeMembers) is refused before anything is written; a member passed over, any failure or a kill
// leaves nothing under its name, and what was written goes. extracted (may
// be null) receives the files written; problem (may be null) why it failed,
// for a folder of its own.
bool extractZip(const QString &archive, QString *folder, bool ownFolder, QStringList *extracted);
bool extractZip(const QString &archive, QString &folder, bool ownFolder, QStringList *extracted);
bool extractZip(const QString &archive, QString *folder, bool ownFolder, QStringList *extracted,
                const ZipLimits &limits, ZipProblem *problem = nullptr, const ZipNameTaken &nameTaken = {});

// Packs the folder, as it is on disk, into a new archive: every file below
// it (dot-files included) named by its path relative to folder, and every
// empty folder as a folder entry. A folder holding anything that cannot be
// packed (folderContents: a name not UTF-8, a link, a FIFO...) is refused
// before anything is written, the first such entry in *problem (may be
// null). An empty *archive becomes folder + ".zip", made free as
// "%1(%2).zip" (passing over what nameTaken refuses too); the path used is
// written back. An existing archive is never
// replaced. Names beyond plain ASCII are stored as UTF-8 with the UTF-8 flag
// set. The archive is written under a temporary name beside it
// (Platform::movePartPathFor, locked while written), read back against the
// folder (sameFiles) and only then renamed into place: any failure, a file
// that cannot be read completely, a folder changed meanwhile or a kill
// leaves nothing under the archive's name.
bool testCreate(const QString &folder, QString *archive, ZipProblem *problem = nullptr,
                const ZipNameTaken &nameTaken = {});
bool testCreate(const QString &folder, QString &archive);

// Test hook: called on the writing thread after each piece a pack or unpack
// has written, with the path written to and the bytes of that file so far.
// Set it only while no such work runs; an empty function switches it off.
void setZipWriteHook(const std::function<void(const QString &path, qint64 written)> &hook);

// a sorts before b: by the number at the end of the names when the texts
// before it are equal ignoring case (img2 < img10), else plainly ignoring
// case; names beginning with a digit always compare plainly (10 < 9).
bool naturalLess(const QString &a, const QString &b);
