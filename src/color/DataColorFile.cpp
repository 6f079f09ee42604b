#include "color/DataColorFile.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/SimText.h"
#include "core/DataMode.h"
#include "core/NodeColorFile.h"
#include "features/ImgFeatureColor.h"

#include <QFile>
#include <QMutexLocker>

DataColorFile::DataColorFile()
{
    registerDataMode(typeid(DataColorFile), 4);
}

DataColorFile::~DataColorFile() = default;

Node *DataColorFile::blankItem() const
{
    return new NodeColorFile();
}

Node *DataColorFile::makeNode(const QString &path)
{
    if (!QFile::exists(path))
        return nullptr;
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    auto *item = new NodeColorFile(newNodeId(), path, f, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

QByteArray DataColorFile::compareFiles(Node *a, Node *b, float *s)
{
    QMutexLocker sub(&mutexSub);
    if (!bothOwn(a, b))
        return QByteArray();
    return compareFiles_unlock(a, b, s);
}

QByteArray DataColorFile::compareFiles_unlock(Node *a, Node *b, float *s)
{
    QByteArray text;
    const ColorScore score = decide_unlock(a, b, &text);
    if (s)
        *s = score.s1;
    return text;
}

ColorScore DataColorFile::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    NodeColorFile copyA, copyB;
    copyNode(a, &copyA);
    copyNode(b, &copyB);
    const ColorScore score = fileScore(copyA.featColor, copyB.featColor);
    if (text)
        *text = simValueText(score.s1);
    return score;
}

void DataColorFile::setNodeFeature(Node *item, const FeatureColor &feature)
{
    auto *file = dynamic_cast<NodeColorFile *>(item);
    if (!file)
        return;
    QMutexLocker lock(&mutex);
    file->featColor = feature;
    file->bChanged = true;
}
