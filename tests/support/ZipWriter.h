#pragma once
// Test archives made entry by entry: honest entries, links, raw entries
// that claim a size and CRC of their own (how a lying archive is made), names
// stored as given bytes without the UTF-8 flag (as other programs write them)
// and entries with external attributes of their own.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <zlib.h>

namespace ZipWriter {

inline const QDateTime kTime(QDate(2010, 5, 6), QTime(7, 8, 10));

// One entry of a test archive. Raw entries are stored as given, with the
// size and CRC they claim; that is how a lying archive is made.
struct Entry {
    QString name;
    QByteArray data;
    bool symlink = false;
    bool raw = false;
    quint64 statedSize = 0;
    QByteArray rawName{};   // stored as these bytes, no UTF-8 flag (name unused)
    quint32 attributes = 0; // external attributes, when not 0
    QByteArray password{};  // encrypted with it (the classic PKWARE way), when not empty
};

// An entry encrypted with a password.
inline Entry encrypted(const QString &name, const QByteArray &data, const QByteArray &password)
{
    Entry e{name, data};
    e.password = password;
    return e;
}

// An entry whose name is stored as the bytes given, in no code page.
inline Entry rawNamed(const QByteArray &name, const QByteArray &data)
{
    Entry e{QString(), data};
    e.rawName = name;
    return e;
}

inline Entry lying(const QString &name, const QByteArray &data, quint64 stated)
{
    Entry e{name, data};
    e.raw = true;
    e.statedSize = stated;
    return e;
}

inline bool makeZip(const QString &path, const QList<Entry> &entries, bool utf8 = false)
{
    QuaZip zip(path);
    zip.setUtf8Enabled(utf8); // the flag on every name, or on none
    // Latin-1 stores each character below 256 as that byte: raw names exact.
    zip.setFileNameCodec("ISO-8859-1");
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry &e : entries) {
        if (utf8 && !e.rawName.isEmpty())
            return false; // no flagged archive holds other bytes
        QuaZipNewInfo info(utf8 ? e.name : QString::fromLatin1(e.rawName.isEmpty() ? e.name.toUtf8() : e.rawName));
        info.dateTime = kTime;
        if (e.symlink)
            info.externalAttr = quint32(0120777) << 16;
        if (e.attributes != 0)
            info.externalAttr = e.attributes;
        QuaZipFile f(&zip);
        bool ok;
        if (e.raw) {
            info.uncompressedSize = ulong(e.statedSize);
            const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()),
                                              uInt(e.data.size())));
            ok = f.open(QIODevice::WriteOnly, info, nullptr, crc, 0, 0, true);
        } else if (!e.password.isEmpty()) {
            const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()),
                                              uInt(e.data.size())));
            ok = f.open(QIODevice::WriteOnly, info, e.password.constData(), crc);
        } else {
            ok = f.open(QIODevice::WriteOnly, info);
        }
        if (!ok || f.write(e.data) != e.data.size())
            return false;
        f.close();
        if (f.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

} // namespace ZipWriter
