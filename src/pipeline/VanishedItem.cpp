/*
 * Looks for an item's path on disk, working from a copy of the item, and when nothing exists there
 * takes the item out of the collection, announces it and retires it.
 */
#include "pipeline/VanishedItem.h"

#include "core/Node.h"
#include "core/SameFiles.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/PairCollection.h"
#include "pipeline/PipelineMaster.h"

void dropItem(PairCollection &coll, PipelineMaster &master, Node *item)
{
    coll.removeItem(item);
    emit master.sig_deleteNode(item);
    // Comes last because the signal above still carries the pointer.
    coll.retireItem(item);
}

bool dropIfVanished(PairCollection &coll, PipelineMaster &master, Node *item, SameFilesRule *rule)
{
    Node copy;
    coll.copyItem(item, &copy);
    bool regular = false;
    FileId id;
    if (FolderFiles::pathExists(copy.strPath, regular, id)) {
        if (rule && regular)
            rule->seenFile(item, id);
        return false;
    }
    dropItem(coll, master, item);
    return true;
}
