#pragma once
// Member names as an archive stores them: bytes that other programs may have
// written in any code page. A name is used only where it decodes without
// loss, so that an unpacking never changes it; names written get the flag
// that tells other programs they are UTF-8.
#include <QByteArray>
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
