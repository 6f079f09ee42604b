#pragma once
// The work item between a folder walk and an item worker: a folder (or
// archive) path and the file paths that belong to it.
#include <QString>
#include <QStringList>

struct DirInfo
{
    QString strPath;
    QStringList listFile;
};
