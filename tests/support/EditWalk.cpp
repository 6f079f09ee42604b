/*
 * Drives a collection through a long random series of edits and checks that it still agrees with
 * the disk. run() calls start(), which builds the files and links the items, then step() until one
 * fails. An ordinary step picks an edit by chance; the edit disturbs the disk, takes a snapshot,
 * calls the subject and compares the disk with the moves reported. Then the disturbance is undone,
 * the contents are counted and items and pairs are checked. The first broken expectation is kept
 * as the fault, and the seed in the report allows a replay.
 */
#include "support/EditWalk.h"

#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "core/ItemPlace.h"
#include "core/Node.h"
#include "core/NodeNames.h"
#include "platform/FileSystem.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using BinFixture::FileAttrs;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace EditWalk {

// Without a walk attached, the path is read as one plain file; with one, the walk answers, since
// it also knows the archives it made.
QList<QByteArray> Subject::contentsOf(const QString &path) const
{
    return pWalk ? pWalk->contentsOf(path) : QList<QByteArray>{readFile(path)};
}

QList<QByteArray> Subject::contentsBelow(const QString &itemPath) const
{
    return pWalk ? pWalk->contentsBelow(itemPath) : QList<QByteArray>();
}

// The walk owns the subject, and data points into it. The second generator gets its own seed,
// derived from the first with unsigned wrap-around, so that draws from it do not move rng on.
Walk::Walk(std::unique_ptr<Subject> s, quint32 seed, const QStringList &areas, const QStringList &dusts,
           const QStringList &skipped)
    : subject(std::move(s)), data(&subject->data()), bFiles(subject->itemsAreFiles()), rng(seed), lAreas(areas),
      lDusts(dusts), lSkipped(skipped)
{
    subject->pWalk = this;
    extra.seed(seed * 2654435761u + 97u);
}

// Flags are cleared because an immutable file or folder could not be removed by whoever cleans up
// the areas afterwards.
Walk::~Walk()
{
    releaseMappings();
    attrs.clearAll();
    data->clearCollection();
}

// ---- bookkeeping ----

bool Walk::expect(bool ok, const QString &what)
{
    // Only the first fault is kept: later ones are often mere consequences of it. The result is
    // passed through, so a caller may stop at once or go on and let step() find the fault.
    if (!ok && strFault.isEmpty())
        strFault = strEdit + ": " + what;
    return ok;
}

// Maps the path of each file below the areas to its bytes. The aside and dust folders lie inside
// areas too, so a parked or deleted file is still seen. Empty folders leave no trace here.
Snapshot Walk::scan() const
{
    Snapshot out;
    for (const QString &area : lAreas) {
        QDirIterator it(area, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (isProgramDirBookkeeping(it.fileName()) || lSkipped.contains(path))
                continue;
            out.insert(path, readFile(path));
        }
    }
    return out;
}

// Works out how the disk should look after the moves. The moved entries are first taken out and
// only then put in at their targets, so with a to b and b to a neither file is picked up twice.
Snapshot Walk::applied(const Snapshot &before, const QList<Move> &moves)
{
    // All moves at once: a list rename may exchange names.
    Snapshot out = before;
    QList<QPair<QString, QByteArray>> landed;
    for (const Move &m : moves) {
        for (auto it = out.begin(); it != out.end();) {
            // The slash keeps a move of t/i1 from taking t/i10 along, while t/i1/f0.jpg follows
            // its folder.
            if (it.key() == m.from || it.key().startsWith(m.from + QLatin1Char('/'))) {
                landed.append({m.to + it.key().mid(m.from.size()), it.value()});
                it = out.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto &l : landed)
        out.insert(l.first, l.second);
    return out;
}

// Counts how many files hold each content, wherever they lie. Files planted by takeName() begin
// with "junk-" and are left out, as they come and go with a step.
QHash<QByteArray, int> Walk::contentCounts(const Snapshot &s) const
{
    QHash<QByteArray, int> out;
    for (const QByteArray &v : s) {
        if (!v.startsWith("junk-"))
            ++out[v];
    }
    return out;
}

// Catches a lost, overwritten or doubled file even when the reported moves fit the disk: edits
// only move files, so each content must exist as often as recorded in counts.
bool Walk::countsAgree()
{
    const QHash<QByteArray, int> now = contentCounts(scan());
    if (now == counts)
        return true;
    // Which contents, by their first bytes, for the report.
    QStringList differ;
    QSet<QByteArray> all(counts.keyBegin(), counts.keyEnd());
    all.unite(QSet<QByteArray>(now.keyBegin(), now.keyEnd()));
    for (const QByteArray &c : std::as_const(all)) {
        if (counts.value(c) != now.value(c))
            differ << QStringLiteral("%1 made %2, there %3")
                          .arg(QString::fromLatin1(c.left(12).toHex()))
                          .arg(counts.value(c))
                          .arg(now.value(c));
    }
    return expect(false, "a file's content does not exist as often as it was made: " + differ.join(QStringLiteral("; ")));
}

QList<Node *> Walk::items() const
{
    QList<Node *> out;
    for (int i = 0; i < data->nodeCount(SetS); ++i)
        out.append(data->nodeAt(i, SetS));
    return out;
}

QString Walk::pathOf(Node *n) const
{
    return n->strPath;
}

// The cast holds only for folder items, so file items are answered before it with an empty list.
QStringList Walk::namesOf(Node *n) const
{
    return bFiles ? QStringList() : static_cast<NodeNames *>(n)->lFileNames;
}

// A path outside the areas is given to the first one, so the caller can always build a path from
// the result.
QString Walk::areaOf(const QString &path) const
{
    for (const QString &area : lAreas) {
        if (path.startsWith(area + QLatin1Char('/')))
            return area;
    }
    return lAreas.first();
}

// The counter is shared with the planted files and never goes back, so no number is given out
// twice in a walk.
QString Walk::freshName(const QString &suffix)
{
    return QStringLiteral("n") + QString::number(++nName) + suffix;
}

QString Walk::pick(const QStringList &list)
{
    return list.isEmpty() ? QString() : list.at(int(rng.bounded(quint32(list.size()))));
}

Node *Walk::pickItem()
{
    const QList<Node *> all = items();
    return all.isEmpty() ? nullptr : all.at(int(rng.bounded(quint32(all.size()))));
}

Node *Walk::pickFolderItem()
{
    // A zip group's members are no files on disk: the file edits leave it.
    QList<Node *> all = items();
    all.removeIf([this](Node *n) { return !archiveOf(pathOf(n)).isEmpty(); });
    return all.isEmpty() ? nullptr : all.at(int(rng.bounded(quint32(all.size()))));
}

// ---- outside changes ----

void Walk::moveAside(const QString &path)
{
    if (path.isEmpty() || !Platform::existsNoFollow(path))
        return;
    // The parking place is in the path's own area, where scan() still finds the file and its
    // content goes on being counted.
    const QString parked = join(areaOf(path) + QStringLiteral("/aside"), freshName(QString()));
    if (QDir().rename(path, parked)) {
        asides.append({path, parked});
        strOutside += QStringLiteral(" {%1 moved aside}").arg(path);
    }
}

void Walk::takeName(const QString &path, bool asFolder)
{
    // A listed name whose file is away is no free name: its file comes back
    // (and what an edit reads there meanwhile would pass for that file).
    const bool asideNow = std::any_of(asides.cbegin(), asides.cend(), [&](const Aside &a) { return a.origin == path; });
    if (path.isEmpty() || Platform::existsNoFollow(path) || !isDir(parentPath(path)) || asideNow
        || (bWide && isAway(path)))
        return;
    // The number makes each planted content unique, so an edit that overwrote or moved one shows
    // up in the snapshot comparison. A planted folder gets a file inside because scan() sees files
    // only.
    const QByteArray bytes = "junk-" + QByteArray::number(++nName);
    if (asFolder ? writeFile(path + QStringLiteral("/junk.jpg"), bytes) : writeFile(path, bytes)) {
        junk.append(path);
        strOutside += QStringLiteral(" {%1 taken}").arg(path);
    }
}

void Walk::setFlag(const QString &path, FileAttrs::Flag flag)
{
    if (!path.isEmpty() && Platform::existsNoFollow(path)) {
        attrs.set(path, flag); // where flags cannot be set, that change is left out
        strOutside += QStringLiteral(" {%1 %2}").arg(path, flag == FileAttrs::Immutable ? "immutable" : "append-only");
    }
}

// Disturbs the disk around an edit in about half of the cases. It must run before the edit's
// snapshot, or the disturbance itself would look like an unreported move. The draws make 10 in 100
// for a source moved aside, 12 for a taken target, 18 for immutable flags, 6 for an append-only
// target folder and 4 for another item moved aside. A dust folder is not made append-only: a draw
// of 43 then falls through to the last branch.
void Walk::outsideFor(const QString &source, const QString &target, bool folderTarget)
{
    const quint32 r = rng.bounded(100u);
    if (r < 10)
        moveAside(source);
    else if (r < 22)
        takeName(target, folderTarget);
    else if (r < 30)
        setFlag(source, FileAttrs::Immutable);
    else if (r < 35)
        setFlag(parentPath(source), FileAttrs::Immutable);
    else if (r < 40)
        setFlag(parentPath(target), FileAttrs::Immutable);
    else if (r < 46 && !lDusts.contains(parentPath(target)))
        setFlag(parentPath(target), FileAttrs::AppendOnly);
    else if (r < 50) {
        Node *other = pickItem();
        moveAside(other ? pathOf(other) : QString());
    }
}

void Walk::undoOutside()
{
    // The flags go first: nothing can be renamed or removed in an immutable folder.
    attrs.clearAll();
    for (const QString &j : std::as_const(junk)) {
        if (isDir(j))
            QDir(j).removeRecursively();
        else if (readFile(j).startsWith("junk-"))
            QFile::remove(j); // not a file an edit moved onto its name
    }
    junk.clear();
    // Taken back in reverse order, since a file may have been parked before the folder it lay in;
    // the folder has to be back before the file can return to it.
    while (!asides.isEmpty()) {
        const Aside a = asides.takeLast();
        if (Platform::existsNoFollow(a.origin) || !QDir().rename(a.parked, a.origin))
            parkedForGood.append(a); // an edit took its name meanwhile
    }
}

// ---- start ----

bool Walk::start()
{
    // Needs at least one dust folder and one other area; the edits that change areas also count on
    // two areas.
    for (const QString &dust : std::as_const(lDusts)) {
        if (!expect(prepareProgramDir(dust), "dust folder " + dust))
            return false;
    }
    IniMng::instance()->setString(DUST_PATH, lDusts.first());
    QStringList trees;
    for (const QString &area : std::as_const(lAreas)) {
        QDir().mkpath(area + QStringLiteral("/aside"));
        if (!lDusts.contains(area))
            trees.append(area + QStringLiteral("/t"));
    }
    // At most two trees are used: items 0 to 3 go into the first, 4 and 5 into the last, so moves
    // between items can also cross areas.
    trees = trees.mid(0, 2);

    // Contents from a small pool, so that items share some and pair.
    auto content = [this] { return subject->content(int(rng.bounded(9u))); };
    for (int i = 0; i < 6; ++i) {
        const QString folder = join(trees.at(i < 4 ? 0 : trees.size() - 1), QStringLiteral("i%1").arg(i));
        const int count = 2 + int(rng.bounded(3u));
        for (int f = 0; f < count; ++f)
            writeFile(join(folder, QStringLiteral("f%1.jpg").arg(f)), content());
        // One item gets a subfolder named s; several edits below aim at that name as a folder that
        // is not itself a listed file.
        if (i == 0)
            writeFile(folder + QStringLiteral("/s/x.jpg"), content());
        if (bFiles) {
            for (int f = 0; f < count; ++f)
                data->makeNode(join(folder, QStringLiteral("f%1.jpg").arg(f)));
        } else {
            data->makeNode(folder);
        }
    }
    if (bWide)
        makeWideTree();
    const QList<Node *> all = items();
    for (int i = 0; i < all.size(); ++i) {
        for (int j = i + 1; j < all.size(); ++j)
            data->compareAndLink(all.at(i), all.at(j), false);
    }
    // Taken once all files exist and before the first edit; countsAgree() measures the later steps
    // against it.
    counts = contentCounts(scan());
    return agrees();
}

// ---- one step ----

bool Walk::step(int index)
{
    // The dust folder changes every 15 steps: with two of them, steps 0 to 14 use the first, 15 to
    // 29 the second, and step 30 the first again.
    IniMng::instance()->setString(DUST_PATH, lDusts.at((index / 15) % lDusts.size()));
    QList<Move> moves;
    bool ok = false;
    strEdit.clear();
    strOutside.clear();
    nFallbacks = 0;
    if (bWide) {
        bringBack(index, false);
        if (bWriters) {
            const quint32 x = extra.bounded(200u);
            // 21 of 200 draws, about one step in ten, go to the extra steps; such a step returns
            // before anything is drawn from rng here.
            if (x < 21)
                return extraStep(index, x);
        }
        const quint32 w = rng.bounded(100u);
        if (w < 30)
            return wideStep(index, w);
    }
    // Recorded before the edit, so that an edit that fails without moving anything can be shown to
    // have left items and pairs alone.
    const QHash<Node *, Held> heldBefore = bWide ? holdings() : QHash<Node *, Held>();
    const QHash<ItemPair, QByteArray> pairsBefore = bWide ? pairTexts() : QHash<ItemPair, QByteArray>();
    const quint32 r = rng.bounded(100u);
    // Each edit makes its outside change, takes a snapshot, runs and checks
    // the disk against the moves it reported.
    auto run = [&](bool (Walk::*edit)(QList<Move> &)) { ok = (this->*edit)(moves); };
    if (bFiles) {
        if (r < 40)
            run(&Walk::editRenameNode);
        else if (r < 65)
            run(&Walk::editDeleteNode);
        else
            run(&Walk::editRestoreItem);
    } else {
        if (r < 12)
            run(&Walk::editRenameNode);
        else if (r < 20)
            run(&Walk::editDeleteNode);
        else if (r < 28)
            run(&Walk::editRestoreItem);
        else if (r < 43)
            run(&Walk::editRenameFile);
        else if (r < 58)
            run(&Walk::editRenameFileList);
        else if (r < 73)
            run(&Walk::editMoveFiles);
        else if (r < 87)
            run(&Walk::editDeleteFile);
        else
            run(&Walk::editRestoreFile);
    }
    (ok ? nOk : nFailed) += 1;
    // Written before the checks, so the trail of a failing walk ends with the step that failed.
    lTrail.append(QStringLiteral("%1: %2%3").arg(index).arg(strEdit, strOutside));
    // Parked files must be back and planted ones gone before the checks below, which would
    // otherwise blame the edit for a missing file.
    undoOutside();
    if (bWide)
        follow(moves);
    // The edits call expect() without stopping, so a fault found inside one surfaces here.
    if (!strFault.isEmpty())
        return false;
    if (!countsAgree())
        return false;
    if (!agrees())
        return false;
    // An edit that failed and moved nothing leaves the collection as it
    // was, but for fingerprints a completion made.
    return ok || !moves.isEmpty() || !bWide || unchangedBy(heldBefore, pairsBefore);
}

// The snapshot of the disk right before the edit, and the check right after.
#define WALK_BEFORE const Snapshot before = scan()
// Reads the locals before and moves of the edit it stands in, so moves must be complete at that
// point. With no moves it demands an unchanged disk, which is how a refused edit is checked.
#define WALK_AFTER(what)                                                                                      \
    expect(scan() == applied(before, moves), QStringLiteral("the disk does not show what the edit said (%1)") \
                                                 .arg(what))

bool Walk::editRenameNode(QList<Move> &moves)
{
    Node *n = pickItem();
    if (!n)
        return editRestoreItem(moves);
    const QString old = pathOf(n);
    const QString suffix = bFiles ? QStringLiteral(".jpg") : QString();
    QString to;
    const quint32 r = rng.bounded(100u);
    // 30 in 100 take a new name beside the old one, 20 go to the other area, 30 aim at an item's
    // present path, possibly its own, and 20 at a path that a deleted or displaced item once had.
    if (r < 30) {
        to = join(parentPath(old), freshName(suffix));
    } else if (r < 50) {
        QString other = lAreas.at((lAreas.indexOf(areaOf(old)) + 1) % 2);
        to = join(other + QStringLiteral("/t"), freshName(suffix));
        QDir().mkpath(other + QStringLiteral("/t"));
    } else if (r < 80) {
        Node *m = pickItem();
        to = pathOf(m);
    } else {
        QStringList stale;
        for (const Aside &a : std::as_const(parkedForGood))
            stale.append(a.origin);
        for (const DeletedItem &d : std::as_const(deletedItems))
            stale.append(d.origin);
        to = stale.isEmpty() ? join(parentPath(old), freshName(suffix)) : pick(stale);
    }
    strEdit = QStringLiteral("renameNode %1 -> %2").arg(old, to);
    outsideFor(old, to, !bFiles);
    WALK_BEFORE;
    // Passed in as the wish and read back as the name really taken, which may differ when the
    // wished one is occupied.
    QString used = to;
    const bool ok = subject->renameNode(n, used);
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", used);
    if (ok)
        moves.append({old, used});
    WALK_AFTER("renameNode");
    expect(pathOf(n) == (ok ? used : old), "the item's path");
    expect(data->nodeByPath(pathOf(n)) == n, "the path index");
    return ok;
}

bool Walk::editDeleteNode(QList<Move> &moves)
{
    Node *n = pickItem();
    if (!n)
        return editRestoreItem(moves);
    const QString old = pathOf(n);
    strEdit = QStringLiteral("deleteNode %1").arg(old);
    outsideFor(old, join(IniMng::getString(DUST_PATH), lastPathComponent(old)), !bFiles);
    WALK_BEFORE;
    // An item whose file is away can be deleted without anything reaching the dust; then no move
    // may be reported. The snapshot knows files only, so a folder is asked for directly.
    const bool existed = before.contains(old) || (!bFiles && isDir(old)); // a folder or an archive
    QString dustPath = QStringLiteral("as passed");
    const bool ok = subject->deleteNode(n, dustPath);
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", dustPath);
    const bool moved = ok && existed;
    if (moved)
        moves.append({old, dustPath});
    WALK_AFTER("deleteNode");
    // Asked before the item is freed: a successful delete takes it out of the collection, a failed
    // one must leave it there.
    const bool held = data->containsNode(n, SetAll);
    expect(held == !ok, "the item's membership");
    if (!held) {
        if (moved)
            deletedItems.append({dustPath, old});
        // These entries point at the item about to be freed, and editRestoreFile() would use the
        // pointer later. Going backwards keeps the remaining indexes valid during removal.
        for (int i = int(deletedFiles.size()) - 1; i >= 0; --i) {
            if (deletedFiles.at(i).item == n)
                deletedFiles.removeAt(i);
        }
        delete n;
    }
    return ok;
}

bool Walk::editRestoreItem(QList<Move> &moves)
{
    // Edits with nothing to work on hand over to one another and can come round in a circle, from
    // here to a rename, a file restore, a delete and back. The ninth entry within a step gives up
    // and counts as a failed edit.
    if (++nFallbacks > 8) {
        strEdit = QStringLiteral("nothing to edit");
        return false;
    }
    if (deletedItems.isEmpty())
        return bFiles ? editRenameNode(moves) : editRenameFile(moves);
    const int at = int(rng.bounded(quint32(deletedItems.size())));
    const DeletedItem d = deletedItems.at(at);
    // The views' undo itself: back to its place, or beside it when the disk
    // or another item holds it, then a new item with its pairs.
    auto *modeData = dynamic_cast<DataModeBase *>(data);
    if (!modeData) {
        strEdit = QStringLiteral("restore item: the collection has no item edits");
        return false;
    }
    QString to = d.origin;
    strEdit = QStringLiteral("restore item %1 -> %2").arg(d.dustPath, to);
    // An item renamed onto the place meanwhile holds it; with its folder or
    // file away the disk alone would call the place free.
    const Node *holder = data->nodeByPath(d.origin);
    // With the holder's folder or file out of the way, the path looks free on disk, and only the
    // collection can tell that it is taken.
    if (holder && rng.bounded(2u) == 0)
        moveAside(d.origin);
    else
        outsideFor(d.dustPath, to, !bFiles);
    WALK_BEFORE;
    RestoredItem restored;
    const bool ok = restoreItemFromDust(*modeData, d.dustPath, to, &restored);
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", to);
    if (ok) {
        moves.append({d.dustPath, to});
        deletedItems.removeAt(at);
        // The origin may be used only when no item held it; otherwise the restored item has to
        // land beside it and the holder stays indexed under its path.
        expect(!holder || to != d.origin, "the restore took a place another item holds");
        expect(!holder || data->nodeByPath(d.origin) == holder, "the item holding the place kept it");
    }
    WALK_AFTER("moving an item back");
    // A new item that did not end up in the collection has no other owner here, so it is freed.
    if (restored.made && !data->containsNode(restored.made, SetAll))
        delete restored.made;
    return ok;
}

bool Walk::editRenameFile(QList<Move> &moves)
{
    Node *n = pickFolderItem();
    const QStringList names = n ? namesOf(n) : QStringList();
    if (names.isEmpty())
        return editRestoreFile(moves);
    const QString dir = pathOf(n);
    const quint32 r = rng.bounded(100u);
    // One in ten tries the subfolder s instead of a listed file; in many items it does not exist.
    const QString from = r < 90 ? pick(names) : QStringLiteral("s");
    QString to;
    const quint32 t = rng.bounded(100u);
    if (t < 50) {
        to = freshName(QStringLiteral(".jpg"));
    } else if (bWide && t < 58) {
        to = freshName(QString()); // no picture suffix: listed by some kinds only
    } else if (bWide && t < 64) {
        // Changes only the case of the first letter, so f1.jpg becomes F1.jpg and F1.jpg becomes
        // f1.jpg.
        to = pick(names);
        to = to.left(1).toUpper() == to.left(1) ? to.left(1).toLower() + to.mid(1) : to.left(1).toUpper() + to.mid(1);
    } else if (t < 80) {
        to = pick(names);
        if (rng.bounded(2u))
            moveAside(join(dir, to)); // the name stays listed, its file is gone
    } else {
        to = QStringLiteral("s/") + freshName(QStringLiteral(".jpg"));
    }
    strEdit = QStringLiteral("renameFile %1: %2 -> %3").arg(dir, from, to);
    outsideFor(join(dir, from), join(dir, to), false);
    WALK_BEFORE;
    QString used = to;
    const bool ok = subject->renameFile(n, from, used);
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", used);
    // Both sides are relative to the item's folder, so a target such as s/n7.jpg moves the file
    // into the subfolder.
    if (ok)
        moves.append({join(dir, from), join(dir, used)});
    WALK_AFTER("renameFile");
    if (ok)
        expect(namesOf(n).contains(used) && !namesOf(n).contains(from), "the names after renameFile");
    return ok;
}

bool Walk::editRenameFileList(QList<Move> &moves)
{
    Node *n = pickFolderItem();
    QStringList names = n ? namesOf(n) : QStringList();
    if (names.isEmpty())
        return editRestoreFile(moves);
    const QString dir = pathOf(n);
    std::shuffle(names.begin(), names.end(), rng);
    const int k = 1 + int(rng.bounded(quint32(qMin<qsizetype>(3, names.size()))));
    const QStringList olds = names.mid(0, k);
    QStringList news;
    // Drawn once for the whole list, so a rotation covers all k names: a, b, c become b, c, a, and
    // two names are simply exchanged. No order of single renames could do that without a temporary
    // name.
    const quint32 r = rng.bounded(100u);
    for (int i = 0; i < k; ++i) {
        if (r < 40 && k > 1)
            news.append(olds.at((i + 1) % k)); // a rotation
        else if (r < 75 || names.size() <= k)
            news.append(freshName(QStringLiteral(".jpg")));
        else
            news.append(names.at(k + int(rng.bounded(quint32(names.size() - k))))); // taken
    }
    strEdit = QStringLiteral("renameFileList %1: %2 -> %3").arg(dir, olds.join(','), news.join(','));
    // Half of the time the name with "_" added is what gets disturbed, which can block the
    // temporary name of a rename in progress.
    outsideFor(join(dir, olds.last()), join(dir, news.first() + (rng.bounded(2u) ? "_" : "")), false);
    WALK_BEFORE;
    QStringList used = news;
    const bool ok = subject->renameFileList(n, olds, used);
    // A subject that does not report names after a failure leaves the wish list as it was. Read
    // literally, that would claim all files had moved, so it is turned into the old names.
    if (!ok && !subject->namesAfterFailure() && used == news)
        used = olds; // moved nothing
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", used.join(','));
    bool allMoved = true;
    for (int i = 0; i < k; ++i) {
        // Also done after a failure: a list may have moved in part, and used then tells which
        // files did.
        if (used.at(i) != olds.at(i))
            moves.append({join(dir, olds.at(i)), join(dir, used.at(i))});
        // A taken name gives a counter name, which may be the one the file
        // bears already.
        const QString base = news.at(i).section(QLatin1Char('.'), 0, 0);
        // For example, f1(1).jpg is to become f1.jpg, which is taken, and the next counter name is
        // f1(1).jpg again. The file stays put, yet the edit succeeded.
        const bool counted = ok && used.at(i) == olds.at(i) && used.at(i) != news.at(i)
                             && used.at(i).startsWith(base + QLatin1Char('('));
        // A name left with "_" is a temporary one, unless it was asked for.
        const bool stuck = used.at(i).endsWith(QLatin1Char('_')) && !news.at(i).endsWith(QLatin1Char('_'));
        allMoved = allMoved && (used.at(i) != olds.at(i) || counted) && !stuck;
    }
    WALK_AFTER("renameFileList");
    // Success must mean that each file got a final name, and failure that at least one did not.
    expect(ok == allMoved, "the result of renameFileList");
    for (const QString &u : std::as_const(used))
        expect(namesOf(n).contains(u), "the names after renameFileList");
    return ok;
}

bool Walk::editMoveFiles(QList<Move> &moves)
{
    Node *src = pickFolderItem();
    Node *dst = pickFolderItem();
    QStringList names = src ? namesOf(src) : QStringList();
    // Equal pointers also cover the case of no folder items at all, where both are null.
    if (src == dst || names.isEmpty())
        return editRenameFile(moves);
    const QString from = pathOf(src);
    const QString to = pathOf(dst);
    std::shuffle(names.begin(), names.end(), rng);
    const int k = 1 + int(rng.bounded(quint32(qMin<qsizetype>(2, names.size()))));
    const QStringList sources = names.mid(0, k);
    QStringList targets;
    const quint32 r = rng.bounded(100u);
    for (int i = 0; i < k; ++i) {
        // Half of the draws keep the file names, which collide easily because the items start with
        // the same f0.jpg, f1.jpg and so on; a quarter use new names and a quarter aim at names
        // the target lists.
        if (r < 50)
            targets.append(sources.at(i));
        else if (r < 75 || namesOf(dst).isEmpty())
            targets.append(freshName(QStringLiteral(".jpg")));
        else
            targets.append(pick(namesOf(dst)));
    }
    strEdit = QStringLiteral("moveFilesBetweenNodes %1 -> %2: %3 -> %4")
                  .arg(from, to, sources.join(','), targets.join(','));
    outsideFor(join(from, sources.last()), join(to, targets.first()), false);
    WALK_BEFORE;
    QStringList used = targets;
    const bool ok = subject->moveFilesBetweenNodes(src, dst, sources, used);
    // In the list read back, an empty entry stands for a file that stayed in the source, so an
    // untouched wish list becomes k empty entries.
    if (!ok && !subject->namesAfterFailure() && used == targets)
        used = QStringList(k); // moved nothing
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", used.join(','));
    bool allMoved = true;
    for (int i = 0; i < k; ++i) {
        if (!used.at(i).isEmpty())
            moves.append({join(from, sources.at(i)), join(to, used.at(i))});
        allMoved = allMoved && !used.at(i).isEmpty();
        // Each file must be listed on the side where it ended up, also when only part of the files
        // moved.
        expect(used.at(i).isEmpty() ? namesOf(src).contains(sources.at(i)) : namesOf(dst).contains(used.at(i)),
               "the names after moveFilesBetweenNodes");
    }
    WALK_AFTER("moveFilesBetweenNodes");
    expect(ok == allMoved, "the result of moveFilesBetweenNodes");
    return ok;
}

bool Walk::editDeleteFile(QList<Move> &moves)
{
    Node *n = pickFolderItem();
    const QStringList names = n ? namesOf(n) : QStringList();
    if (names.isEmpty())
        return editRestoreFile(moves);
    const QString dir = pathOf(n);
    const QString name = rng.bounded(100u) < 92 ? pick(names) : QStringLiteral("s");
    strEdit = QStringLiteral("deleteFile %1: %2").arg(dir, name);
    outsideFor(join(dir, name), join(IniMng::getString(DUST_PATH), lastPathComponent(name)), false);
    WALK_BEFORE;
    QString dustPath;
    const bool ok = subject->deleteFile(n, name, dustPath);
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", dustPath);
    if (ok) {
        moves.append({join(dir, name), dustPath});
        deletedFiles.append({n, dustPath, name});
    }
    WALK_AFTER("deleteFile");
    // The names must lose the file exactly when the delete succeeded. The subfolder s is exempt,
    // as it is not listed under its own name either way.
    expect(namesOf(n).contains(name) == !ok || name == QStringLiteral("s"), "the names after deleteFile");
    return ok;
}

bool Walk::editRestoreFile(QList<Move> &moves)
{
    if (deletedFiles.isEmpty())
        return editDeleteNode(moves);
    const int at = int(rng.bounded(quint32(deletedFiles.size())));
    const DeletedFile d = deletedFiles.at(at);
    // The item's present path is used: it may have been renamed since the file was deleted from
    // it.
    const QString dir = pathOf(d.item);
    strEdit = QStringLiteral("restoreFile %1: %2 -> %3").arg(dir, d.dustPath, d.name);
    outsideFor(d.dustPath, join(dir, d.name), false);
    WALK_BEFORE;
    QString used = d.name;
    const bool ok = subject->restoreFile(d.item, d.dustPath, used);
    strEdit += QStringLiteral(" [%1 %2]").arg(ok ? "ok" : "failed", used);
    if (ok) {
        moves.append({d.dustPath, join(dir, used)});
        deletedFiles.removeAt(at);
        expect(namesOf(d.item).contains(used), "the names after restoreFile");
    }
    WALK_AFTER("restoreFile");
    return ok;
}

// ---- the collection against the disk ----

bool Walk::agrees()
{
    for (Node *n : items()) {
        if (!(bFiles ? agreesFile(n) : agreesFolder(n)))
            return false;
    }
    return pairsAgree();
}

// A file item must be found under its path and have its file there, before the subject checks the
// rest.
bool Walk::agreesFile(Node *n)
{
    const QString path = pathOf(n);
    if (!expect(data->nodeByPath(path) == n, "path index of " + path))
        return false;
    if (!isFile(path)) {
        // Only an item whose file was moved aside and lost its name to
        // another file (after the item was dropped) may be without one.
        bool parked = false;
        for (const Aside &a : std::as_const(parkedForGood))
            parked = parked || a.origin == path;
        return expect(parked, "the item's file is missing: " + path);
    }
    return expectNone(subject->itemFault(n));
}

// For a folder the check goes both ways: pictures on disk must be listed, and listed names must
// exist. An archive is checked one way only, since members it does not list are accepted.
bool Walk::agreesFolder(Node *n)
{
    const QString dir = pathOf(n);
    if (!expect(data->nodeByPath(dir) == n, "path index of " + dir))
        return false;
    // While its folder or archive is away, the item holds what it held.
    if (bWide && isAway(dir))
        return expectNone(subject->itemFault(n));
    const QStringList names = namesOf(n);
    if (bWide && !archiveOf(dir).isEmpty()) {
        QStringList members;
        // The members are looked up by the archive's bytes and not by its path, so renaming the
        // archive does not lose them.
        for (const auto &m : archives.value(readFile(dir)))
            members.append(m.first);
        for (const QString &name : names) {
            if (!expect(members.contains(name), QStringLiteral("%1 lists %2, which it does not hold").arg(dir, name)))
                return false;
        }
        return expectNone(subject->itemFault(n));
    }
    if (!expect(isDir(dir), "the item's folder is missing: " + dir))
        return false;
    QStringList onDisk;
    fileList(dir, &onDisk, true, true);
    for (const QString &f : std::as_const(onDisk)) {
        // Names are kept relative to the item's folder, so a picture in the subfolder is compared
        // as s/x.jpg.
        const QString rel = QDir(dir).relativeFilePath(f);
        if (isImageFile(f) && !unlisted.contains(f)
            && !expect(names.contains(rel), QStringLiteral("%1 does not list %2").arg(dir, rel)))
            return false;
    }
    for (const QString &name : names) {
        if (bWide && isAway(join(dir, name)))
            continue;
        if (!expect(isFile(join(dir, name)), QStringLiteral("%1 lists %2, which is not there").arg(dir, name)))
            return false;
    }
    return expectNone(subject->itemFault(n));
}

bool Walk::pairsAgree()
{
    const QList<Node *> all = items();
    QSet<ItemPair> joined;
    for (Edge *e : data->edgeList(SetAll)) {
        QList<Node *> ends;
        data->edgeNodes(e, ends);
        if (!expect(ends.size() == 2 && all.contains(ends.at(0)) && all.contains(ends.at(1)),
                    "a pair of items outside the collection"))
            return false;
        // Ordered by address, so the same two items give the same key whichever end comes first,
        // and a second pair between them is noticed.
        Node *a = std::min(ends.at(0), ends.at(1));
        Node *b = std::max(ends.at(0), ends.at(1));
        if (!expect(!joined.contains(qMakePair(a, b)), "two pairs between two items"))
            return false;
        joined.insert(qMakePair(a, b));
        if (!expect(!e->baValue.isEmpty(), "a pair without a text"))
            return false;
        if (!expectNone(subject->pairFault(e, a, b)))
            return false;
    }
    return expectNone(subject->linksFault(all, joined));
}

// Returns an empty string when the walk passed, otherwise a report with the seed. The walk must be
// fresh, as start() builds its files and items.
QString run(Walk &walk, quint32 seed, int steps)
{
    if (!walk.start())
        return QStringLiteral("seed %1 at the start: %2").arg(seed).arg(walk.fault());
    for (int i = 0; i < steps; ++i) {
        if (!walk.step(i)) {
            // The steps that led there, for a replay with the seed.
            const QStringList &trail = walk.trail();
            // Only the last 40 entries are shown, fewer when the walk was shorter.
            const qsizetype from = qMax<qsizetype>(0, trail.size() - 40);
            return QStringLiteral("seed %1 step %2: %3\nthe steps that led there:\n  %4")
                .arg(seed)
                .arg(i)
                .arg(walk.fault(), trail.mid(from).join(QStringLiteral("\n  ")));
        }
    }
    // The wide walk's outside changes refuse more edits.
    const int share = walk.isWide() ? 20 : 5;
    // A walk that hardly edits, or never meets a refusal, proves little and is reported too. More
    // than a fifth of the edits must succeed, or a twentieth in the wide walk: of 1000, 200 are
    // too few and 201 enough, or 50 and 51.
    if (walk.succeeded() * share <= walk.succeeded() + walk.failed() || walk.failed() == 0)
        return QStringLiteral("seed %1: %2 edits succeeded, %3 failed").arg(seed).arg(walk.succeeded()).arg(walk.failed());
    return QString();
}

} // namespace EditWalk
