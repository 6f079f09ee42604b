/*
 * Finds the leading folder shared by all paths, comparing whole parts between slashes: "/a/bc" and
 * "/a/bd" share "/a", not "/a/b". A single path is returned whole, its last part included.
 */
#include "bin/BinBaseFolder.h"

QString commonLeadingFolder(const QStringList &paths)
{
    if (paths.isEmpty())
        return QString();
    QStringList common = paths.first().split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (int i = 1; i < paths.size() && !common.isEmpty(); ++i) {
        const QStringList parts = paths.at(i).split(QLatin1Char('/'), Qt::KeepEmptyParts);
        int n = 0;
        while (n < common.size() && n < parts.size() && common.at(n) == parts.at(n))
            ++n;
        common = common.mid(0, n);
    }
    if (paths.size() > 1 && common.size() == 1 && common.first().isEmpty())
        return QStringLiteral(""); // only the root in common
    return common.join(QLatin1Char('/'));
}
