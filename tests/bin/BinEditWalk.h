#pragma once
// A seeded random walk of edits over a byte collection (file, full, plain or
// group) whose items lie on two file systems, with outside changes around
// each edit: entries moved aside and back, names taken, immutable and
// append-only files and folders. After every edit the disk must show exactly
// the moves the edit reported, every file's content must exist as often as
// it was made, and the collection must agree with the disk.
#include "BinFileFixture.h"
#include "FileAttrFixture.h"

#include <QMap>
#include <QRandomGenerator>
#include <QStringList>

#include <memory>

namespace BinWalk {

enum Kind { FileKind, FullKind, PlainKind, GroupKind };

// Files and folders, by path, with the contents of the files below them.
using Snapshot = QMap<QString, QByteArray>;

class Walk
{
public:
    // areas: the folders the walk lives in (scanned whole); dusts: the dust
    // folders to cycle through, each inside an area; skipped: paths left
    // out of the scans (fillers of a full file system).
    Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts,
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

    Snapshot scan() const;
    static Snapshot applied(const Snapshot &before, const QList<Move> &moves);
    bool expect(bool ok, const QString &what);
    QHash<QByteArray, int> contentCounts(const Snapshot &s) const;

    QList<Node *> items() const;
    QString pathOf(Node *n) const;
    QStringList namesOf(Node *n) const;
    QString areaOf(const QString &path) const;
    QString freshName(const QString &suffix);
    QString pick(const QStringList &list);
    Node *pickItem();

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

    bool agrees();
    bool agreesFile(Node *n);
    bool agreesKeyed(Node *n);
    bool pairsAgree();

    Kind kind;
    QRandomGenerator rng;
    QStringList lAreas;
    QStringList lDusts;
    QStringList lSkipped;
    std::unique_ptr<Data> data;
    DataBinKeyed *keyed = nullptr;
    DataBinFile *files = nullptr;
    QList<DeletedItem> deletedItems;
    QList<DeletedFile> deletedFiles;
    QList<Aside> asides;
    QList<Aside> parkedForGood; // could not come back: their name was taken
    QStringList junk;
    BinFixture::FileAttrs attrs;
    QHash<QByteArray, int> counts;
    QString strFault;
    QString strEdit;
    int nName = 0;
    int nOk = 0;
    int nFailed = 0;
};

} // namespace BinWalk
