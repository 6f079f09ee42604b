/*
 * Filters the recent list by what exists on disk and puts single paths on menu actions. Both
 * filters return a new list and leave the stored one untouched.
 */
#include "mainwindow/RecentFiles.h"

#include "app/AuxPath.h"

#include <QAction>
#include <QFile>

namespace RecentFiles {

QStringList pruneStored(const QStringList &stored, int max)
{
    if (max <= 0)
        return stored;
    QStringList kept;
    int seen = 0;
    for (const QString &path : stored) {
        if (seen >= max) {
            // With max 2, the list a, gone, b, c becomes a, b, c: c is kept without a look at the
            // disk.
            kept.append(path);
        } else if (QFile::exists(path)) {
            kept.append(path);
            ++seen;
        }
    }
    return kept;
}

QStringList shownPaths(const QStringList &stored, int max)
{
    QStringList shown;
    for (const QString &path : stored) {
        if (shown.size() >= max)
            break;
        if (QFile::exists(path))
            shown.append(path);
    }
    return shown;
}

void showEntry(QAction *entry, const QString &path)
{
    entry->setData(path);
    entry->setText(path.isEmpty() ? QString() : lastPathComponent(path));
    entry->setVisible(!path.isEmpty());
}

} // namespace RecentFiles
