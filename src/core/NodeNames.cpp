/*
 * Joins path and first name anew on each filePath call, so a change to either shows at once;
 * setFileNames marks the item changed, clearBaseAndNames unmarks it.
 */
#include "core/NodeNames.h"

NodeNames::NodeNames(int id, const QString &path, const QList<QString> &names, quint8 level)
    : Node(id, path, level), lFileNames(names)
{
}

QString NodeNames::filePath() const
{
    // first() must not be called on an empty list.
    if (lFileNames.isEmpty())
        return QString();
    return strPath + QLatin1Char('/') + lFileNames.first();
}

QStringList NodeNames::fileNames() const
{
    return lFileNames;
}

void NodeNames::setFileNames(const QStringList &names)
{
    lFileNames = names;
    bChanged = true;
}

void NodeNames::clearBaseAndNames()
{
    strPath = QString();
    cLevel = 0;
    bChanged = false;
    lFileNames.clear();
}
