/*
 * Supplies what folder items need when every image file is hashed as the item is made: the two
 * ways to create an item, the comparison of two folders, and the blank item and debug layout the
 * base class asks for. Filing and pair upkeep are left to DataBinKeyed.
 */
#include "bin/DataBinDirFull.h"

#include "app/IniMng.h"
#include "bin/BinFolderFiles.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataMode.h"
#include "core/NodeBinDir.h"

DataBinDirFull::DataBinDirFull()
{
    registerDataMode(typeid(DataBinDirFull), 3);
    registerBinOlderDataReaders();
}

DataBinDirFull::~DataBinDirFull() = default;

Node *DataBinDirFull::newNode()
{
    return new NodeBinDir(newNodeId(), QString(), {}, {}, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
}

Node *DataBinDirFull::makeNode(const QString &folder)
{
    const QStringList files = BinFolderFiles::imagesByPath(folder);
    if (files.isEmpty())
        return nullptr;
    // Names and digests both derive from the one list files, so they describe the same listing of
    // the folder.
    auto *item = new NodeBinDir(newNodeId(), folder, BinFolderFiles::relativeNames(folder, files),
                                BinFolderFiles::md5List(files), quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

QByteArray DataBinDirFull::compareKeys_unlock(Node *a, Node *b)
{
    // Both copies are owned here and freed on return; the stored items are not changed.
    const std::unique_ptr<NodeNames> copyA = readItem(a);
    const std::unique_ptr<NodeNames> copyB = readItem(b);
    return compareCopies(*copyA, *copyB);
}

NodeNames *DataBinDirFull::blankItem() const
{
    return new NodeBinDir;
}

DataBinKeyed::DebugLayout DataBinDirFull::debugLayout() const
{
    return {"DataBinDirFull::printDebug()", true, false};
}
