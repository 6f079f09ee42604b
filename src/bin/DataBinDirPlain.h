#pragma once
// The collection of the byte folder mode with plain check (BDP): a folder is
// fingerprinted and filed by its first image file only; two folders become
// candidates when their first files are equal, and only then are the other
// files of both hashed (once; the item keeps them) and compared in full.
#include "bin/DataBinKeyed.h"

class DataBinDirPlain : public DataBinKeyed
{
public:
    DataBinDirPlain();
    ~DataBinDirPlain() override;

    Node *newNode() override;
    // Every image file of the folder, the digest of the first one only.
    Node *makeNode(const QString &folder) override;
    // Empty unless the first digests agree; then the folder comparison of
    // both items' completed digests (DataModeBase: completed outside the
    // lock and written back). No lock: callers hold mutexSub; nothing is
    // read from disk.
    QByteArray compareKeys_unlock(Node *a, Node *b) override;
    // Re-files the item under its first digest; a pair survives while the
    // two first digests are equal.
    void updateNodeKeys(Node *item, QList<Node *> &out) override;

protected:
    // The items filed under the item's key, newest filing first; returns
    // that key (empty for an item outside the own set or not filed).
    QByteArray sharingNodes_unlock(Node *item, QList<Node *> &out, int cap) override;
    NodeNames *blankItem() const override;
    QList<QByteArray> filedKeys(const NodeNames &item) const override;
    QList<QByteArray> loadedKeys(const NodeNames &item) const override;
    void refreshKeys(NodeNames &copy) const override;
    // Every listed file must be there: an edit may make any of them the
    // first, whose digest the item then reads and holds.
    bool filesThereForEdit(const NodeNames &copy) const override;
    void relinkNode(Node *item) override;
    QString fileDustPath(const NodeNames &copy, const QString &name) const override;
    DebugLayout debugLayout() const override;

    bool mayLackFingerprints() const override { return true; }
    // Its first digest is its first file's.
    qsizetype digestsPairedWhileLacking(const NodeNames &) const override { return 1; }
    // Every file's digest, the first included.
    void completeCopy(Node &copy) const override;
    // Written back; the first file may have changed since the item was
    // filed.
    void storeCompletion_unlock(Node *item, const Node &completed) override;

private:
    // The copy's digests as a completion outside the lock made them.
    void completeKeys_unlock(Node *stored, NodeNames &copy);
};
