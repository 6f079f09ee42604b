#pragma once
// The whole-item edits of DataHistogram (DataHistogram.h): they move the
// user's folders and files and keep the collection in step with the disk.
// Each runs under mutexSub from start to end, disk work included, and
// changes the collection only once its move has succeeded. Included by
// DataHistogramImpl.h.
#include "core/DataHistogram.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "core/ItemPlace.h"
#include "core/Node.h"

#include <QMutexLocker>

// ---- the user's edits of whole items ----

template <class Tree>
bool DataHistogram<Tree>::renameNode(Node *item, QString &newPath)
{
    QMutexLocker sub(&mutexSub);
    newPath = absoluteCleanPath(newPath);
    const std::unique_ptr<Node> copy = readItem(item);
    const QString old = copy->strPath;
    if (old.isEmpty() || newPath == old || !containsNode(item, SetAll))
        return false;
    // Something else put at the item's path outside the program (a folder
    // where its file was, or a file where its folder was) is not its to move.
    if (!itemStandsAt(*copy))
        return false;
    const bool folder = isFolderItem(*copy);
    // Moving this folder would move or break the other item's folder.
    if (folder && nestsOtherItem(item, old, "rename"))
        return false;
    // The free name is chosen here rather than inside the move, so that a
    // path another item is filed under (its folder gone from the disk) is
    // refused instead of being shared by two items.
    const QString target = folder ? uniqueName(newPath) : uniqueFileNameInDir(newPath);
    if (ItemPlaces::underEdit(*this, item).heldByOther(target))
        return false;
    // Nor into (or around) another item's folder, an archive neither: the two
    // would nest (the other would hold a file it does not list, and take it
    // along when it is moved), and the undo could not move this one out.
    if (nestsOtherItem(item, target, "rename"))
        return false;
    if (!moveDir(old, target))
        return false;
    newPath = target;
    copy->strPath = target;
    updateNode(item, copy.get());
    // Histogram texts do not depend on paths: the pairs and the tree stay;
    // the data file holds the old path until it is saved again.
    refilePath(item, target);
    return true;
}

template <class Tree>
bool DataHistogram<Tree>::deleteNode(Node *item, QString &dustPath)
{
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetAll))
        return false;
    const std::unique_ptr<Node> copy = readItem(item);
    const QString path = copy->strPath;
    const bool folder = isFolderItem(*copy);
    // Into the dust it would take the other item's folder along, or a part
    // of it, and the undo brings back only this item.
    if (folder && nestsOtherItem(item, path, "delete"))
        return false;
    // Only the item's own folder or file goes into the dust; with anything
    // else at its path the item leaves as one whose folder or file is gone.
    if (!path.isEmpty() && itemStandsAt(*copy)) {
        QString dust = dustPathFor(path);
        // The item leaves only once its folder or file is in the dust, from
        // where the undo brings it back.
        if (!makeDustParent(dust) || !moveToUnique(path, dust))
            return false;
        dustPath = dust;
    }
    kdTree.remove(item);
    unfileNode(item);
    return true;
}
