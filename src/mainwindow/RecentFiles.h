#pragma once
// The recent data files of the File menu (RECENT_FILE_LIST, RECENT_FILE_MAX).
#include <QString>
#include <QStringList>

class QAction;

namespace RecentFiles {

// The list as the window keeps it when it is built: from the front, paths
// whose file is gone are dropped until max existing ones were seen; the paths
// after those are kept unlooked-at. max 0 (or less) leaves the list as it is.
QStringList pruneStored(const QStringList &stored, int max);
// The paths the menu shows: the first max whose file exists, in list order.
QStringList shownPaths(const QStringList &stored, int max);
// The entry shows the path's file name and stands for the path (its data);
// an empty path hides it.
void showEntry(QAction *entry, const QString &path);

} // namespace RecentFiles
