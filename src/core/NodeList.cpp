#include "core/NodeList.h"

#include "app/AuxStream.h"
#include "core/NodeFactory.h"
#include "platform/FaultingFile.h"

#include <QFile>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// The smallest record: qint32 id, a null path (4 bytes), qint8 level.
constexpr qint64 minRecordBytes = 9;

} // namespace

bool saveNodeList(QList<Node *> &items, const QString &path)
{
    Platform::SaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    AuxStream::setup(out);
    out << qint32(items.size());
    for (const Node *n : items)
        n->write(out);
    if (out.status() != QDataStream::Ok) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool loadNodeList(QList<Node *> &items, const QString &path, int mode)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&f);
    AuxStream::setup(in);
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0
        || AuxStream::countTooLarge(in, quint32(count), minRecordBytes))
        return false;

    // Everything is read into fresh items first: the list's objects are
    // pointed to by the collection's indexes, so they change only once the
    // whole file has proved readable.
    std::vector<std::unique_ptr<Node>> read;
    for (qint32 i = 0; i < count; ++i) {
        std::unique_ptr<Node> n(createNode(mode));
        if (!n)
            return false;
        n->read(in);
        if (in.status() != QDataStream::Ok)
            return false;
        read.push_back(std::move(n));
    }
    const int kept = qMin<int>(items.size(), count);
    for (int i = 0; i < kept; ++i) {
        if (!items.at(i) || typeid(*items.at(i)) != typeid(*read[size_t(i)]))
            return false;
    }

    for (int i = 0; i < kept; ++i) {
        Node *n = items.at(i);
        const bool changed = n->bChanged;
        n->assignFrom(read[size_t(i)].get());
        n->bChanged = changed;
    }
    while (items.size() > count)
        delete items.takeLast();
    for (size_t i = size_t(kept); i < read.size(); ++i)
        items.append(read[i].release());
    return true;
}
