#include "color/DataColorDir.h"

#include "color/SimText.h"
#include "core/NodeColorDir.h"

#include <QMutexLocker>

DataColorDir::DataColorDir() = default;

Node *DataColorDir::blankItem() const
{
    return new NodeColorDir();
}

Node *DataColorDir::makeNode(const QString &path)
{
    return makeDirNode(path, buildsFirstOnly());
}

QByteArray DataColorDir::compareDirs(Node *a, Node *b, float *s1, float *s2)
{
    QMutexLocker sub(&mutexSub);
    if (!bothOwn(a, b))
        return QByteArray();
    return compareDirs_unlock(a, b, s1, s2);
}

QByteArray DataColorDir::compareDirs_unlock(Node *a, Node *b, float *s1, float *s2)
{
    QByteArray text;
    const ColorScore score = dirScore_unlock(a, b, &text);
    if (s1)
        *s1 = score.s1;
    if (s2)
        *s2 = score.s2;
    return text;
}

ColorScore DataColorDir::dirScore_unlock(Node *a, Node *b, QByteArray *text)
{
    const ColorScore score = scoreDirs_unlock(a, b);
    if (text)
        *text = folderSimText(score.s1, score.s2);
    return score;
}
