/*
 * Keeps the base fields of an item and gives the rest of its interface neutral defaults: empty
 * names, no-op reads and writes, load and save that return false. loadRecordFile and
 * saveRecordFile do the file handling around read and write, so a derived class supplies only its
 * record's content.
 */
#include "core/Node.h"

#include "app/AuxStream.h"
#include "platform/FaultingFile.h"

#include <QFile>

Node::Node()
    : nId(0), strPath(QLatin1String("")), cLevel(0), bChanged(false)
{
}

// Starts as changed, unlike a default-constructed item.
Node::Node(int id, const QString &path, quint8 level)
    : nId(id), strPath(path), cLevel(level), bChanged(true)
{
}

Node::~Node() = default;

Node &Node::operator=(const Node &other)
{
    copyBaseFrom(other);
    return *this;
}

// The changed flag counts too, so two copies of one record differ once only one is flagged;
// operator< looks at nId alone.
bool Node::operator==(const Node &other) const
{
    return nId == other.nId && strPath == other.strPath && cLevel == other.cLevel
        && bChanged == other.bChanged;
}

bool Node::operator<(const Node &other) const
{
    return nId < other.nId;
}

void Node::clear()
{
}

void Node::assignFrom(const Node *p)
{
    if (p)
        copyBaseFrom(*p);
}

void Node::clearFeature()
{
}

void Node::copyFeatureFrom(const Node *)
{
}

QString Node::filePath() const
{
    return QString();
}

QStringList Node::fileNames() const
{
    return QStringList();
}

void Node::setFileNames(const QStringList &)
{
}

void Node::read(QDataStream &)
{
}

void Node::write(QDataStream &) const
{
}

bool Node::load(const QString &)
{
    return false;
}

bool Node::save(const QString &) const
{
    return false;
}

int Node::memorySize() const
{
    return 16;
}

void Node::copyBaseFrom(const Node &other)
{
    nId = other.nId;
    strPath = other.strPath;
    cLevel = other.cLevel;
    bChanged = other.bChanged;
}

bool Node::loadRecordFile(const QString &filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&f);
    AuxStream::setup(in);
    // Reads straight into this item, so fields may already be replaced when the result is false.
    read(in);
    // A short or damaged file is a failed load, not an item of zeros.
    return in.status() == QDataStream::Ok;
}

bool Node::saveRecordFile(const QString &filePath) const
{
    // Written whole or not at all: a failed write keeps the previous file.
    Platform::SaveFile f(filePath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    AuxStream::setup(out);
    write(out);
    // A stream error must cancel before commit, or a partial record would replace the previous
    // file.
    if (out.status() != QDataStream::Ok) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
