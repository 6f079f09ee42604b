#include "core/NodeColorFile.h"

#include "app/AuxMemory.h"
#include "core/ColorLegacy.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeColorFile::NodeColorFile(int id, const QString &path, const FeatureColor &feature,
                             quint8 level)
    : Node(id, path, level), featColor(feature)
{
}

void NodeColorFile::clear()
{
    strPath = QString();
    cLevel = 0;
    bChanged = false;
    featColor.clear();
}

void NodeColorFile::assignFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeColorFile))
        return;
    *this = *static_cast<const NodeColorFile *>(p);
}

void NodeColorFile::clearFeature()
{
    featColor.clear();
}

void NodeColorFile::copyFeatureFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeColorFile))
        return;
    featColor = static_cast<const NodeColorFile *>(p)->featColor;
    bChanged = true;
}

QString NodeColorFile::filePath() const
{
    return strPath;
}

void NodeColorFile::read(QDataStream &in)
{
    NodeRecord::readFile(in, *this, featColor);
}

void NodeColorFile::write(QDataStream &out) const
{
    NodeRecord::writeFile(out, *this, featColor);
}

bool NodeColorFile::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeColorFile::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeColorFile::memorySize() const
{
    return int(memSizeString(strPath) + featColor.memSize() + 70);
}

void NodeColorFile::readLegacy(QDataStream &in)
{
    NodeRecord::readHead(in, *this);
    featColor = ColorLegacy::readCells(in, ColorLegacy::currentStride());
    NodeRecord::readLevel(in, *this);
}
