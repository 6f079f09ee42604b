#pragma once
// The collection of the byte folder mode with full check (BDF): each item is
// a folder with every image file hashed; two folders pair when they share a
// digest.
#include "bin/DataBinKeyed.h"

class DataBinDirFull : public DataBinKeyed
{
public:
    DataBinDirFull();
    ~DataBinDirFull() override;

    // An empty NodeBinDir with a new id and the default level, not filed.
    Node *newNode() override;
    // The folder's image files (recursive, by full path) with their digests,
    // added to the own set. Null when the folder holds no image file. An item
    // whose path is held already comes back unfiled (the caller's).
    Node *makeNode(const QString &folder) override;
    // No lock: callers hold mutexSub.
    QByteArray compareKeys_unlock(Node *a, Node *b) override;

protected:
    NodeNames *blankItem() const override;
    DebugLayout debugLayout() const override;
};
