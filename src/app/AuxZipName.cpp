/*
 * Reads the names of a zip's members as stored bytes and decides which of them can serve as paths;
 * for writing, it sets the encoding flag to suit a name. judgeZipMembers walks the archive,
 * collecting names through currentMemberName, and hands the whole list to judgeMembers. That
 * function puts each name through memberPath and then compares the paths, since a later member can
 * rule out an earlier one. The walk moves the archive's current member.
 */
#include "app/AuxZipName.h"

#include "app/AuxPath.h"

#include <quazip.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>

namespace {

constexpr unsigned long kDosFolder = 0x10;

bool isFolderByAttributes(unsigned long externalAttributes)
{
    // The upper 16 bits hold the Unix mode: 0x41ED0000 gives 0x41ED, whose type bits 0x4000 are
    // S_IFDIR.
    const unsigned long unixMode = externalAttributes >> 16;
    return (externalAttributes & kDosFolder) != 0 || (unixMode & S_IFMT) == S_IFDIR;
}

} // namespace

bool currentMemberName(QuaZip &zip, ZipMemberName *out)
{
    unzFile handle = zip.getUnzFile();
    unz_file_info64 info;
    // The first call passes no buffers and only learns the name's length; the second fetches the
    // bytes.
    if (!handle || unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // The stored length, not the first NUL: the name is checked whole.
    QByteArray raw(qsizetype(info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo64(handle, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Drops the extra byte that left room for a terminating NUL.
    raw.chop(1);
    out->raw = raw;
    out->name = QString::fromUtf8(raw);
    // A byte that is not UTF-8 becomes U+FFFD, which encodes back as three other bytes, so the
    // comparison fails.
    out->lossless = out->name.toUtf8() == raw;
    const bool marked = raw.endsWith('/') || raw.endsWith('\\');
    if (!marked && info.uncompressed_size == 0 && isFolderByAttributes(info.external_fa))
        out->name += QLatin1Char('/');
    return true;
}

QString printableBytes(const QByteArray &bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u >= 0x20 && u < 0x7f && u != '\\')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

void flagNameEncoding(QuaZip &zip, const QString &name)
{
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // The name's bytes follow the mode; the flag follows the archive's
    // flags, which QuaZip sets only when it opens the archive.
    zip.setUtf8Enabled(!ascii);
    if (zipFile handle = zip.getZipFile())
        ascii ? zipClearFlags(handle, ZIP_ENCODING_UTF8) : zipSetFlags(handle, ZIP_ENCODING_UTF8);
}

bool memberPath(const QString &name, QString *path, bool *folder)
{
    path->clear();
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    *folder = n.endsWith(QLatin1Char('/'));
    // A drive prefix means a place outside the folder to another reader.
    const bool drive = n.size() > 1 && n.at(1) == QLatin1Char(':') && n.at(0).unicode() < 0x80 && n.at(0).isLetter();
    QStringList parts;
    // "a\b/" gives the path "a/b" with *folder true. An empty name has neither parts nor a final
    // separator and is refused, while "./" passes as a folder.
    if (drive || !relativeParts(n, false, &parts) || (parts.isEmpty() && !*folder))
        return false;
    *path = parts.join(QLatin1Char('/'));
    return true;
}

QList<JudgedMember> judgeMembers(const QList<ZipMemberName> &names)
{
    QList<JudgedMember> out;
    out.reserve(names.size());
    QHash<QString, int> files;  // path -> members of it
    QSet<QString> folders;      // every folder a used member names or lies in
    for (const ZipMemberName &name : names) {
        JudgedMember m;
        m.name = name;
        if (!name.lossless)
            m.use = MemberUse::NotUtf8;
        else if (!memberPath(name.name, &m.path, &m.folder))
            m.use = MemberUse::Outside;
        if (m.use == MemberUse::Used && !m.path.isEmpty()) {
            const QStringList parts = m.path.split(QLatin1Char('/'));
            // A file "a/b/c" enters "a" and "a/b"; a folder "a/b/" enters the same two, its own
            // path included.
            for (qsizetype k = 1; k < parts.size() + (m.folder ? 1 : 0); ++k)
                folders.insert(parts.mid(0, k).join(QLatin1Char('/')));
            if (!m.folder)
                m.repeat = files[m.path]++ > 0;
        }
        out.append(m);
    }
    // A second pass, because the counts and folders are complete only once every member has been
    // seen.
    for (JudgedMember &m : out) {
        if (m.use != MemberUse::Used || m.folder)
            continue;
        if (folders.contains(m.path))
            m.use = MemberUse::FileAndFolder;
        else if (files.value(m.path) > 1)
            m.use = MemberUse::Twice;
    }
    return out;
}

bool judgeZipMembers(QuaZip &zip, QList<JudgedMember> *out)
{
    QList<ZipMemberName> names;
    bool more = zip.goToFirstFile();
    for (; more; more = zip.goToNextFile()) {
        ZipMemberName name;
        if (!currentMemberName(zip, &name))
            break;
        names.append(name);
    }
    *out = judgeMembers(names);
    // A walk broken off by an unreadable name leaves more true, so it counts as a failure although
    // *out holds the names before it.
    return !more && zip.getZipError() == UNZ_OK;
}
