#pragma once
// Writes a small zip archive with the given entries, in the given order.
#include <quazip.h>
#include <quazipfile.h>

#include <QByteArray>
#include <QList>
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
