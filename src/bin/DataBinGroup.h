#pragma once
// The collection of the byte group mode (BG): an item is a folder of images
// or a zip archive taken as one unit. A group is filed under the digests of
// the images its sampling type picks; once two groups are candidates every
// image of both is hashed (kept in the item) and they are compared in full.
#include "bin/DataBinKeyed.h"
#include "features/GrpSimType.h"

class NodeBinGroup;

class DataBinGroup : public DataBinKeyed
{
public:
    DataBinGroup();
    ~DataBinGroup() override;

    Node *newNode() override;
    // A folder (its image files, recursive, in name order) or a ".zip"
    // archive (its entries that are not folders); null for anything else and
    // for a group without a sampled image.
    Node *makeNode(const QString &path) override;
    // Compares both groups' completed digests (DataModeBase: completed
    // outside the lock, written back where they are there to read); with
    // GRP_SIM_TYPE BOUND2 and both written back, files each group also
    // under the digests around the other's ends. Empty when a group has no
    // digest; the caller decides what becomes of their pair. No lock:
    // callers hold mutexSub; nothing is read from disk.
    QByteArray compareKeys_unlock(Node *a, Node *b) override;
    // A pair not filed under exactly two items is also taken out of the
    // collection's books (retired, so a view that still holds it is safe).
    void nodesOfEdge(Edge *pair, QList<Node *> &out) override;
    // Keeps the group filed under the digests its sampling type picks and
    // no others; filings it has twice stay so. Caller holds mutexSub.
    void updateNodeIndex(Node *n) override;

    // The key operations of the group recheck.
    void insertKey(const QByteArray &digest, Node *item);
    bool hasKey(const QByteArray &digest, Node *item) const;
    void removeKey(const QByteArray &digest, Node *item);

    // deleteNode without a dust path for an undo (folder-to-zip and
    // zip-to-folder conversions). A group whose folder or archive is gone is
    // only dropped; one whose move failed stays.
    bool deleteNodeOnly(Node *item);

    // The type its groups are sampled and filed by (ItemReader::groupSampling),
    // asked by its search and recheck too.
    int groupSimType() const;

protected:
    // The groups sharing a digest with the item; cut to cap, the first cap
    // by path are kept: which groups a search compares must not depend on
    // where they lie in memory, or its pairs would change from run to run.
    QByteArray sharingNodes_unlock(Node *item, QList<Node *> &out, int cap) override;
    NodeNames *blankItem() const override;
    QList<QByteArray> filedKeys(const NodeNames &item) const override;
    void refreshKeys(NodeNames &copy) const override;
    bool itemExists(const NodeNames &copy) const override;
    QString freeItemPath(const NodeNames &copy, const QString &wanted, bool followDisk) const override;
    QList<QString> comparedNames(const NodeNames &copy) const override;
    DebugLayout debugLayout() const override;

    bool mayLackFingerprints() const override { return true; }
    // A zip group's digests are read from its archive.
    QString digestFile(const NodeNames &copy, const QString &name) const override;
    // Every image's digest (a zip group takes the names of its archive as
    // it is now).
    void completeCopy(Node &copy) const override;
    // Written back, and refiled under the digests it now holds.
    void storeCompletion_unlock(Node *item, const Node &completed) override;

private:
    // True when the stored group holds every image's digest; else false,
    // copy holding what a completion outside the lock made for it, if any.
    bool completeKeys_unlock(Node *stored, NodeBinGroup &copy);
    void fileBoundary_unlock(const NodeBinGroup &x, const NodeBinGroup &y, Node *storedY);
};
