/*
 * Rereads items from disk and brings the collection in line with what is found. The master owns
 * the content object and the repair choice; its stage fetches both for each item, compares a fresh
 * read with a copy of the item, and then leaves, drops or updates it.
 */
#include "pipeline/ContentRecheck.h"

#include "core/DataModeBase.h"
#include "core/Node.h"
#include "pipeline/PairCollection.h"

#include <stdexcept>

ContentRecheckMaster::ContentRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex,
                                           std::unique_ptr<ItemContent> content, bool repair, QObject *parent)
    : RecheckMaster(data, nodes, startIndex, parent), pContent(std::move(content)), bRepair(repair)
{
    // The items keep the paths they were filed under.
    bCleanPath = false;
}

ContentRecheckMaster::~ContentRecheckMaster()
{
    stopAndWait();
}

void ContentRecheckMaster::runPipeline()
{
    runContentRecheck<ContentRecheckStage>();
}

void ContentRecheckStage::body()
{
    auto &m = master<ContentRecheckMaster>();
    // Checked once before the base body runs, so that recheck() can use the mode and the content
    // without testing them.
    pMode = dynamic_cast<DataModeBase *>(m.pData);
    if (!pMode || !m.content())
        throw std::logic_error("recheck without its collection");
    RecheckStage::body();
}

void ContentRecheckStage::recheck(Node *n)
{
    const auto &m = master<ContentRecheckMaster>();
    const ItemContent &content = *m.content();
    std::unique_ptr<Node> copy(content.blank());
    coll().copyItem(n, copy.get());
    const QString path = copy->strPath;
    const QStringList files = content.filesNow(path);
    if (files.isEmpty()) {
        dropItem(n);
        return;
    }
    // This comes after the test for files, so an item with nothing left to read is dropped even
    // when no repair was asked for.
    if (content.rereadsOnRepairOnly() && !m.repairs())
        return;
    std::unique_ptr<Node> fresh;
    auto read = [&](bool complete) {
        const QString failed = QStringLiteral("Failed %1").arg(content.featureCall());
        return guarded([&] { fresh = content.read(path, files, complete); }, failed, failed, KIVO_HERE);
    };
    // No fingerprint to go by: the item stays as it is.
    if (!read(false) || !fresh || content.sameContent(*copy, *fresh))
        return;
    // Only an item that already differs pays for the complete read. If that read fails, the item
    // is unchanged, as nothing has been written yet.
    if (content.readsShort() && (!read(true) || !fresh))
        return;
    if (content.changesInPlace()) {
        content.writeContent(*pMode, n, *fresh);
        QList<Node *> partners;
        coll().refileItem(n, partners);
        for (Node *p : std::as_const(partners))
            emit masterBase().sig_updateEdgeView(n, p);
        // New candidates are looked for only when the stored pairs were all compared without
        // failure.
        if (recheckPairs(n))
            relink(n);
        return;
    }
    // The view drops the item's rows; it comes back with its new pairs.
    pMode->removeNode(n);
    emit masterBase().sig_deleteNode(n);
    content.writeContent(*pMode, n, *fresh);
    if (!pMode->addNode(n, SetS)) {
        pMode->retireNode(n); // another item took its path meanwhile
        return;
    }
    relink(n);
}

// Stops at the first pair that fails, so the pairs after it are not compared.
bool ContentRecheckStage::recheckPairs(Node *n)
{
    for (Node *p : pMode->neighbourNodes(n, SetAll)) {
        if (!recheckStoredPair(n, p))
            return false;
    }
    return true;
}
