#pragma once
// Writes a small zip archive with the given entries, in the given order.
#include <quazip.h>
#include <quazipfile.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

inline bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &e : entries) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)))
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
