#include "pipeline/VanishedItem.h"

#include "core/Node.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/PairCollection.h"
#include "pipeline/PipelineMaster.h"

void dropItem(PairCollection &coll, PipelineMaster &master, Node *item)
{
    coll.removeItem(item);
    emit master.sig_deleteNode(item);
    coll.retireItem(item);
}

bool dropIfVanished(PairCollection &coll, PipelineMaster &master, Node *item)
{
    Node copy;
    coll.copyItem(item, &copy);
    if (FolderFiles::pathExists(copy.strPath))
        return false;
    dropItem(coll, master, item);
    return true;
}
