#pragma once
// Writes a small zip archive with the given entries, in the given order.
#include <quazip.h>
#include <quazipfile.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QPair>
#include <QSet>
#include <QString>

// The entries named in lying are stored as they are, stating half their size.
inline bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries,
                     const QSet<QString> &lying = {})
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &e : entries) {
        QuaZipFile f(&zip);
        QuaZipNewInfo info(e.first);
        bool open;
        if (lying.contains(e.first)) {
            info.uncompressedSize = ulong(e.second.size() / 2);
            open = f.open(QIODevice::WriteOnly, info, nullptr, 0, 0, 0, true);
        } else {
            open = f.open(QIODevice::WriteOnly, info);
        }
        if (!open)
            return false;
        if (f.write(e.second) != e.second.size())
            return false;
        f.close();
        if (f.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

// Appends a member of the given number of zero bytes, written by streaming
// (a few hundred KB on disk for hundreds of MiB).
inline bool appendZipZeros(const QString &path, const QString &name, qint64 bytes)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdAdd))
        return false;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const QByteArray chunk(1 << 20, '\0');
    for (qint64 done = 0; done < bytes; done += chunk.size()) {
        const qint64 n = qMin<qint64>(chunk.size(), bytes - done);
        if (f.write(chunk.constData(), n) != n)
            return false;
    }
    f.close();
    if (f.getZipError() != 0)
        return false;
    zip.close();
    return zip.getZipError() == 0;
}

// The process's peak resident memory since the last resetPeakMemory(), in
// bytes (Linux: VmHWM, reset through clear_refs); -1 when unknown.
inline bool resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

inline qint64 peakMemory()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}
