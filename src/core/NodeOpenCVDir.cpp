/*
 * Copies folder items by exact class and leaves the record layout to NodeRecord. Both copy
 * functions compare typeid before the static_cast, so an item of an unsupported class leaves the
 * target unchanged.
 */
#include "core/NodeOpenCVDir.h"

#include "core/NodeOpenCVGroup.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeOpenCVDir::NodeOpenCVDir(int id, const QString &path, const QList<QString> &names,
                             const QList<FeatureOpenCV> &features, quint8 level)
    : NodeOpenCVList(id, path, names, features, level)
{
}

void NodeOpenCVDir::assignFrom(const Node *p)
{
    if (!p)
        return;
    if (typeid(*p) == typeid(NodeOpenCVDir)) {
        *this = *static_cast<const NodeOpenCVDir *>(p);
    } else if (typeid(*p) == typeid(NodeOpenCVGroup)) {
        const auto *g = static_cast<const NodeOpenCVGroup *>(p);
        // This also brings over an archive's entry names and histograms, so the clearing below has
        // to come after it.
        takeListFrom(*g);
        if (!g->bIsDir) {
            lFileNames.clear();
            lFeatures.clear();
        }
    }
}

void NodeOpenCVDir::copyFeatureFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeOpenCVDir))
        return;
    // The names stay, so the two counts may differ until completeOpenCVDirFeatures evens them out.
    lFeatures = static_cast<const NodeOpenCVDir *>(p)->lFeatures;
    bChanged = true;
}

void NodeOpenCVDir::read(QDataStream &in)
{
    readNodeOpenCVDir(in, *this);
}

void NodeOpenCVDir::write(QDataStream &out) const
{
    writeNodeOpenCVDir(out, *this);
}

QDataStream &readNodeOpenCVDir(QDataStream &in, NodeOpenCVDir &n)
{
    // The stream status is not tested here; loadNodeList does it after each item.
    NodeRecord::readDir(in, n, n.lFileNames, n.lFeatures);
    return in;
}

QDataStream &writeNodeOpenCVDir(QDataStream &out, const NodeOpenCVDir &n)
{
    NodeRecord::writeDir(out, n, n.lFileNames, n.lFeatures);
    return out;
}
