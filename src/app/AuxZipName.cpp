#include "app/AuxZipName.h"

#include <quazip.h>

#include <algorithm>

#include <sys/stat.h>

namespace {

constexpr unsigned long kDosFolder = 0x10;

bool isFolderByAttributes(unsigned long externalAttributes)
{
    const unsigned long unixMode = externalAttributes >> 16;
    return (externalAttributes & kDosFolder) != 0 || (unixMode & S_IFMT) == S_IFDIR;
}

} // namespace

bool currentMemberName(QuaZip &zip, ZipMemberName *out)
{
    unzFile handle = zip.getUnzFile();
    unz_file_info64 info;
    if (!handle || unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // The stored length, not the first NUL: the name is checked whole.
    QByteArray raw(qsizetype(info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo64(handle, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    raw.chop(1);
    out->raw = raw;
    out->name = QString::fromUtf8(raw);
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
