/*
 * Checks a name part by part, then checks the joined path once more against the folder.
 */
#include "bin/BinItemPath.h"

#include "app/AuxPath.h"

#include <QDir>

QString pathInsideItem(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (!isPlainName(part))
            return QString();
    }
    QString base = QDir::cleanPath(folder);
    // The closing slash makes the prefix test end at a folder border: "/a/bc" does not start with
    // "/a/b/".
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString path = QDir::cleanPath(base + name);
    if (!path.startsWith(base) || path.size() == base.size())
        return QString();
    return path;
}
