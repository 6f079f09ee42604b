/*
 * Feeds the targets into a byte folder search and pairs the items that come out of it. The target
 * stage widens the collection's base folder before it puts the first target. The pair stage takes
 * finished items one at a time: it looks up the candidates sharing a digest, drops those gone from
 * the disk, re-files the item where needed and links it with what remains. Its linker remembers
 * the compared pairs for the whole run.
 */
#include "bin/BinSearchStages.h"

#include "pipeline/CommonFolder.h"
#include "bin/BinFolderFiles.h"
#include "bin/DataBinKeyed.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeBinDir.h"

#include <stdexcept>

// ---- target stage ----

void BinTargetStage::body()
{
    auto &m = master<SearchMaster>();
    if (m.pData) {
        QStringList paths = m.listTarget;
        const QString base = m.pData->dirBase();
        // The old base takes part so that the new one also covers the folders of earlier searches:
        // targets below /d/x with an old base of /d/y move the base up to /d.
        if (!base.isEmpty())
            paths.append(base);
        if (!paths.isEmpty())
            m.pData->setDirBase(commonLeadingFolder(paths));
    }
    for (const QString &target : std::as_const(m.listTarget)) {
        if (isStopped() || !put(target))
            return;
    }
}

// ---- pair stage ----

BinPairStage::BinPairStage(PipelineMaster &m, Channel<Node *> &in, bool firstKeyOnly)
    : SinkStage<Node *>(m, in), bFirstKeyOnly(firstKeyOnly)
{
}

BinPairStage::~BinPairStage() = default;

void BinPairStage::body()
{
    Data *data = master<SearchMaster>().pData;
    pColl = dynamic_cast<DataBinKeyed *>(data);
    if (!pColl)
        throw std::logic_error("byte folder search without its collection");
    // A new linker for each run starts with no pair marked as compared.
    linker = std::make_unique<BinPairLinker>(*data, masterBase());
    consumeInput();
}

void BinPairStage::handleEndMarker()
{
    // The end marker takes one unit of progress of its own, besides those of the items.
    masterBase().addProgVal();
}

void BinPairStage::handle(Node *&item)
{
    // Every item taken counts, also one the collection no longer holds.
    struct Count
    {
        // Counting in the destructor also covers an early return or an exception from pairItem(),
        // so the progress doesn't fall behind the items taken.
        PipelineMaster &m;
        ~Count() { m.addProgVal(); }
    } count{masterBase()};
    if (item && pColl->holdsNode(item, SetAll))
        pairItem(item);
}

void BinPairStage::dropVanished(QList<Node *> &candidates)
{
    // The index moves on only past a kept candidate: after removeAt(i) the next one already stands
    // at i.
    for (int i = 0; i < candidates.size();) {
        Node *c = candidates.at(i);
        Node copy;
        pColl->copyNode(c, &copy);
        if (BinFolderFiles::pathExists(copy.strPath)) {
            ++i;
            continue;
        }
        pColl->removeNode(c);
        emit masterBase().sig_deleteNode(c);
        // The view may still reach it through its rows or the queued signal.
        pColl->retireNode(c);
        candidates.removeAt(i);
    }
}

void BinPairStage::pairItem(Node *item)
{
    QList<Node *> candidates;
    const QByteArray key = pColl->candidateNodes(item, candidates);
    dropVanished(candidates);

    bool refile = true;
    QByteArray first;
    if (bFirstKeyOnly) {
        NodeBinDir copy;
        pColl->copyNode(item, &copy);
        first = copy.lMd5s.value(0); // an item without digests has the empty key
        // An item filed under digest A whose first file now has digest B is re-filed; while both
        // are A, its filings and pair texts stay as they are.
        refile = key != first;
    }
    if (refile) {
        // Re-filing recomputes the texts of the item's pairs in place; the
        // view learns of each changed one.
        QList<QPair<Edge *, QByteArray>> before;
        // The texts must be read before updateNodeKeys() overwrites them, or no change could be
        // told afterwards.
        for (Edge *e : pColl->edgesOfNodes({item}, SetAll))
            before.append({e, pColl->pairText(e)});
        QList<Node *> partners;
        pColl->updateNodeKeys(item, partners);
        for (const auto &[e, text] : std::as_const(before)) {
            // Re-filing may have removed the pair, so its membership is tested before its text is
            // read.
            if (pColl->containsEdge(e, SetAll) && pColl->pairText(e) != text)
                emit masterBase().sig_updateEdge(e);
        }
        if (!partners.isEmpty()) {
            for (Node *p : std::as_const(partners))
                emit masterBase().sig_updateEdgeView(item, p);
            // The candidates found before the re-filing may be out of date, so they are looked up
            // again.
            pColl->candidateNodes(item, candidates);
        }
    }
    // An unreadable first file is no key: such folders are not duplicates.
    if (bFirstKeyOnly && first.isEmpty())
        return;

    for (Node *c : std::as_const(candidates)) {
        if (isStopped())
            return;
        BinPairLinker::Result r = BinPairLinker::NoMatch;
        // Making a pair can throw std::bad_alloc, which has to be caught here; when guarded()
        // reports failure, the item's remaining candidates are left uncompared.
        if (!guarded([&] { r = linker->link(item, c); }, QStringLiteral("Failed new Edge()"),
                     QStringLiteral("Failed new Edge()"), KIVO_HERE))
            return;
        if (BinPairLinker::foundPair(r))
            markProduced();
    }
}
