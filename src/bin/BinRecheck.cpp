#include "bin/BinRecheck.h"

#include "app/AuxPath.h"
#include "bin/BinFolderFiles.h"
#include "bin/DataBinKeyed.h"
#include "core/Data.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"

#include <stdexcept>

namespace {

// An empty item of n's class, to copy n into.
std::unique_ptr<Node> blankLike(const Node *n)
{
    if (dynamic_cast<const NodeBinGroup *>(n))
        return std::make_unique<NodeBinGroup>();
    if (dynamic_cast<const NodeBinDir *>(n))
        return std::make_unique<NodeBinDir>();
    if (dynamic_cast<const NodeBinFile *>(n))
        return std::make_unique<NodeBinFile>();
    return std::make_unique<Node>();
}

} // namespace

// ---- feed ----

BinRecheckFeed::BinRecheckFeed(PipelineMaster &m, Channel<Node *> &out, bool cleanPath)
    : SourceStage<Node *>(m, out), bCleanPath(cleanPath)
{
}

void BinRecheckFeed::body()
{
    RecheckMaster &m = master<RecheckMaster>();
    const int start = qMax(0, m.nStartIndex);
    QList<Node *> items;
    if (m.listNode.isEmpty()) {
        // A snapshot: stage 2 re-adds changed items at the end of the own
        // set, which would shift the indexes still to visit.
        const int count = m.pData->nodeCount(SetAll);
        for (int i = 0; i < count; ++i)
            items.append(m.pData->nodeAt(i, SetAll));
        m.setProgVal(start);
        m.setProgRange(count);
        const int first = count - 1 - start;
        QList<Node *> visit;
        for (int i = first; i >= 0; --i)
            visit.append(items.at(i));
        items = visit;
    } else {
        m.setProgVal(start);
        m.setProgRange(int(m.listNode.size()));
        items = m.listNode.mid(qMin(start, int(m.listNode.size())));
    }
    for (Node *n : std::as_const(items)) {
        if (isStopped() || !feed(n))
            return;
    }
}

bool BinRecheckFeed::feed(Node *n)
{
    RecheckMaster &m = master<RecheckMaster>();
    Data &d = *m.pData;
    if (!n) {
        m.addProgVal();
        return true;
    }
    if (!d.containsNode(n, SetAll)) {
        // Not the collection's any more: only its rows are to go.
        emit m.sig_deleteNode(n);
        m.addProgVal();
        return true;
    }
    if (bCleanPath)
        cleanItemPath(n);
    Node copy;
    d.copyNode(n, &copy);
    if (!BinFolderFiles::pathExists(copy.strPath)) {
        d.removeNode(n);
        emit m.sig_deleteNode(n);
        d.retireNode(n);
        m.addProgVal();
        return true;
    }
    return put(n);
}

void BinRecheckFeed::cleanItemPath(Node *n)
{
    auto *coll = dynamic_cast<DataBinKeyed *>(master<RecheckMaster>().pData);
    if (!coll)
        return;
    std::unique_ptr<Node> copy = blankLike(n);
    coll->copyNode(n, copy.get());
    const QString clean = absoluteCleanPath(copy->strPath);
    if (copy->strPath.isEmpty() || clean == copy->strPath)
        return;
    copy->strPath = clean;
    coll->updateNode(n, copy.get());
    // Files the new path (and the digests) so the item is found by it.
    QList<Node *> partners;
    coll->updateNodeKeys(n, partners);
}

// ---- item stage ----

BinRecheckStage::BinRecheckStage(PipelineMaster &m, Channel<Node *> &in) : SinkStage<Node *>(m, in) {}

BinRecheckStage::~BinRecheckStage() = default;

void BinRecheckStage::body()
{
    Data *data = recheckMaster().pData;
    pColl = dynamic_cast<DataBinKeyed *>(data);
    if (!pColl)
        throw std::logic_error("byte recheck without its collection");
    linker = std::make_unique<BinPairLinker>(*data, masterBase());
    consumeInput();
}

void BinRecheckStage::handle(Node *&item)
{
    struct Count
    {
        PipelineMaster &m;
        ~Count() { m.addProgVal(); }
    } count{masterBase()};
    if (item && pColl->holdsNode(item, SetAll))
        recheck(item);
}

bool BinRecheckStage::folderFilesOrDrop(Node *n, const QString &path, QStringList &files)
{
    files = BinFolderFiles::pathExists(path) ? BinFolderFiles::filesBelow(path, false) : QStringList();
    if (files.isEmpty()) {
        dropItem(n);
        return false;
    }
    return true;
}

void BinRecheckStage::dropItem(Node *n)
{
    pColl->removeNode(n);
    emit masterBase().sig_deleteNode(n);
    pColl->retireNode(n);
}

bool BinRecheckStage::relink(Node *n)
{
    QList<Node *> candidates;
    pColl->candidateNodes(n, candidates);
    for (Node *c : std::as_const(candidates)) {
        if (!pColl->holdsNode(c, SetAll))
            continue;
        if (!guarded([&] { linker->link(n, c); }, QStringLiteral("Failed new Edge()"),
                     QStringLiteral("Failed new Edge()"), KIVO_HERE))
            return false;
    }
    return true;
}
