/*
 * Tries three choices in order: the current view, then the lowest index that fits, then the lowest
 * index of the file's mode.
 */
#include "mainwindow/DataFileView.h"

int viewForDataFile(const QString &fileName, int fileMode, const QList<int> &codes, const QStringList &suffixes,
                    int current)
{
    QStringList parts = fileName.split(QLatin1Char('.'));
    // Keeps the last two parts: a.b.c.d gives .c.d, while c.d, already two parts, gives .c.d too.
    while (parts.size() > 2)
        parts.removeFirst();
    const QString suffix = QLatin1Char('.') + parts.join(QLatin1Char('.'));
    const auto fits = [&](qsizetype i) {
        return suffixes.value(i) == suffix && (fileMode == 0 || codes.value(i) == fileMode);
    };
    if (current >= 0 && current < suffixes.size() && fits(current))
        return current;
    for (qsizetype i = 0; i < suffixes.size(); ++i) {
        if (fits(i))
            return int(i);
    }
    if (fileMode != 0) {
        const qsizetype own = codes.indexOf(fileMode);
        if (own >= 0 && own < suffixes.size())
            return int(own);
    }
    return -1;
}
