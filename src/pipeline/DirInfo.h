#pragma once
// The work item between a folder walk and an item worker: a folder (or
// archive) path and the file paths that belong to it.
#include <QString>
#include <QStringList>

struct DirInfo
{
    QString strPath;
    QStringList listFile;
    // Its place in the walk of its run, from 0 (-1: not dealt by a walk).
    // A family that must treat results in walk order whatever the number of
    // workers sorts by it.
    int nSeq = -1;
};
