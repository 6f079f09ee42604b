#pragma once
// Whether two entries are one file: the same device and inode, reached
// through a symbolic link or a second hard link. Such entries are never
// paired with each other and never count as each other's match: deleting
// one as the other's duplicate would leave a dangling link, or free nothing.
// An item whose files are all files of another item is not that item's
// duplicate either.
//
// The identity is not stored (the data files keep their layout): it is
// taken from the disk when asked, and a pair step keeps what it learnt of
// each item for its run (SameFilesRule).
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Data;
class Node;

struct FileId
{
    quint64 dev = 0;
    quint64 ino = 0;
    bool operator==(const FileId &o) const { return dev == o.dev && ino == o.ino; }
    bool operator<(const FileId &o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

// The identity of the regular file the path names, following links; false
// when the path names no regular file that can be looked at.
bool fileIdOf(const QString &path, FileId &out);
// Whether both paths name one regular file.
bool sameFile(const QString &a, const QString &b);

// The identities of entries as a collection's comparisons ask them, again
// and again for the same items: kept by path together with the fingerprint
// the collection holds for the entry, so that an edit that moves files
// (their fingerprints follow them) looks at the disk again. A file replaced
// outside the program by another of the same fingerprint keeps its old
// answer until the collection is made again, as its fingerprint does.
class FileIdCache
{
public:
    FileIdCache() = default;
    FileIdCache(const FileIdCache &) {}
    FileIdCache &operator=(const FileIdCache &) { return *this; }
    bool idOf(const QString &path, const QByteArray &print, FileId &out);
    // The identities of an item's entries (names below path; prints: the
    // fingerprint of each, empty where it has none), in their order; an
    // entry with none (gone, no regular file, a member) has dev and ino 0.
    // Looked at once while the item lists the same names and prints.
    // mayShare: an entry is a link, or a file of more than one hard link;
    // two items of which neither has one share no file.
    struct ItemIdList
    {
        std::vector<FileId> ids;
        bool mayShare = false;
    };
    using ItemIds = std::shared_ptr<const ItemIdList>;
    ItemIds itemIds(const QString &path, const QList<QString> &names, const QList<QByteArray> &prints);

private:
    struct Known
    {
        QByteArray print;
        FileId id;
        bool ok = false;
    };
    struct KnownItem
    {
        QList<QString> names;
        QList<QByteArray> prints;
        ItemIds ids;
    };
    QMutex mutex;
    QHash<QString, Known> known;
    QHash<QString, KnownItem> knownItems;
};

// The files an item covers, by identity: a file item's (or an archive's)
// own file, a folder item's listed files.
class ItemFiles
{
public:
    // path: the item's path; names: its listed names (none for a file item).
    static ItemFiles of(const QString &path, const QStringList &names);
    // Of a copy of the collection's item (no lock held by the caller).
    static ItemFiles of(const Data &data, Node *item);

    // Every file of one of the two is a file of the other. False when either
    // has a file with no identity (gone, unreadable): it is then no proof.
    bool sameFilesAs(const ItemFiles &other) const;

private:
    std::vector<FileId> ids; // sorted, each once
    bool bKnown = false;     // every file has one
};

// The rule as one pair step asks it: each item's files are looked at once
// per run, and only for items a comparison accepted.
class SameFilesRule
{
public:
    explicit SameFilesRule(const Data &data) : pData(&data) {}
    bool sameFiles(Node *a, Node *b);
    // The item's content changed: its files are looked at again.
    void forget(Node *item) { mFiles.remove(item); }

private:
    const ItemFiles &filesOf(Node *item);

    const Data *pData;
    QHash<Node *, ItemFiles> mFiles;
};
