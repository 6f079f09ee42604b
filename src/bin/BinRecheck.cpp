/*
 * Checks stored byte items against the disk and files changed ones again. body() fetches the
 * collection before the shared stage starts, because the other methods reach it through pBins. A
 * folder item reaches recheckFolder() only while its folder still holds files.
 */
#include "bin/BinRecheck.h"

#include "bin/DataBin.h"
#include "core/NodeBinDir.h"
#include "pipeline/FolderFiles.h"


void BinRecheckStage::body()
{
    pBins = &binsAs<DataBin>();
    RecheckStage::body();
}

bool BinRecheckStage::readFolder(Node *n, NodeBinDir &copy, QStringList &files)
{
    pBins->copyNode(n, &copy);
    const QString &path = copy.strPath;
    files = FolderFiles::pathExists(path) ? FolderFiles::filesBelow(path, false) : QStringList();
    if (files.isEmpty()) {
        dropItem(n);
        return false;
    }
    return true;
}

void BinRecheckStage::refileChanged(Node *n, const std::function<void()> &write, bool relinkAfter)
{
    // Removal comes before write(), while the item's content still matches the digests it is filed
    // under.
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

void BinFolderRecheckStage::recheck(Node *n)
{
    NodeBinDir copy;
    QStringList files;
    if (readFolder(n, copy, files))
        recheckFolder(n, copy, files);
}
