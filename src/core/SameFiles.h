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
#include <QHash>
#include <QString>
#include <QStringList>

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
