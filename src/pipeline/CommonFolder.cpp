/*
 * Splits the first path into components, shortens that list against each further path until the
 * paths or the components run out, and joins what is left.
 */
#include "pipeline/CommonFolder.h"

#include "app/AuxPath.h"

QString commonLeadingFolder(const QStringList &paths)
{
    if (paths.isEmpty())
        return QString();
    const QLatin1Char sep('/');
    QStringList common = absoluteCleanPath(paths.first()).split(sep, Qt::KeepEmptyParts);
    for (int i = 1; i < paths.size() && !common.isEmpty(); ++i) {
        const QStringList parts = absoluteCleanPath(paths.at(i)).split(sep, Qt::KeepEmptyParts);
        int n = 0;
        while (n < common.size() && n < parts.size() && common.at(n) == parts.at(n))
            ++n;
        // Whole components count, not characters: "/t/a/x" and "/t/ab" share only "/t".
        common = common.mid(0, n);
    }
    if (common.size() == 1 && common.first().isEmpty())
        return QStringLiteral(""); // only the root in common
    if (common.size() == 2 && common.first().isEmpty() && common.at(1).isEmpty())
        return QStringLiteral(""); // the root alone ("/" splits into two empty parts)
    return common.join(sep);
}
