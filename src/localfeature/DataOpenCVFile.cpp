#include "localfeature/DataOpenCVFile.h"

#include "app/IniMng.h"
#include "core/DataMode.h"
#include "core/NodeOpenCVFile.h"
#include "core/SimText.h"
#include "localfeature/OpenCVSimilarity.h"

#include <QFile>
#include <QMutexLocker>

DataOpenCVFile::DataOpenCVFile()
{
    registerDataMode(typeid(DataOpenCVFile), 13);
}

DataOpenCVFile::~DataOpenCVFile() = default;

Node *DataOpenCVFile::blankItem() const
{
    return new NodeOpenCVFile();
}

Node *DataOpenCVFile::makeNode(const QString &path)
{
    if (!QFile::exists(path))
        return nullptr;
    auto *item = new NodeOpenCVFile(newNodeId(), path, histogramOfFile(path), quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

QByteArray DataOpenCVFile::compareFiles(Node *a, Node *b, float *s)
{
    QMutexLocker sub(&mutexSub);
    if (!bothOwn(a, b))
        return QByteArray();
    return compareFiles_unlock(a, b, s);
}

QByteArray DataOpenCVFile::compareFiles_unlock(Node *a, Node *b, float *s)
{
    QByteArray text;
    const HistogramScore score = decide_unlock(a, b, &text);
    if (s)
        *s = score.s1;
    return text;
}

HistogramScore DataOpenCVFile::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    NodeOpenCVFile copyA, copyB;
    copyNode(a, &copyA);
    copyNode(b, &copyB);
    HistogramScore score;
    score.s1 = score.s2 = fileSimilarityOpenCV(copyA.featOpenCV, copyB.featOpenCV);
    score.defined = true;
    if (text)
        *text = simValueText(score.s1);
    return score;
}
