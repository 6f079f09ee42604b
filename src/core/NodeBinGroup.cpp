/*
 * Gives the byte group item its copying, clearing and storage. A group and a byte folder item can
 * be assigned to each other, and bIsDir tells whether the path is to be read as a folder or as an
 * archive. The record is written field by field here, so the write and read functions must be
 * changed together.
 */
#include "core/NodeBinGroup.h"

#include "core/NodeBinDir.h"
#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeBinGroup::NodeBinGroup(int id, const QString &path, const QList<QString> &names,
                           const QList<QByteArray> &md5s, quint8 level)
    : NodeNames(id, path, names, level), lMd5s(md5s), bIsDir(isDir(path))
{
}

void NodeBinGroup::clear()
{
    clearBaseAndNames();
    lMd5s.clear();
}

void NodeBinGroup::assignFrom(const Node *p)
{
    if (!p)
        return;
    if (typeid(*p) == typeid(NodeBinGroup)) {
        *this = *static_cast<const NodeBinGroup *>(p);
    } else if (typeid(*p) == typeid(NodeBinDir)) {
        const auto *d = static_cast<const NodeBinDir *>(p);
        copyBaseFrom(*d);
        lFileNames = d->lFileNames;
        lMd5s = d->lMd5s;
        // The target may have been a zip group before, and the folder test of the constructor is
        // not repeated on assignment, so the flag has to be set here.
        bIsDir = true;
    }
}

void NodeBinGroup::clearFeature()
{
    lMd5s.clear();
}

void NodeBinGroup::copyFeatureFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeBinGroup))
        return;
    lMd5s = static_cast<const NodeBinGroup *>(p)->lMd5s;
    bChanged = true;
}

void NodeBinGroup::read(QDataStream &in)
{
    readNodeBinGroup(in, *this);
}

void NodeBinGroup::write(QDataStream &out) const
{
    writeNodeBinGroup(out, *this);
}

bool NodeBinGroup::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeBinGroup::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeBinGroup::memorySize() const
{
    return int(memSizeString(strPath) + memSizeStringList(lFileNames)
               + memSizeByteArrayList(lMd5s) + 70);
}

QDataStream &writeNodeBinGroup(QDataStream &out, const NodeBinGroup &n)
{
    NodeRecord::writeHead(out, n);
    NodeRecord::writeLevel(out, n);
    NodeRecord::writeList(out, n.lFileNames);
    NodeRecord::writeList(out, n.lMd5s);
    out << n.bIsDir;
    return out;
}

QDataStream &readNodeBinGroup(QDataStream &in, NodeBinGroup &n)
{
    NodeRecord::readHead(in, n);
    NodeRecord::readLevel(in, n);
    NodeRecord::readList(in, n.lFileNames);
    NodeRecord::readList(in, n.lMd5s);
    bool isDir = false;
    in >> isDir;
    // The flag comes from the stream, not from a new folder test, so a stored folder group stays
    // one while its folder is not on disk.
    n.bIsDir = isDir;
    return in;
}
