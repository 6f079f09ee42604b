/*
 * Gives the byte folder item its copying, clearing and storage. The digest list stands beside the
 * inherited file names, and the methods here replace or clear it without comparing the two sizes,
 * so a shorter list is a normal state. Reading and writing pass through the two free functions at
 * the end, which leave the field order to NodeRecord.
 */
#include "core/NodeBinDir.h"

#include "core/NodeBinGroup.h"
#include "app/AuxMemory.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeBinDir::NodeBinDir(int id, const QString &path, const QList<QString> &names,
                       const QList<QByteArray> &md5s, quint8 level)
    : NodeNames(id, path, names, level), lMd5s(md5s)
{
}

void NodeBinDir::clear()
{
    clearBaseAndNames();
    lMd5s.clear();
}

void NodeBinDir::assignFrom(const Node *p)
{
    if (!p)
        return;
    // The classes are compared exactly, so an item of a class derived from either one matches
    // neither branch and changes nothing.
    if (typeid(*p) == typeid(NodeBinDir)) {
        *this = *static_cast<const NodeBinDir *>(p);
    } else if (typeid(*p) == typeid(NodeBinGroup)) {
        const auto *g = static_cast<const NodeBinGroup *>(p);
        copyBaseFrom(*g);
        if (g->bIsDir) {
            lFileNames = g->lFileNames;
            lMd5s = g->lMd5s;
        } else {
            lFileNames.clear();
            lMd5s.clear();
        }
    }
}

void NodeBinDir::clearFeature()
{
    lMd5s.clear();
}

void NodeBinDir::copyFeatureFrom(const Node *p)
{
    // Path and names are not copied; the caller sets them itself, as mergeFromDir does.
    if (!p || typeid(*p) != typeid(NodeBinDir))
        return;
    lMd5s = static_cast<const NodeBinDir *>(p)->lMd5s;
    bChanged = true;
}

void NodeBinDir::read(QDataStream &in)
{
    readNodeBinDir(in, *this);
}

void NodeBinDir::write(QDataStream &out) const
{
    writeNodeBinDir(out, *this);
}

bool NodeBinDir::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeBinDir::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeBinDir::memorySize() const
{
    return int(memSizeString(strPath) + memSizeStringList(lFileNames)
               + memSizeByteArrayList(lMd5s) + 70);
}

QDataStream &writeNodeBinDir(QDataStream &out, const NodeBinDir &n)
{
    NodeRecord::writeDir(out, n, n.lFileNames, n.lMd5s);
    return out;
}

QDataStream &readNodeBinDir(QDataStream &in, NodeBinDir &n)
{
    NodeRecord::readDir(in, n, n.lFileNames, n.lMd5s);
    return in;
}
