/*
 * Keeps bIsDir in step with the source of the group's content: the constructor tests the path,
 * assigning a folder item sets it to true, and reading takes it from the record without testing
 * the path again.
 */
#include "core/NodeOpenCVGroup.h"

#include "app/AuxPath.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeOpenCVGroup::NodeOpenCVGroup(int id, const QString &path, const QList<QString> &names,
                                 const QList<FeatureOpenCV> &features, quint8 level)
    : NodeOpenCVList(id, path, names, features, level), bIsDir(isDir(path))
{
}

void NodeOpenCVGroup::assignFrom(const Node *p)
{
    if (!p)
        return;
    if (typeid(*p) == typeid(NodeOpenCVGroup)) {
        *this = *static_cast<const NodeOpenCVGroup *>(p);
    } else if (typeid(*p) == typeid(NodeOpenCVDir)) {
        takeListFrom(*static_cast<const NodeOpenCVDir *>(p));
        // takeListFrom leaves bIsDir alone, so a former archive group would keep false without
        // this line.
        bIsDir = true;
    }
}

void NodeOpenCVGroup::copyFeatureFrom(const Node *p)
{
    // A folder item is refused here, although assignFrom accepts one.
    if (!p || typeid(*p) != typeid(NodeOpenCVGroup))
        return;
    lFeatures = static_cast<const NodeOpenCVGroup *>(p)->lFeatures;
    bChanged = true;
}

void NodeOpenCVGroup::read(QDataStream &in)
{
    readNodeOpenCVGroup(in, *this);
}

void NodeOpenCVGroup::write(QDataStream &out) const
{
    writeNodeOpenCVGroup(out, *this);
}

QDataStream &readNodeOpenCVGroup(QDataStream &in, NodeOpenCVGroup &n)
{
    NodeRecord::readDir(in, n, n.lFileNames, n.lFeatures);
    // The flag follows the level; leaving it unread would shift the start of the next record in a
    // node list.
    bool isDir = false;
    in >> isDir;
    n.bIsDir = isDir;
    return in;
}

QDataStream &writeNodeOpenCVGroup(QDataStream &out, const NodeOpenCVGroup &n)
{
    NodeRecord::writeDir(out, n, n.lFileNames, n.lFeatures);
    out << n.bIsDir;
    return out;
}
