#pragma once
// Member names as an archive stores them: bytes that other programs may have
// written in any code page. A name is used only where it decodes without
// loss, so that an unpacking never changes it; names written get the flag
// that tells other programs they are UTF-8.
#include <QByteArray>
#include <QList>
#include <QString>

class QuaZip;

// General-purpose flag bit 0 of a member: its bytes are encrypted.
constexpr unsigned kZipEncrypted = 0x1;

// The name of an archive's current member.
struct ZipMemberName
{
    QString name;          // decoded as UTF-8 (U+FFFD for bytes that are not); folders end with "/"
    QByteArray raw;        // the bytes as stored
    bool lossless = false; // raw is valid UTF-8: name gives those bytes back exactly
};

// Reads the current member's name from the central directory, whatever its
// UTF-8 flag says (a name without it is still used when it is valid UTF-8,
// as ASCII always is). A member stating no bytes that is a folder by its
// attributes (the MS-DOS folder bit, or a Unix folder mode) is named with a
// final "/" like any folder entry, also when its stored name has none.
// False when the archive has no readable current member.
bool currentMemberName(QuaZip &zip, ZipMemberName *out);

// Bytes as text for a message: printable ASCII as it is, every other byte
// (and "\") as \xHH, so that a name in no known code page is named exactly.
QString printableBytes(const QByteArray &bytes);

// Before a member of that name is added to zip: names beyond plain ASCII are
// written as UTF-8 with the UTF-8 flag (general-purpose bit 11) set, plain
// ASCII names as they are, without it.
void flagNameEncoding(QuaZip &zip, const QString &name);

// ---- which members are used, and under which name ----
// One rule for every reader of archives: the listing and sampling of the
// group searches, the unpacking, the folder <-> zip conversion and the
// read-back of a packed folder. What one of them passes over, the others
// pass over too, so that a group is the same whichever of them made it.

// What the program makes of one member.
enum class MemberUse {
    Used,          // listed, read and unpacked under its path
    NotUtf8,       // its bytes do not decode without loss: it has no name to use
    Outside,       // absolute, a drive prefix, NUL, a ".." part: it would leave its folder
    Twice,         // another member has the same path: which one the name means is unknown
    FileAndFolder, // a file whose path is also a folder of another member (or a folder entry)
};

// The path a decoded member name stands for: "\" taken as "/", empty and
// "." parts dropped (as the unpacking writes it), without the final "/" of a
// folder (*folder tells). False when the name would not stay inside the
// folder it is unpacked into (relativeParts, and no drive prefix "C:"); a
// folder entry naming the folder itself ("./") is inside, with an empty path.
bool memberPath(const QString &name, QString *path, bool *folder);

// One member as the rule sees it.
struct JudgedMember
{
    ZipMemberName name;
    QString path;        // memberPath of name (empty when not inside)
    bool folder = false; // a folder entry
    MemberUse use = MemberUse::Used;
    bool repeat = false; // Twice, and not the first member of that path
};

// Judges the members (in archive order) against each other.
QList<JudgedMember> judgeMembers(const QList<ZipMemberName> &names);

// The members of the archive judged, in archive order; false when its
// central directory cannot be read to its end (out then holds what could).
bool judgeZipMembers(QuaZip &zip, QList<JudgedMember> *out);
