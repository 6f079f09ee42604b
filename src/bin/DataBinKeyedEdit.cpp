// The edits of the byte folder and group collections: they change the user's
// folders and files and keep the collection in step with the disk. Each
// checks and moves under mutexSub and changes the collection only as far as
// its moves succeeded; the digests a file edit needs are read with the lock
// released (commitListEdit).
#include "bin/DataBinKeyed.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/ItemPlace.h"
#include "core/NodeNames.h"
#include "core/NodeRecord.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QMutexLocker>
#include <QSet>

namespace {

QString relativeTo(const QString &folder, const QString &path)
{
    return QDir(folder).relativeFilePath(path);
}

} // namespace

// ---- the full-check answers of the disk steps ----

void DataBinKeyed::refreshKeys(NodeNames &copy) const
{
    QList<QByteArray> &md5s = md5sOf(copy);
    md5s.clear();
    for (const QString &name : std::as_const(copy.lFileNames))
        md5s.append(digestOfFile(copy.strPath + QLatin1Char('/') + name));
}

QByteArray DataBinKeyed::digestOfFile(const QString &path) const
{
    return AuxFile::md5(path);
}

bool DataBinKeyed::itemExists(const NodeNames &copy) const
{
    return isDir(copy.strPath);
}

bool DataBinKeyed::filesThereForEdit(const NodeNames &) const
{
    return true;
}

QString DataBinKeyed::freeItemPath(const NodeNames &, const QString &wanted, bool) const
{
    return uniqueName(wanted);
}

bool DataBinKeyed::moveItem(const NodeNames &copy, QString &to, bool followDisk) const
{
    to = freeItemPath(copy, to, followDisk);
    return moveDir(copy.strPath, to);
}

QString DataBinKeyed::fileDustPath(const NodeNames &, const QString &name) const
{
    // Always the common dust folder, under the file's own name: the dust
    // folder is flat, a sub-folder part would name a folder that is not there.
    const QString dust = IniMng::getString(DUST_PATH);
    const QString file = lastPathComponent(name);
    if (isRefusedProgramDir(dust) || !isPlainName(file))
        return QString();
    return QDir::cleanPath(dust) + QLatin1Char('/') + file;
}

// ---- list upkeep ----

void DataBinKeyed::applyListEdit(NodeNames &copy, const ListEdit &edit) const
{
    // Digests pair with names as comparedNames says, before the edit and
    // after it: a digest follows its file while the file's name carries one.
    const bool aligned = !lacksFingerprints(copy);
    QHash<QString, QByteArray> held; // name -> digest
    if (aligned) {
        const QList<QString> carrying = comparedNames(copy);
        for (qsizetype k = 0; k < carrying.size(); ++k)
            held.insert(carrying.at(k), md5sOf(copy).at(k));
    }
    QMap<QString, QByteArray> entries; // name -> digest, in name order
    QSet<QString> known;
    auto take = [&](const QString &name, const QString &from) {
        entries.insert(name, held.value(from));
        if (held.contains(from))
            known.insert(name);
        else
            known.remove(name);
    };
    // Names left as they are first: a file moved onto a name the item still
    // lists (its old file gone) brings its own digest to that name.
    for (const QString &name : std::as_const(copy.lFileNames)) {
        if (!edit.removed.contains(name) && !edit.renamed.contains(name))
            take(name, name);
    }
    for (const QString &name : std::as_const(copy.lFileNames)) {
        if (!edit.removed.contains(name) && edit.renamed.contains(name))
            take(edit.renamed.value(name), name);
    }
    for (const ListEdit::Added &a : edit.added) {
        entries.insert(a.name, a.md5);
        if (a.known)
            known.insert(a.name);
        else
            known.remove(a.name);
    }
    copy.lFileNames = entries.keys();
    QList<QByteArray> &md5s = md5sOf(copy);
    if (!aligned) {
        const QList<QByteArray> before = md5s;
        refreshKeys(copy);
        if (!sampledFromFileAway(copy))
            return;
        // The sample the edit asks for cannot be read now; what the item held
        // still names files it holds, but for those the edit took out.
        // Which held digest was whose is not known (a file rewritten since
        // the sample was read, a name taken over by another file): keep only
        // those a file still here gives, never one of a file the item no
        // longer has. The item then lacks the others until a completion
        // reads them once its files are back.
        md5s = heldOfPresentFiles(copy, before);
        return;
    }
    // A name that comes to carry a digest (renamed from another suffix,
    // added) has its file read.
    md5s.clear();
    for (const QString &name : comparedNames(copy)) {
        if (known.contains(name)) {
            md5s.append(entries.value(name));
            continue;
        }
        const QString file = digestFile(copy, name);
        const QByteArray md5 = digestOfFile(file);
        if (md5.isEmpty() && mayLackFingerprints() && !AuxFile::emptyIsFinal(file))
            continue; // not there: the item lacks it until it is back
        md5s.append(md5);
    }
}

bool DataBinKeyed::sampledFromFileAway(const NodeNames &copy) const
{
    if (!mayLackFingerprints() || !md5sOf(copy).contains(QByteArray()))
        return false;
    for (const QString &name : comparedNames(copy)) {
        if (!AuxFile::emptyIsFinal(digestFile(copy, name)))
            return true;
    }
    return false;
}

QList<QByteArray> DataBinKeyed::heldOfPresentFiles(const NodeNames &copy, const QList<QByteArray> &held) const
{
    QList<QByteArray> left = held, kept;
    for (const QString &name : comparedNames(copy)) {
        const QByteArray md5 = digestOfFile(digestFile(copy, name));
        if (!md5.isEmpty() && left.removeOne(md5))
            kept.append(md5);
    }
    // In the order the sample held them.
    QList<QByteArray> out;
    for (const QByteArray &md5 : held) {
        if (kept.removeOne(md5))
            out.append(md5);
    }
    return out;
}

void DataBinKeyed::commitFileEdit_unlock(Node *item, const NodeNames &copy)
{
    updateNode(item, &copy);
    setModified();
    relinkNode(item);
}

void DataBinKeyed::commitListEdit(QMutexLocker<QMutex> &sub, Node *item, const ListEdit &edit)
{
    const bool own = containsNode(item, SetAll);
    for (;;) {
        const std::unique_ptr<NodeNames> copy = readItem(item);
        const QByteArray base = NodeRecord::bytesOf(*copy);
        sub.unlock();
        applyListEdit(*copy, edit);
        sub.relock();
        if (own && !containsNode(item, SetAll))
            return; // taken out meanwhile: nothing to write back
        // Changed meanwhile (re-read, completed): the digests may belong to
        // names it no longer holds; made again from what it holds now.
        if (NodeRecord::bytesOf(*readItem(item)) == base) {
            commitFileEdit_unlock(item, *copy);
            return;
        }
    }
}

void DataBinKeyed::refileRecomputed(Node *item, const QList<QByteArray> &keep, const QList<QByteArray> &file)
{
    if (!containsNode(item, SetAll))
        return; // not one of ours: nothing of it is filed
    for (const QByteArray &key : mFN.keysOf(item)) {
        if (!keep.contains(key))
            mFN.removeAll(key, item);
    }
    for (const QByteArray &key : file)
        mFN.insertUnique(key, item);
}

// ---- whole items ----

bool DataBinKeyed::renameNode(Node *item, QString &newPath)
{
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    newPath = absoluteCleanPath(newPath);
    if (copy->strPath.isEmpty() || newPath == copy->strPath)
        return false;
    // Moving this folder would move or break the other item's folder.
    if (nestsOtherItem(item, copy->strPath, "rename"))
        return false;
    newPath = freeItemPath(*copy, newPath, true);
    // A path that another item holds stays its own, also when that item's
    // folder has vanished: a later edit of it would reach this one's folder.
    if (ItemPlaces::underEdit(*this, item).heldByOther(newPath))
        return false;
    // Nor into (or around) another item's folder: the two would nest, and
    // the undo could not move this one out again.
    if (nestsOtherItem(item, newPath, "rename"))
        return false;
    if (!moveDir(copy->strPath, newPath))
        return false;
    copy->strPath = newPath;
    updateNode(item, copy.get());
    setModified();
    // The folder names take part in the texts ("1:1:1" against "1:1:0").
    recomputePairs_unlock(item, nullptr, nullptr);
    refilePath(item, newPath);
    return true;
}

bool DataBinKeyed::deleteNode(Node *item, QString &dustPath)
{
    QMutexLocker sub(&mutexSub);
    // Into the dust it would take the other item's folder along, or a part
    // of it, and the undo brings back only this item.
    if (nestsOtherItem(item, readItem(item)->strPath, "delete"))
        return false;
    return deleteItem_unlock(item, dustPath, false);
}

bool DataBinKeyed::deleteItem_unlock(Node *item, QString &dustPath, bool dropMissing)
{
    const std::unique_ptr<NodeNames> copy = readItem(item);
    if (!itemExists(*copy)) {
        // Nothing to move and so nothing an undo could bring back.
        if (dropMissing)
            unfileItem_unlock(item);
        return dropMissing;
    }
    QString dust = dustPathFor(copy->strPath);
    if (dust.isEmpty())
        return false;
    const bool moved = moveItem(*copy, dust, false);
    dustPath = dust;
    // The item leaves only when its folder is in the dust: the undo moves it
    // back from there.
    if (!moved)
        return false;
    unfileItem_unlock(item);
    return true;
}

// ---- files of an item ----
// The file edits act on files only: a name that is a sub-folder (or a file
// replaced by one outside the program) is refused, never moved as one file.

bool DataBinKeyed::renameFile(Node *item, const QString &oldName, QString &newName)
{
    const CompletionHold hold(*this, comparedWith({item}));
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    const QString from = pathInsideItem(copy->strPath, oldName);
    const QString to = pathInsideItem(copy->strPath, newName);
    if (from.isEmpty() || to.isEmpty() || !filesThereForEdit(*copy))
        return false;
    const bool moved = isFile(from) && moveDir(from, to);
    newName = relativeTo(copy->strPath, to);
    if (!moved)
        return false;
    ListEdit edit;
    if (copy->lFileNames.contains(oldName))
        edit.renamed.insert(oldName, newName);
    else
        edit.added.append({newName, false, QByteArray()});
    commitListEdit(sub, item, edit);
    return true;
}

bool DataBinKeyed::renameFileList(Node *item, const QStringList &oldNames, QStringList &newNames)
{
    const CompletionHold hold(*this, comparedWith({item}));
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    const QString dir = copy->strPath;
    const qsizetype n = qMin(oldNames.size(), newNames.size());
    const bool there = filesThereForEdit(*copy);
    for (qsizetype i = 0; i < n; ++i) {
        const QString from = pathInsideItem(dir, oldNames.at(i));
        if (!there || from.isEmpty() || pathInsideItem(dir, newNames.at(i)).isEmpty() || !isFile(from)) {
            for (qsizetype j = 0; j < n; ++j)
                newNames[j] = oldNames.at(j); // nothing moved
            return false;
        }
    }

    QStringList at;
    const bool allDone = renameEntriesInDir(dir, oldNames.mid(0, n), newNames.mid(0, n), at);
    for (qsizetype i = 0; i < n; ++i)
        newNames[i] = at.at(i);

    ListEdit edit;
    for (qsizetype i = 0; i < n; ++i) {
        const QString &oldName = oldNames.at(i);
        if (at.at(i) == oldName || edit.renamed.contains(oldName))
            continue;
        if (copy->lFileNames.contains(oldName))
            edit.renamed.insert(oldName, at.at(i));
        else
            edit.added.append({at.at(i), false, QByteArray()});
    }
    if (!edit.isEmpty())
        commitListEdit(sub, item, edit);
    return allDone;
}

bool DataBinKeyed::moveFilesBetweenNodes(Node *source, Node *target, const QStringList &sourceNames,
                                         QStringList &targetNames)
{
    const CompletionHold hold(*this, comparedWith({source, target}));
    QMutexLocker sub(&mutexSub);
    if (source == target)
        return false;
    const std::unique_ptr<NodeNames> src = readItem(source);
    const std::unique_ptr<NodeNames> dst = readItem(target);
    const qsizetype n = qMin(sourceNames.size(), targetNames.size());
    auto skipped = [&](qsizetype i) { return sourceNames.at(i).isEmpty() || targetNames.at(i).isEmpty(); };
    const bool there = filesThereForEdit(*src) && filesThereForEdit(*dst);
    for (qsizetype i = 0; i < n; ++i) {
        if (skipped(i))
            continue;
        const QString from = pathInsideItem(src->strPath, sourceNames.at(i));
        if (!there || from.isEmpty() || pathInsideItem(dst->strPath, targetNames.at(i)).isEmpty() || !isFile(from)) {
            for (qsizetype j = 0; j < n; ++j)
                targetNames[j].clear(); // nothing moved
            return false;
        }
    }

    QList<bool> moved(n, false);
    bool allDone = true;
    for (qsizetype i = 0; i < n; ++i) {
        if (skipped(i) || !allDone) {
            targetNames[i].clear();
            continue;
        }
        QString to = pathInsideItem(dst->strPath, targetNames.at(i));
        allDone = moveToUnique(pathInsideItem(src->strPath, sourceNames.at(i)), to);
        moved[i] = allDone;
        targetNames[i] = allDone ? relativeTo(dst->strPath, to) : QString();
    }
    if (!allDone) {
        // The source names were freed by these moves: back the same way.
        for (qsizetype i = n - 1; i >= 0; --i) {
            if (moved.at(i)
                && moveDir(pathInsideItem(dst->strPath, targetNames.at(i)),
                           pathInsideItem(src->strPath, sourceNames.at(i)))) {
                moved[i] = false;
                targetNames[i].clear();
            }
        }
    }

    const QList<QByteArray> &srcMd5s = md5sOf(*src);
    const bool srcAligned = src->lFileNames.size() == srcMd5s.size();
    ListEdit fromEdit, toEdit;
    for (qsizetype i = 0; i < n; ++i) {
        if (!moved.at(i))
            continue;
        const qsizetype listed = src->lFileNames.indexOf(sourceNames.at(i));
        ListEdit::Added added{targetNames.at(i), false, QByteArray()};
        if (listed >= 0) {
            fromEdit.removed.insert(sourceNames.at(i));
            if (srcAligned)
                added = {targetNames.at(i), true, srcMd5s.at(listed)};
        }
        toEdit.added.append(added);
    }
    if (!toEdit.isEmpty()) {
        commitListEdit(sub, source, fromEdit);
        commitListEdit(sub, target, toEdit);
    }
    return allDone && !toEdit.isEmpty();
}

bool DataBinKeyed::deleteFile(Node *item, const QString &name, QString &dustPath)
{
    const CompletionHold hold(*this, comparedWith({item}));
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    if (!copy->lFileNames.contains(name) || !filesThereForEdit(*copy))
        return false;
    const QString from = pathInsideItem(copy->strPath, name);
    const QString dust = from.isEmpty() || !isFile(from) ? QString() : fileDustPath(*copy, name);
    if (dust.isEmpty())
        return false;
    dustPath = dust;
    if (!moveToUnique(from, dustPath))
        return false;
    ListEdit edit;
    edit.removed.insert(name);
    commitListEdit(sub, item, edit);
    return true;
}

bool DataBinKeyed::restoreFile(Node *item, const QString &dustPath, QString &name)
{
    const CompletionHold hold(*this, comparedWith({item}));
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    QString to = pathInsideItem(copy->strPath, name);
    if (to.isEmpty() || !isFile(dustPath) || !filesThereForEdit(*copy))
        return false;
    if (!moveToUnique(dustPath, to))
        return false;
    name = relativeTo(copy->strPath, to);
    ListEdit edit;
    edit.added.append({name, false, QByteArray()});
    commitListEdit(sub, item, edit);
    return true;
}
