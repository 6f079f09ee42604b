#pragma once
// What folder and group items share: the file (or zip entry) names relative
// to the item's path, and the representative file built from the first one.
#include "core/Node.h"

#include <QList>

class NodeNames : public Node
{
public:
    QString filePath() const override;
    QStringList fileNames() const override;
    void setFileNames(const QStringList &names) override;

    QList<QString> lFileNames;

protected:
    NodeNames() = default;
    NodeNames(int id, const QString &path, const QList<QString> &names, quint8 level);
    NodeNames(const NodeNames &) = default;
    NodeNames &operator=(const NodeNames &) = default;
    using Node::operator=;

    // Placeholder state shared by all folder and group items: null path,
    // level 0, not changed, no names; the id stays.
    void clearBaseAndNames();
};
