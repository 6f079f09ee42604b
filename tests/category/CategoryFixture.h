#pragma once
// Folder trees for the categoriser tests: a tree described by relative
// paths, made in a temporary folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace CategoryFixture {

// Each entry: "a/b/" makes a folder, "a/b/x.png" a small file (with its
// folders). Returns false when anything could not be made.
inline bool makeTree(const QString &root, const QStringList &entries)
{
    for (const QString &e : entries) {
        const QString path = root + "/" + e;
        if (e.endsWith('/')) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(e.toUtf8()) < 0)
            return false;
    }
    return true;
}

// The paths given relative to root, made absolute.
inline QStringList under(const QString &root, const QStringList &relative)
{
    QStringList out;
    for (const QString &r : relative)
        out << (r.isEmpty() ? root : root + "/" + r);
    return out;
}

} // namespace CategoryFixture
