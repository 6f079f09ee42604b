#include "bin/BinRecheck.h"

#include "bin/DataBin.h"
#include "pipeline/FolderFiles.h"

#include <stdexcept>

void BinRecheckStage::body()
{
    pBins = dynamic_cast<DataBin *>(recheckMaster().pData);
    if (!pBins)
        throw std::logic_error("byte recheck without its collection");
    RecheckStage::body();
}

bool BinRecheckStage::folderFilesOrDrop(Node *n, const QString &path, QStringList &files)
{
    files = FolderFiles::pathExists(path) ? FolderFiles::filesBelow(path, false) : QStringList();
    if (files.isEmpty()) {
        dropItem(n);
        return false;
    }
    return true;
}

void BinRecheckStage::refileChanged(Node *n, const std::function<void()> &write, bool relinkAfter)
{
    pBins->removeNode(n);
    emit masterBase().sig_deleteNode(n);
    write();
    if (!pBins->addNode(n, SetS)) {
        pBins->retireNode(n); // its path was filed by another item meanwhile
        return;
    }
    if (relinkAfter)
        relink(n);
}
