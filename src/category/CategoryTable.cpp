/*
 * Turns category text into parallel lists of matchers and groups and finds the first matcher that
 * fits a path. readCategoryFile checks the file's kind and size, decodes the text and hands it to
 * parseCtg, which asks isSafeGroup about each group before taking its line. The index from
 * matchIndex then serves to look up slGroup.
 */
#include "category/CategoryTable.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"

#include <QFile>
#include <QStringDecoder>

void CategoryTable::clear()
{
    strDirTo.clear();
    lRegExp.clear();
    slGroup.clear();
    slGroupList.clear();
    refusedLines.clear();
}

int CategoryTable::matchIndex(const QString &path) const
{
    for (int i = 0; i < lRegExp.size(); ++i) {
        if (lRegExp.at(i).exactMatch(path))
            return i;
    }
    return -1;
}

bool isSafeGroup(const QString &group)
{
    // The folders' own rule of names that stay inside, and written as the
    // folders will be named: no part to drop, no "\" for another reader to
    // take for a separator.
    QStringList parts;
    bool clean = false;
    return !group.contains(QLatin1Char('\\')) && !group.endsWith(QLatin1Char('/'))
           && relativeParts(group, false, &parts, &clean) && clean && !parts.isEmpty();
}

CategoryTable parseCtg(const QString &text)
{
    CategoryTable table;
    bool haveDirTo = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (!haveDirTo) {
            // Taken whole, commas included.
            table.strDirTo = absoluteCleanPath(line);
            haveDirTo = true;
            continue;
        }
        const QStringList parts = line.split(QLatin1Char(','));
        // Parts after the second are ignored: "a,b,c" is pattern a, group b.
        if (parts.size() < 2)
            continue;
        const QString pattern = parts.at(0).trimmed();
        const QString group = parts.at(1).trimmed();
        if (!isSafeGroup(group)) {
            table.refusedLines.append(line);
            continue;
        }
        // The outer "*" let exactMatch find the pattern anywhere: "cat" becomes "*cat*" and fits
        // "/pics/Cats/1". An empty pattern becomes "**" and fits every path.
        table.lRegExp.append(QRegExp(QLatin1Char('*') + pattern + QLatin1Char('*'), Qt::CaseInsensitive,
                                     QRegExp::Wildcard));
        // Appended together with the matcher, and only after the refusal above, so one index fits
        // both lists.
        table.slGroup.append(group);
        if (!table.slGroupList.contains(group))
            table.slGroupList.append(group);
    }
    return table;
}

bool readCategoryFile(const QString &path, CategoryTable *table)
{
    // Cleared first, so each failing return leaves no lines of an earlier file.
    table->clear();
    if (!AuxFile::isRegularFile(path, kMaxCategoryFileBytes))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringDecoder decode(QStringDecoder::System);
    *table = parseCtg(decode(file.readAll()));
    return true;
}
