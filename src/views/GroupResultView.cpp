#include "views/GroupResultView.h"

#include <QRegExp>

bool groupCopyNameSwap(const PairFilterSettings &f, const PairSide &a, const PairSide &b)
{
    bool swap = swapSides(f.nNodeComp, f.bCompInverse, a, b);
    if (f.nNodeComp != 1 && f.nNodeComp != 2)
        return swap;
    // By path the sides after the plain order; by name the names as they
    // came in. Ascending: B's value is the pattern, descending A's.
    QString valueA, valueB;
    if (f.nNodeComp == 1) {
        valueA = (swap ? b : a).strPath;
        valueB = (swap ? a : b).strPath;
    } else {
        valueA = a.strPath.section(QLatin1Char('/'), -1);
        valueB = b.strPath.section(QLatin1Char('/'), -1);
    }
    QString pattern = f.bCompInverse ? valueA : valueB;
    const QString other = f.bCompInverse ? valueB : valueA;
    pattern.replace(QStringLiteral(".zip"), QStringLiteral("(*).zip"));
    QRegExp rx(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    if (rx.exactMatch(other))
        swap = !swap;
    return swap;
}
