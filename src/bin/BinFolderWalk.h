#pragma once
// The folder walk of the byte searches. Breadth-first from the target,
// siblings in name order; the first folder on each path that directly holds
// an image file becomes one work item covering its whole subtree (its image
// files in plain path order), and its sub-folders are not visited. With
// archives, a folder without a direct image hands each of its direct ".zip"
// files over as a work item of its own (empty file list) and is walked on.
#include "pipeline/DirInfo.h"

#include <functional>

struct BinFolderWalk
{
    bool bArchives = false;
    // Read before each folder; a set stop ends the walk.
    std::function<bool()> stopped;
    // Hands a work item over; false when the walk must end (stop).
    std::function<bool(const DirInfo &)> deal;
    // The image files of a work item's subtree; empty: plain path order
    // (BinFolderFiles::filesBelow). A mode with its own order lists here, so
    // each folder is listed once.
    std::function<QStringList(const QString &)> list;

    // Walks one target; a missing target or folder is passed over.
    void walk(const QString &target) const;
};
