#pragma once
// Which of the window's views a data file belongs to. Several views may
// share a data-file suffix (local-feature parameter sets give their own, the
// same for a folder and a group view), so the suffix alone cannot tell:
// the mode that the file's magic names decides among them.
#include <QList>
#include <QString>
#include <QStringList>

// fileName: the file's last path component; fileMode: the mode its magic
// names (dataFileMode, 0 when it names none, as an older file's); codes
// and suffixes: the mode code and data-file suffix of each view; current:
// the current view, which keeps the file when it fits.
// A view fits when its suffix is the file name's last two "."-parts and,
// for a file whose magic names a mode, it is of that mode. Without a
// fitting view, a file whose magic names a mode goes to the first view of
// that mode whatever its suffix. -1: no view fits (no switch).
int viewForDataFile(const QString &fileName, int fileMode, const QList<int> &codes, const QStringList &suffixes,
                    int current);
