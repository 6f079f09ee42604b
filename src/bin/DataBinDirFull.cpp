#include "bin/DataBinDirFull.h"

#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataMode.h"
#include "core/NodeBinDir.h"

#include <QDir>

#include <algorithm>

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
    QStringList files = fileListFiltered(folder, true);
    std::sort(files.begin(), files.end());
    if (files.isEmpty())
        return nullptr;
    const QDir dir(folder);
    QList<QString> names;
    QList<QByteArray> md5s;
    for (const QString &f : std::as_const(files)) {
        names.append(dir.relativeFilePath(f));
        md5s.append(AuxFile::md5(f));
    }
    auto *item = new NodeBinDir(newNodeId(), folder, names, md5s, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

QByteArray DataBinDirFull::compareKeys_unlock(Node *a, Node *b)
{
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
