/*
 * Gives the byte file item its copying, clearing and storage around a single digest. The virtual
 * read and write hand over to the free functions at the end, so the record's layout is fixed by
 * NodeRecord alone.
 */
#include "core/NodeBinFile.h"

#include "app/AuxMemory.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeBinFile::NodeBinFile(int id, const QString &path, const QByteArray &md5, quint8 level)
    : Node(id, path, level), baMd5(md5)
{
}

void NodeBinFile::clear()
{
    strPath = QString();
    cLevel = 0;
    bChanged = false;
    baMd5.clear();
}

void NodeBinFile::assignFrom(const Node *p)
{
    // An item of another class is ignored without any sign to the caller, base fields included.
    if (!p || typeid(*p) != typeid(NodeBinFile))
        return;
    *this = *static_cast<const NodeBinFile *>(p);
}

void NodeBinFile::clearFeature()
{
    baMd5.clear();
}

void NodeBinFile::copyFeatureFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeBinFile))
        return;
    baMd5 = static_cast<const NodeBinFile *>(p)->baMd5;
    // Set even when the copied digest equals the old one, so the flag means "assigned", not
    // "differs".
    bChanged = true;
}

QString NodeBinFile::filePath() const
{
    return strPath;
}

void NodeBinFile::read(QDataStream &in)
{
    readNodeBinFile(in, *this);
}

void NodeBinFile::write(QDataStream &out) const
{
    writeNodeBinFile(out, *this);
}

bool NodeBinFile::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeBinFile::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeBinFile::memorySize() const
{
    return int(memSizeString(strPath) + memSizeByteArray(baMd5) + 70);
}

QDataStream &writeNodeBinFile(QDataStream &out, const NodeBinFile &n)
{
    NodeRecord::writeFile(out, n, n.baMd5);
    return out;
}

QDataStream &readNodeBinFile(QDataStream &in, NodeBinFile &n)
{
    NodeRecord::readFile(in, n, n.baMd5);
    return in;
}
