#include "core/NodeOpenCVFile.h"

#include "app/AuxMemory.h"
#include "core/NodeRecord.h"

#include <typeinfo>

NodeOpenCVFile::NodeOpenCVFile(int id, const QString &path, const FeatureOpenCV &feature,
                               quint8 level)
    : Node(id, path, level), featOpenCV(feature)
{
}

void NodeOpenCVFile::clear()
{
    strPath = QString();
    cLevel = 0;
    bChanged = false;
    featOpenCV.clear();
}

void NodeOpenCVFile::assignFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeOpenCVFile))
        return;
    *this = *static_cast<const NodeOpenCVFile *>(p);
}

void NodeOpenCVFile::clearFeature()
{
    featOpenCV.clear();
}

void NodeOpenCVFile::copyFeatureFrom(const Node *p)
{
    if (!p || typeid(*p) != typeid(NodeOpenCVFile))
        return;
    featOpenCV = static_cast<const NodeOpenCVFile *>(p)->featOpenCV;
    bChanged = true;
}

QString NodeOpenCVFile::filePath() const
{
    return strPath;
}

void NodeOpenCVFile::read(QDataStream &in)
{
    readNodeOpenCVFileLegacy(in, *this);
}

void NodeOpenCVFile::write(QDataStream &out) const
{
    NodeRecord::writeFile(out, *this, featOpenCV);
}

bool NodeOpenCVFile::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeOpenCVFile::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeOpenCVFile::memorySize() const
{
    return int(memSizeString(strPath) + featOpenCV.memSize() + 70);
}

void NodeOpenCVFile::sampleFeatures(int, QList<FeatureOpenCV *> &out)
{
    out.clear();
    if (!featOpenCV.isEmpty())
        out.append(&featOpenCV);
}

QDataStream &readNodeOpenCVFileLegacy(QDataStream &in, NodeOpenCVFile &n)
{
    NodeRecord::readFile(in, n, n.featOpenCV);
    return in;
}
