/*
 * Gives the colour folder item its copying, clearing and storage, with histograms beside the
 * inherited file names. The current record goes through NodeRecord's folder functions. Older files
 * need readLegacy instead, which the caller must choose, since nothing here detects the format.
 */
#include "core/NodeColorDir.h"

#include "app/AuxMemory.h"
#include "core/ColorLegacy.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeColorDir::NodeColorDir(int id, const QString &path, const QList<QString> &names,
                           const QList<FeatureColor> &features, quint8 level)
    : NodeNames(id, path, names, level), lFeatures(features)
{
}

void NodeColorDir::clear()
{
    clearBaseAndNames();
    lFeatures.clear();
}

void NodeColorDir::assignFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeColorDir))
        return;
    *this = *static_cast<const NodeColorDir *>(p);
}

void NodeColorDir::clearFeature()
{
    lFeatures.clear();
}

void NodeColorDir::copyFeatureFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeColorDir))
        return;
    lFeatures = static_cast<const NodeColorDir *>(p)->lFeatures;
    bChanged = true;
}

void NodeColorDir::read(QDataStream &in)
{
    readNodeColorDir(in, *this);
}

void NodeColorDir::write(QDataStream &out) const
{
    writeNodeColorDir(out, *this);
}

bool NodeColorDir::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeColorDir::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeColorDir::memorySize() const
{
    // Summed in 64 bits and narrowed once at the end, so the sum itself cannot overflow an int on
    // the way.
    qint64 size = memSizeString(strPath) + memSizeStringList(lFileNames) + 70;
    for (const FeatureColor &f : lFeatures)
        size += f.memSize() + 8;
    return int(size);
}

void NodeColorDir::readLegacy(QDataStream &in)
{
    // The fields must be read in this order, head, names, histograms, level, because the stream
    // has no marks between them.
    NodeRecord::readHead(in, *this);
    NodeRecord::readList(in, lFileNames);
    lFeatures.clear();
    // Fetched once before the loop, so all histograms of the item are converted with the same
    // stride.
    const int stride = ColorLegacy::currentStride();
    AuxStream::readList<FeatureColor>(in, lFeatures, [stride](QDataStream &s, FeatureColor &f) {
        f = ColorLegacy::readCells(s, stride);
    });
    NodeRecord::readLevel(in, *this);
}

QDataStream &writeNodeColorDir(QDataStream &out, const NodeColorDir &n)
{
    NodeRecord::writeDir(out, n, n.lFileNames, n.lFeatures);
    return out;
}

QDataStream &readNodeColorDir(QDataStream &in, NodeColorDir &n)
{
    NodeRecord::readDir(in, n, n.lFileNames, n.lFeatures);
    return in;
}
