#pragma once
// The item base: one file, folder or group of a collection. Items are plain
// polymorphic objects owned by their collection and destroyed through Node
// pointers; the collection's mutexes guard them.
#include <QDataStream>
#include <QString>
#include <QStringList>

class Node
{
public:
    Node();
    Node(int id, const QString &path, quint8 level);
    Node(const Node &other) = default;
    virtual ~Node();

    // Base fields only (id, path, level, changed flag), for every class.
    virtual Node &operator=(const Node &other);
    virtual bool operator==(const Node &other) const;
    // Items are ordered by id.
    virtual bool operator<(const Node &other) const;

    // Turns the item into a placeholder: path, level and fingerprints go,
    // the id stays.
    virtual void clear();
    virtual void assignFrom(const Node *p);
    virtual void clearFeature();
    virtual void copyFeatureFrom(const Node *p);
    // The representative file: the path itself, or the folder's first file.
    virtual QString filePath() const;
    virtual QStringList fileNames() const;
    virtual void setFileNames(const QStringList &names);
    // The item's stream record (no class tag, no changed flag).
    virtual void read(QDataStream &in);
    virtual void write(QDataStream &out) const;
    // Single-item files: just the record.
    virtual bool load(const QString &filePath);
    virtual bool save(const QString &filePath) const;
    virtual int memorySize() const;

    int nId;
    QString strPath;
    // 0 to 255; stored as a signed byte in files but always used unsigned.
    quint8 cLevel;
    // Set when created by value or edited; never stored.
    bool bChanged;

protected:
    // The single-item file bodies shared by every class with a record.
    bool loadRecordFile(const QString &filePath);
    bool saveRecordFile(const QString &filePath) const;
    void copyBaseFrom(const Node &other);
};
