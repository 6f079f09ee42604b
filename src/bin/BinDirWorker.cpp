/*
 * Turns each folder from the walk into an item with its file names and digests and passes it to
 * the next stage. A path the collection does not hold becomes a new item; a known one is re-read
 * only when the search updates known items, and goes on only when its names or compared digests
 * changed. An error or a stop while hashing makes the step return false, with nothing stored or
 * passed on for that folder.
 */
#include "bin/BinDirWorker.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/BinFolderFiles.h"
#include "bin/BinFreshPairs.h"
#include "bin/DataBinKeyed.h"
#include "pipeline/SearchMaster.h"
#include "core/NodeBinDir.h"

#include <memory>
#include <stdexcept>

// Either cast gives null for another type of collection or master; handle() checks both before
// use.
BinDirWorker::BinDirWorker(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out, bool firstOnly)
    : TransformStage<DirInfo, Node *>(m, in, out), bFirstOnly(firstOnly),
      pColl(dynamic_cast<DataBinKeyed *>(static_cast<SearchMaster &>(m).pData)),
      pRun(dynamic_cast<BinFreshRun *>(&m)), nLevelDef(IniMng::getInt(NODE_LEVEL_DEF))
{
}

bool BinDirWorker::digests(const QStringList &files, QList<QByteArray> &out) const
{
    bool complete = true;
    if (!bFirstOnly) {
        complete = BinFolderFiles::md5List(files, &out, [this] { return isStopped(); });
    } else {
        out.clear();
        if (!files.isEmpty())
            out.append(AuxFile::md5(files.first()));
    }
    if (complete)
        master<SearchMaster>().noteUnreadable(files, out);
    return complete;
}

void BinDirWorker::handle(DirInfo &work)
{
    if (work.strPath.isEmpty())
        return;
    if (!pColl || !pRun)
        throw std::logic_error("byte folder search without its collection");
    // The pair stage files and pairs the items in the walk's order.
    WorkHandOver handOver(pRun->walkOrder(), work.nSeq, [this](Node *n) { return put(n); });
    // Points at a local, so the pointer is good only until handle() returns; both branches below
    // use it.
    pHandOver = &handOver;
    const bool ok = pColl->containsPath(work.strPath) ? updateKnown(work) : addNew(work);
    if (ok)
        masterBase().checkMemoryStop();
}

bool BinDirWorker::updateKnown(const DirInfo &work)
{
    auto &m = master<SearchMaster>();
    Node *stored = m.bUpdateKnown ? pColl->nodeByPath(work.strPath) : nullptr;
    if (!stored) { // not to be re-read, or removed meanwhile
        m.addProgVal();
        return true;
    }
    NodeBinDir copy;
    // Works on a copy: the stored item changes only in updateNode below, once the digests are
    // complete.
    pColl->copyNode(stored, &copy);
    QList<QString> names;
    QList<QByteArray> md5s;
    bool complete = false;
    if (!guardedRehash(
            [&] {
                names = BinFolderFiles::relativeNames(work.strPath, work.listFile);
                complete = digests(work.listFile, md5s);
            }, origin()))
        return false;
    if (!complete)
        return false; // stopped: the stored item stays as it was
    m.noteReRead();
    // For a folder without files value(0) gives a default digest, so two empty lists compare equal
    // in plain check.
    const bool same = copy.lFileNames == names &&
                      (bFirstOnly ? copy.lMd5s.value(0) == md5s.value(0) : copy.lMd5s == md5s);
    if (same) {
        m.addProgVal();
        return true;
    }
    copy.lFileNames = names;
    // In plain check this is one digest at most, so a changed folder loses any others it held.
    copy.lMd5s = md5s;
    pColl->updateNode(stored, &copy);
    pHandOver->handing(stored);
    put(stored);
    return true;
}

bool BinDirWorker::addNew(const DirInfo &work)
{
    std::unique_ptr<NodeBinDir> item;
    if (!guarded(
            [&] {
                QList<QByteArray> md5s;
                if (!digests(work.listFile, md5s))
                    return; // stopped: no half-hashed item
                // The id is drawn only after the digests are complete, so a stopped folder uses
                // none.
                item = std::make_unique<NodeBinDir>(pColl->newNodeId(), work.strPath,
                                                    BinFolderFiles::relativeNames(work.strPath, work.listFile),
                                                    md5s, quint8(nLevelDef));
            },
            QStringLiteral("Failed etc, new NodeBinDir()"), QStringLiteral("Failed new, new NodeBinDir()"),
            origin()))
        return false;
    if (!item)
        return false;
    // The pair stage files it (a folder reached twice: its first copy).
    Node *fresh = pRun->freshItems().adopt(std::move(item));
    pHandOver->handing(fresh);
    put(fresh);
    return true;
}
