#pragma once
// What the byte folder and group collections share (DataBinDirFull,
// DataBinDirPlain, DataBinGroup) on top of the byte collection base: items
// that carry file names and one MD5 digest per file, the runs of the match
// kinds in the sorted pair lists, and the edits that change the user's
// folders and the collection together. Locks as in DataBin.h.
//
// Items are read through Data::copyNode into private copies and written back
// with Data::updateNode, so that paged items are handled like resident ones.
#include "bin/BinMatch.h"
#include "bin/DataBin.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <functional>
#include <initializer_list>
#include <memory>

class NodeNames;

class DataBinKeyed : public DataBin
{
public:
    ~DataBinKeyed() override;

    // ---- operations of Data ----
    // Caller holds mutexSub (or is the only thread on the collection).
    void updateNodeIndex(Node *n) override;
    // No lock: the caller holds mutexSub and the base mutex. Sorts both pair
    // lists (one flag covers both) and records the kind runs of each.
    void sortEdges_unlock(SetType set) override;

    // ---- search pipeline and views ----
    void updateNodeKeys(Node *item, QList<Node *> &out) override;
    // Kinds MATCH_SAME_ALL to MATCH_PART; any other gives the whole list
    // (other sets: end as passed).
    void edgeRangeOfKind(int kind, int set, int &begin, int &end) override;

    // ---- edits on disk ----
    // Each changes the disk and the collection together and writes back the
    // name or path it really used. True only when every disk step asked for
    // succeeded; a step that failed leaves its file, the item and its pairs
    // as they were. Names are relative to the item's folder and must stay
    // inside it. An item whose folder holds or lies in another item's
    // folder is neither renamed nor deleted, and no folder is renamed into
    // (or around) another item's folder (a log line says why): the move
    // would take the other's files away from under its path, or the undo
    // could not take this one out again.

    // newPath comes back clean and absolute, with the free name taken.
    bool renameNode(Node *item, QString &newPath);
    // Moves the folder into the dust folder, then drops the item like
    // removeNode; dustPath receives where it went.
    bool deleteNode(Node *item, QString &dustPath);
    // A plain rename (never onto a taken name); newName comes back relative.
    bool renameFile(Node *item, const QString &oldName, QString &newName);
    // Renames the files through temporary names, so lists may exchange or
    // rotate names. All or nothing: when one move fails, the moves done are
    // moved back and the lists stay as they were. Each new name comes back as
    // the name the file bears now: the name used (counter names included) on
    // success, the old name once moved back, and where moving back failed
    // too the name it was left under (the lists then say the same).
    bool renameFileList(Node *item, const QStringList &oldNames, QStringList &newNames);
    // Moves files from one item's folder into another's, all or nothing as
    // renameFileList. Each target name comes back as the file's name in the
    // target folder, empty where the file is in the source folder (not moved,
    // or moved back); entries with an empty name are passed over, so the
    // undo skips them too.
    bool moveFilesBetweenNodes(Node *source, Node *target, const QStringList &sourceNames,
                               QStringList &targetNames);
    // Moves one listed file into the dust folder under its last path
    // component (made free); dustPath receives where it went.
    bool deleteFile(Node *item, const QString &name, QString &dustPath);
    // Moves a file back from the dust into the folder (made free); name comes
    // back as used.
    bool restoreFile(Node *item, const QString &dustPath, QString &name);

    // ---- the file views ----
    // One digest for each listed name, paired as the comparisons pair them
    // (comparedNames): empty for a name that carries none, and, while the
    // item lacks digests, for each name its kind does not pair then.
    QList<QByteArray> digestsByName(const NodeNames &copy) const;

protected:
    // The items filed under any of the item's digests, in address order; no
    // single key (empty). With cap > 0 the cap filed last before the item,
    // digest by digest in ascending order, as a search finds them when it
    // pairs each item in turn: copies stay one connected group, the same
    // whatever the addresses.
    QByteArray sharingNodes_unlock(Node *item, QList<Node *> &out, int cap) override;
    DataBinKeyed();

    // A pair of the item with its partner, as filed now.
    struct PairRef
    {
        Edge *e;
        Node *other;
    };

    // ---- what the modes differ in ----
    // An empty item of the mode's class, for private copies.
    virtual NodeNames *blankItem() const = 0;
    // The digests addNode and updateNodeIndex file (one entry per element).
    virtual QList<QByteArray> filedKeys(const NodeNames &item) const;
    // The digests buildIndex files.
    virtual QList<QByteArray> loadedKeys(const NodeNames &item) const;
    // Digests for an item whose names no longer match its digest list one to
    // one, after a file edit (full check: every file).
    virtual void refreshKeys(NodeNames &copy) const;
    // The digest of one of an item's files (the edits and refreshKeys read
    // through it).
    virtual QByteArray digestOfFile(const QString &path) const;
    // Whether a file edit of the item may go ahead (mutexSub held, nothing
    // read; by default always). A kind whose edits read a digest again may
    // refuse while a listed file is not there.
    virtual bool filesThereForEdit(const NodeNames &copy) const;
    // Re-files the item and re-pairs it after a file edit; mutexSub held.
    virtual void relinkNode(Node *item);
    // The items and those a re-pairing compares them with (their partners,
    // the items filed under their digests), to be completed before an edit
    // takes mutexSub, which the caller must not hold.
    QList<Node *> comparedWith(std::initializer_list<Node *> items) const;
    // The disk steps of renameNode and deleteNode.
    virtual bool itemExists(const NodeNames &copy) const;
    // The free name for the item's folder (or archive) made from wanted. A
    // rename looks at what the path is on disk now (followDisk), a delete at
    // what the item says it is.
    virtual QString freeItemPath(const NodeNames &copy, const QString &wanted, bool followDisk) const;
    // Moves the item's folder (or archive) to freeItemPath(to), written back.
    bool moveItem(const NodeNames &copy, QString &to, bool followDisk) const;
    virtual QString fileDustPath(const NodeNames &copy, const QString &name) const;
    // The names that stand at the positions of the item's digests: the one
    // rule by which completion, edits and comparison pair an item's names
    // and digests (every listed name unless the mode says otherwise).
    virtual QList<QString> comparedNames(const NodeNames &copy) const;
    // The file a name's digest is read from (the folder's file unless the
    // mode says otherwise).
    virtual QString digestFile(const NodeNames &copy, const QString &name) const;
    // How many of its first digests pair with the first of comparedNames
    // while the item lacks some (none: a group's sample names no files).
    virtual qsizetype digestsPairedWhileLacking(const NodeNames &) const { return 0; }
    // By comparedNames: a copy of the item when it lacks digests, else null.
    std::unique_ptr<Node> incompleteCopy_unlock(Node *item) const override;
    bool lacksFingerprints(const Node &copy) const override;
    QStringList emptyFingerprintFiles(const Node &copy) const override;
    QList<QByteArray> keysOfNewItem(Node *item) const override;
    QList<QByteArray> keysOfLoadedItem(const Node *stored, QString &path) const override;
    void clearRuns_unlock() override;

    // ---- helpers for the modes; mutexSub held ----
    // The _unlock ones take no lock themselves (they reach the base mutex
    // only through the base operations they call); pairsOf and linkPair take
    // the base mutex.
    // The folder comparison of two private copies. An entry of a that is
    // one file with an entry of b (a link to it, a second hard link) is no
    // copy of it: each counts as a file of its own side only, so the two
    // are never exact duplicates through it (deleting one would leave the
    // other's link dangling).
    QByteArray compareCopies(const NodeNames &a, const NodeNames &b) const;
    void setApartOneFiles(const NodeNames &a, QList<QByteArray> &md5sA, const NodeNames &b,
                          QList<QByteArray> &md5sB) const;
    // deleteNode's body; an item whose folder is missing is only dropped
    // when dropMissing is set.
    bool deleteItem_unlock(Node *item, QString &dustPath, bool dropMissing);
    std::unique_ptr<NodeNames> readItem(const Node *stored) const;
    static QList<QByteArray> &md5sOf(NodeNames &item);
    static const QList<QByteArray> &md5sOf(const NodeNames &item);
    int pairSetOf(Node *a, Node *b) const;
    QList<PairRef> pairsOf(Node *n) const;
    // A new pair of the default level in the pair set of the two items;
    // false (nothing made) for two items outside the own set.
    bool linkPair(Node *a, Node *b, const QByteArray &text);
    // Recomputes every pair of the item (own set first); empty texts drop the
    // pair. linked (may be null) receives the partners that kept a pair,
    // dropped (may be null) those that lost one; pairs with a partner for
    // which skip (when given) holds stay as they are. True when a pair
    // changed.
    bool recomputePairs_unlock(Node *item, QSet<Node *> *linked, QList<Node *> *dropped,
                               const std::function<bool(Node *)> &skip = {});
    // A pair whose digests no longer match goes.
    void rescorePairsOf_unlock(Node *item) override;
    // The items filed under any of the digests, each once, in ascending order
    // of address, without the item itself.
    QList<Node *> keyNeighbours_unlock(Node *item, const QList<QByteArray> &keys) const;

    BinKindRanges kindRanges;  // runs of sEs
    BinKindRanges kindRangesQ; // runs of sEq

    // A change of an item's file list after files were moved on disk.
    struct ListEdit
    {
        struct Added
        {
            QString name;
            bool known; // md5 holds the file's digest; else it is read
            QByteArray md5;
        };
        QHash<QString, QString> renamed; // old name -> new name
        QSet<QString> removed;
        QList<Added> added;
        bool isEmpty() const { return renamed.isEmpty() && removed.isEmpty() && added.isEmpty(); }
    };
    // Applies the edit and sorts the names. Digests follow their files
    // (paired by comparedNames) while the item holds all of them, and a name
    // that comes to carry one has its file read; otherwise they are made
    // anew (refreshKeys). Nothing read from a file that is not there is
    // kept: the item then lacks that digest (or keeps of its sample the
    // digests a file it still has gives) until a completion reads it once
    // the file is back.
    void applyListEdit(NodeNames &copy, const ListEdit &edit) const;
    // The item's fresh sample may hold a digest read from a file that is
    // not there.
    bool sampledFromFileAway(const NodeNames &copy) const;
    // Of the held digests, those a file the item still lists and has gives
    // now (each file matched once).
    QList<QByteArray> heldOfPresentFiles(const NodeNames &copy, const QList<QByteArray> &held) const;
    // Writes the edited copy back, marks the collection modified and
    // re-pairs the item.
    void commitFileEdit_unlock(Node *item, const NodeNames &copy);
    // mutexSub held (sub) on entry and on return: applies the edit to a copy
    // of the item with the lock released, for reading digests never happens
    // under it, and commits the copy while the item is still as it was
    // copied (else it starts again from the item as it is then); nothing
    // when the item was taken out meanwhile.
    void commitListEdit(QMutexLocker<QMutex> &sub, Node *item, const ListEdit &edit);
    // mutexSub held. After a comparison made the item's digests anew: its
    // filings under keys outside keep go, and it stands under each of file.
    void refileRecomputed(Node *item, const QList<QByteArray> &keep, const QList<QByteArray> &file);
};
