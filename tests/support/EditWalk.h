#pragma once
// A seeded random walk of edits over a collection of file items or of
// folder items with name lists, whose items lie on two file systems, with
// outside changes around each edit: entries moved aside and back, names
// taken, immutable and append-only files and folders. After every edit the
// disk must show exactly the moves the edit reported, every file's content
// must exist as often as it was made, and the collection must agree with
// the disk.
//
// The walk knows the disk and the edits' contracts; a Subject brings the
// collection: its edits, the file contents the items are made of, and what
// agreement of an item and of a pair means for its kind.
#include "bin/FileAttrFixture.h"
#include "core/Data.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Edge;
class Node;

namespace EditWalk {

class Walk;

inline QString join(const QString &dir, const QString &name)
{
    return dir + QLatin1Char('/') + name;
}

// Whether path is top or lies below it.
inline bool under(const QString &path, const QString &top)
{
    return path == top || path.startsWith(top + QLatin1Char('/'));
}

// Files and folders, by path, with the contents of the files below them.
using Snapshot = QMap<QString, QByteArray>;
using ItemPair = QPair<Node *, Node *>; // lower address first

class Subject
{
public:
    virtual ~Subject() = default;

    virtual Data &data() = 0;
    // File items (whole-item edits only), or folder items with name lists
    // (NodeNames).
    virtual bool itemsAreFiles() const = 0;
    // The bytes of file content k (0 to 8); the contents differ.
    virtual QByteArray content(int k) = 0;

    virtual bool renameNode(Node *item, QString &newPath) = 0;
    virtual bool deleteNode(Node *item, QString &dustPath) = 0;
    virtual bool renameFile(Node *item, const QString &oldName, QString &newName) = 0;
    virtual bool renameFileList(Node *item, const QStringList &oldNames, QStringList &newNames) = 0;
    virtual bool moveFilesBetweenNodes(Node *from, Node *to, const QStringList &names, QStringList &destNames) = 0;
    virtual bool deleteFile(Node *item, const QString &fileName, QString &dustPath) = 0;
    virtual bool restoreFile(Node *item, const QString &dustPath, QString &fileName) = 0;
    // Whether a failed list edit (renameFileList, moveFilesBetweenNodes)
    // that moved nothing hands back where the files are (the old names, no
    // target names) rather than leaving the names as they were asked.
    virtual bool namesAfterFailure() const { return true; }

    // What the item holds of its file or folder, which stands at its path
    // and (folder items) holds exactly the image files it lists: empty when
    // that agrees, else what does not.
    virtual QString itemFault(Node *item) = 0;
    // The same for a pair of two items of the collection, filed once.
    virtual QString pairFault(Edge *e, Node *a, Node *b) = 0;
    // Whether the pairs there are (joined) are the ones the items call for.
    virtual QString linksFault(const QList<Node *> &items, const QSet<ItemPair> &joined) = 0;

    // ---- the wide walk (Walk::widen) ----
    // Whether items may be zip archives of pictures (the group kinds).
    virtual bool takesArchives() const { return false; }
    // The kind's recheck of every item, run to its end; false when the kind
    // has none.
    virtual bool recheck() { return false; }
    // The recheck lists every item's files again (a group's recheck without
    // repair only drops the items that are gone).
    virtual bool recheckRelists() const { return true; }
    // The group views' "Zip ...": converts the item (a folder into an
    // archive beside it, an archive into a folder) as the view does, to its
    // end; shown: whether the view had a row of the item to select (else
    // nothing ran); false with why (the view's message) when it failed.
    // Only kinds that live in a view (converts()) convert.
    virtual bool converts() const { return false; }
    virtual bool convert(Node *, bool *shown, QString *why)
    {
        *shown = false;
        why->clear();
        return false;
    }
    // Whether an item's candidates are all the items it shares a key with
    // (the byte family's digests), so that the same items give the same
    // pairs whatever the collection's history; the histogram families'
    // tree search finds neighbours by the tree's shape, which its history
    // makes.
    virtual bool candidatesExact() const { return false; }
    // The fingerprints the item holds, each as bytes, in its order.
    virtual QList<QByteArray> prints(Node *item) = 0;
    // Whether the prints are all the item is to hold (one per name, or one
    // per picture name where the kind lists other files too).
    virtual bool holdsAll(Node *item) = 0;

    // The contents a file may be fingerprinted from: its bytes now and,
    // while it is away or since it was rewritten, those it had (the walk
    // knows); its bytes now only outside a wide walk.
    QList<QByteArray> contentsOf(const QString &path) const;
    // The same for every file of an item (below its folder, or the members
    // of its archive).
    QList<QByteArray> contentsBelow(const QString &itemPath) const;
    const Walk *pWalk = nullptr;
};

class Walk
{
public:
    // areas: the folders the walk lives in (scanned whole); dusts: the dust
    // folders to cycle through, each inside an area; skipped: paths left
    // out of the scans (fillers of a full file system).
    Walk(std::unique_ptr<Subject> subject, quint32 seed, const QStringList &areas, const QStringList &dusts,
         const QStringList &skipped = {});
    ~Walk();

    // Builds the tree and the collection; false with fault() set on failure.
    bool start();
    // One edit with its outside changes and all the checks; false with
    // fault() set at the first disagreement.
    bool step(int index);
    QString fault() const { return strFault; }
    // Edits whose result was success / failure, over the whole walk.
    int succeeded() const { return nOk; }
    int failed() const { return nFailed; }
    // The steps taken so far, one line each (for a failure's report).
    const QStringList &trail() const { return lTrail; }

    // Before start(): the wide walk. Between the edits, outside changes that
    // last (an item's folder or archive, or a listed file, moved away and
    // back some steps later; a file rewritten with other bytes),
    // comparisons of two items and rechecks; a tree with names that differ
    // by case only, files without a picture suffix and (for kinds that take
    // them) zip archives; and after an edit that failed, the check that the
    // collection is as it was.
    void widen() { bWide = true; }
    bool isWide() const { return bWide; }

    // Before start(): between the steps, also the group views' folder <->
    // zip conversion (kinds that convert), writers that change a file
    // behind the program's back (in place at the same size with its mtime
    // put back, or through a shared writable mapping that stays) and the
    // close, which erases what the run put into the dust. Their choices come
    // from a generator of their own, so that a seed takes the other steps'
    // choices as before until the first of them runs.
    void withWriters() { bWriters = true; }

    // What the subject's checks ask (see Subject::contentsOf).
    QList<QByteArray> contentsOf(const QString &path) const;
    QList<QByteArray> contentsBelow(const QString &itemPath) const;

private:
    struct Move
    {
        QString from;
        QString to;
    };
    struct DeletedItem
    {
        QString dustPath;
        QString origin;
    };
    struct DeletedFile
    {
        Node *item;
        QString dustPath;
        QString name;
    };
    struct Aside
    {
        QString origin;
        QString parked;
    };
    // A lasting outside change: moved away until step back.
    struct Away
    {
        QString origin;
        QString parked;
        int back;
    };
    // What an item held before an edit.
    struct Held
    {
        QString path;
        QStringList names;
        QList<QByteArray> prints;
    };

    Snapshot scan() const;
    static Snapshot applied(const Snapshot &before, const QList<Move> &moves);
    bool expect(bool ok, const QString &what);
    bool expectNone(const QString &fault) { return expect(fault.isEmpty(), fault); }
    QHash<QByteArray, int> contentCounts(const Snapshot &s) const;
    // Every content exists on the disk (the dust too) as often as the walk
    // made it; else the fault names those that do not.
    bool countsAgree();

    QList<Node *> items() const;
    QString pathOf(Node *n) const;
    QStringList namesOf(Node *n) const;
    QString areaOf(const QString &path) const;
    QString freshName(const QString &suffix);
    QString pick(const QStringList &list);
    Node *pickItem();
    Node *pickFolderItem();

    // Outside changes, made before the edit and taken back after it.
    void moveAside(const QString &path);
    void takeName(const QString &path, bool asFolder);
    void setFlag(const QString &path, BinFixture::FileAttrs::Flag flag);
    void undoOutside();

    // The edits; each returns the moves it reports.
    bool editRenameNode(QList<Move> &moves);
    bool editDeleteNode(QList<Move> &moves);
    bool editRestoreItem(QList<Move> &moves);
    bool editRenameFile(QList<Move> &moves);
    bool editRenameFileList(QList<Move> &moves);
    bool editMoveFiles(QList<Move> &moves);
    bool editDeleteFile(QList<Move> &moves);
    bool editRestoreFile(QList<Move> &moves);
    void outsideFor(const QString &itemPath, const QString &target, bool folderTarget);

    // The wide walk (EditWalkWide.cpp).
    void makeWideTree();
    bool wideStep(int index, quint32 r);
    bool extraStep(int index, quint32 x);
    void bringBack(int index, bool all);
    void awayFor(int index);
    void rewrite();
    bool compareStep();
    bool recheckStep();
    bool modeConversionStep(); // EditWalkConvert.cpp
    // EditWalkZip.cpp
    bool zipStep();
    bool convertedAgrees(const QString &made);
    bool awayBelow(const QString &path) const;
    QSet<QString> dustEntries() const;
    // EditWalkWriter.cpp
    bool writerStep();
    bool closeStep();
    QByteArray sameSizeOther(const QByteArray &bytes);
    bool inDust(const QString &path) const;
    void releaseMappings();
    void follow(const QList<Move> &moves);
    bool isAway(const QString &path) const;
    QHash<Node *, Held> holdings();
    QHash<ItemPair, QByteArray> pairTexts() const;
    bool unchangedBy(const QHash<Node *, Held> &items, const QHash<ItemPair, QByteArray> &pairs);
    QString archiveOf(const QString &path) const;

    bool agrees();
    bool agreesFile(Node *n);
    bool agreesFolder(Node *n);
    bool pairsAgree();

    std::unique_ptr<Subject> subject;
    Data *data = nullptr;
    bool bFiles = false;
    QRandomGenerator rng;
    QStringList lAreas;
    QStringList lDusts;
    QStringList lSkipped;
    QList<DeletedItem> deletedItems;
    QList<DeletedFile> deletedFiles;
    QList<Aside> asides;
    QList<Aside> parkedForGood; // could not come back: their name was taken
    QStringList junk;
    BinFixture::FileAttrs attrs;
    QHash<QByteArray, int> counts;
    QString strFault;
    QString strEdit;
    QString strOutside; // the outside changes around this step's edit
    bool bWide = false;
    int nFallbacks = 0; // edits handed on within one step (nothing to edit ends it)
    QList<Away> aways;
    QList<Away> lost;                              // stay away: their name was taken, or their folder left
    QSet<QString> unlisted;                        // back after a recheck dropped their name
    QHash<QString, QList<QByteArray>> formerBytes; // by path: contents it had before a rewrite
    QHash<QByteArray, QList<QPair<QString, QByteArray>>> archives; // archive bytes -> its members
    // The conversion and writer steps.
    struct Mapping
    {
        QString path;  // where the file is, as the walk follows it
        int fd;
        void *page;
        qsizetype size;
        quint64 dev, ino; // the file the mapping holds
    };
    bool bWriters = false;
    QRandomGenerator extra;
    QStringList lConverted;    // paths of items a conversion made, the last one last
    QStringList lConvertedDust; // where the conversions put their sources
    QSet<QString> touchedInDust; // files rewritten in the dust since they arrived there
    QList<Mapping> mappings;   // files mapped shared and writable, written through the mapping
    QStringList lTrail;
    int nName = 0;
    int nOk = 0;
    int nFailed = 0;
};

// Starts the walk and takes the steps: empty when every check held and
// edits both succeeded (more than a fifth of them) and failed, else what
// went wrong, with the seed and the step.
QString run(Walk &walk, quint32 seed, int steps);

} // namespace EditWalk
