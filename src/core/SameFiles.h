#pragma once
// Whether two entries are one file: the same device and inode, reached
// through a symbolic link or a second hard link. Such entries are never
// paired with each other and never count as each other's match: deleting
// one as the other's duplicate would leave a dangling link, or free nothing.
// An item whose files are all files of another item is not that item's
// duplicate either.
//
// The identity is not stored (the data files keep their layout): it is
// taken from the disk when asked, and a run keeps what it learnt for its
// own length only (SameFilesRule, FileIdSnapshot).
#include <QHash>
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

// The files an item covers, by identity: a file item's (or an archive's)
// own file, a folder item's listed files.
class ItemFiles
{
public:
    // path: the item's path; names: its listed names (none for a file item).
    static ItemFiles of(const QString &path, const QStringList &names);
    // Of a copy of the collection's item (no lock held by the caller).
    static ItemFiles of(const Data &data, Node *item);
    // Of an item whose path names the regular file id (of() gives that).
    static ItemFiles ofFile(const FileId &id);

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
    // The item's path was just found to name the regular file id: that is
    // the look at its files for the rest of the run, unless they were looked
    // at already. The pair step's check that a candidate is still there
    // spares the rule a second status call.
    void seenFile(Node *item, const FileId &id)
    {
        if (!mFiles.contains(item))
            mFiles.insert(item, ItemFiles::ofFile(id));
    }

private:
    const ItemFiles &filesOf(Node *item);

    const Data *pData;
    QHash<Node *, ItemFiles> mFiles;
};

// What one run (a search's or a recheck's pair step, the linking of one
// edit's item) learnt of its entries' identities: the comparisons of a run
// ask the same entries again and again, and each is looked at once. A run
// installs its snapshot on its thread (Use, or for a whole pair step
// holdForThread); comparisons on other threads, or outside any run, look at
// the disk at each ask. The program's own changes of entries
// (Platform::noteFileChange) drop what was learnt; a change made outside the
// program while a run lasts is seen by the next run, as SameFilesRule sees
// it. Used by one thread at a time.
class FileIdSnapshot
{
public:
    FileIdSnapshot();
    ~FileIdSnapshot();
    FileIdSnapshot(const FileIdSnapshot &) = delete;
    FileIdSnapshot &operator=(const FileIdSnapshot &) = delete;

    // The snapshot the calling thread's comparisons ask while it lives.
    class Use
    {
    public:
        explicit Use(FileIdSnapshot &snapshot);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

    private:
        FileIdSnapshot *pOuter;
    };

    // Makes the snapshot the calling thread's own for as long as it lives
    // (a pair step made on its stage's thread), where no Use is in force:
    // also the comparisons the step makes outside its linker ask it. Its end
    // leaves nothing behind on the thread.
    static void holdForThread(const std::shared_ptr<FileIdSnapshot> &snapshot);

    // The entries below dir are looked at again (an item found changed and
    // read again in the run).
    void forget(const QString &dir) { mFolders.remove(dir); }

    struct Folder;

private:
    friend class EntryIds;
    std::shared_ptr<Folder> folder(const QString &dir, const QList<QString> &names);

    QHash<QString, std::shared_ptr<Folder>> mFolders;
};

// The identities of one item's entries (names below dir) as a comparison
// asks them: from the calling thread's snapshot when a run installed one,
// else from the disk.
class EntryIds
{
public:
    EntryIds(const QString &dir, const QList<QString> &names);
    // fileIdOf the entry names[i]; out is (0, 0) when there is none.
    bool idOf(qsizetype i, FileId &out);
    // False when no entry of this item can be one file with an entry of
    // other: in a run, their identities (each entry looked at once per run)
    // have none in common. Outside a run always true: the caller asks its
    // entries one by one. Without look, also true while the run has not yet
    // looked at every entry of both (nothing is looked at then); with it,
    // also true while either has met only this partner in the run (an item
    // compared with one other has only its shared entries looked at, by the
    // caller).
    bool maySharePartner(EntryIds &other, bool look = true);

private:
    // Brings the snapshot's answers up to date with the program's changes;
    // false outside a run.
    bool kept();
    const std::vector<FileId> &allIds();

    QString strDir;
    QList<QString> lNames;
    std::shared_ptr<FileIdSnapshot::Folder> pKept; // null outside a run
};
