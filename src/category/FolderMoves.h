#pragma once
// The disk side of the categoriser's move and clean-up commands, run on a
// worker. Every move goes through moveDirUnique: nothing is ever replaced,
// a taken name gets a number, another file system is copied, verified and
// only then removed; a failed move leaves the folder whole where it was.
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

struct FolderMove
{
    QString from;
    QString to; // wanted destination; a taken one gets "(n)"
};

struct FolderMoveReport
{
    QStringList moved;  // sources that moved
    QStringList failed; // "source -> destination" of each move that failed, ": " and why when known
};

// Moves the folders in order; progress (may be empty) gets the index before
// each one; *stop ends the loop. A destination that is the source or lies
// inside it, or a source that is gone, fails without touching anything.
FolderMoveReport moveFolders(const QList<FolderMove> &moves, const std::atomic_bool *stop,
                             const std::function<void(int)> &progress);

// The folders whose empty folders removeEmptyFoldersIn removes: the
// sub-folders (no dot-folders, no links) of each target, in name order.
QStringList cleanUpRoots(const QStringList &targets);
// For each root: every folder below it that is empty when reached, then the
// root when it ends empty. The targets themselves are never removed.
// Returns the folders that could not be removed.
QStringList removeEmptyFoldersIn(const QStringList &roots, const std::atomic_bool *stop,
                                 const std::function<void(int)> &progress);
