#pragma once
// The file edits of DataHistogramDir (DataHistogramDir.h): they move the
// user's image files and keep each item's names and histograms (paired by
// the kind's rule, pairing()), its tree leaf and its pairs in step with the
// disk. Each checks and moves under mutexSub and changes an item only as
// far as its moves succeeded; the histograms of the files an edit adds are
// made with the lock released (readAddedFeatures), and the edit then goes
// into the item as it is by then. Included by DataHistogramDirImpl.h.
#include "core/DataHistogramDir.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/Node.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QMutexLocker>
#include <QSet>

#include <memory>

namespace histogram_dir {

inline QString relativeTo(const QString &folder, const QString &path)
{
    return QDir(folder).relativeFilePath(path);
}

// The file of name inside folder, or an empty text when name leaves the
// folder or is no file (a sub-folder is never moved as one file).
inline QString fileInside(const QString &folder, const QString &name)
{
    const QString path = pathInsideItem(folder, name);
    return !path.isEmpty() && isFile(path) ? path : QString();
}

// What one edit does to an item's list: names taken out, names renamed, and
// files added with their histograms. Names and histograms pair by the kind's
// rule (FeaturePairing): a histogram follows its file while the file's name
// carries one, and a file whose new name comes to carry one is read.
template <class Item, class Feature>
struct ListEdit
{
    using Pairing = FeaturePairing<Item, Feature>;

    QSet<QString> removed;
    QMap<QString, QString> renamed; // old name -> new name
    QList<QPair<QString, Feature>> added;
    // Added files whose histograms are still to be made: index in added,
    // path of the file.
    QList<QPair<qsizetype, QString>> unread;

    bool isEmpty() const { return removed.isEmpty() && renamed.isEmpty() && added.isEmpty(); }

    // A file added under name, now at path: read when its name carries a
    // histogram.
    void addFile(const Pairing &pairing, const QString &name, const QString &path)
    {
        if (pairing.carries(name))
            unread.append({added.size(), path});
        added.append({name, Feature()});
    }

    // The file of oldName (listed in copy or not) renamed to newName, now
    // at path.
    void renameFile(const Pairing &pairing, const Item &copy, const QString &oldName, const QString &newName,
                    const QString &path)
    {
        if (!copy.lFileNames.contains(oldName)) {
            addFile(pairing, newName, path);
        } else if (pairing.carries(newName) && !pairing.carries(oldName)) {
            // It held no histogram: it is made now.
            removed.insert(oldName);
            addFile(pairing, newName, path);
        } else {
            renamed.insert(oldName, newName);
        }
    }

    // Names and histograms rebuilt in ascending name order. Names left as
    // they are go first, so that a file moved onto a name the item still
    // lists (its file gone) brings its own histogram to that name.
    void applyTo(Item &copy, const Pairing &pairing) const
    {
        const QHash<QString, Feature> held = pairing.byName(copy);
        QMap<QString, Feature> entries;
        for (const QString &name : std::as_const(copy.lFileNames)) {
            if (!removed.contains(name) && !renamed.contains(name))
                entries.insert(name, held.value(name));
        }
        for (const QString &name : std::as_const(copy.lFileNames)) {
            if (!removed.contains(name) && renamed.contains(name))
                entries.insert(renamed.value(name), held.value(name));
        }
        for (const auto &a : added)
            entries.insert(a.first, a.second);
        pairing.assign(copy, entries);
    }
};


// The dust path of a deleted file: always the common dust folder, under the
// file's own name (the dust folder is flat). Empty when the dust folder is
// refused.
inline QString fileDustPath(const QString &name)
{
    const QString dust = IniMng::getString(DUST_PATH);
    const QString file = lastPathComponent(name);
    if (isRefusedProgramDir(dust) || !isPlainName(file))
        return QString();
    return QDir::cleanPath(dust) + QLatin1Char('/') + file;
}

template <class Item>
struct ItemCopy
{
    std::unique_ptr<Node> node;
    Item *dir() const { return static_cast<Item *>(node.get()); }
};

} // namespace histogram_dir

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::commitEdit_unlock(Node *item, const Node *edited)
{
    updateNode(item, edited);
    setModified();
    relinkNode_unlock(item);
}

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::readAddedFeatures(QMutexLocker<QMutex> &sub,
                                                               histogram_dir::ListEdit<Item, Feature> &edit) const
{
    if (edit.unread.isEmpty())
        return;
    sub.unlock();
    for (const auto &u : std::as_const(edit.unread))
        edit.added[u.first].second = this->featureOfFile(u.second);
    edit.unread.clear();
    sub.relock();
}

template <class Base, class Item, class Feature>
std::unique_ptr<Node> DataHistogramDir<Base, Item, Feature>::editedCopy_unlock(
    Node *item, const histogram_dir::ListEdit<Item, Feature> &edit)
{
    if (!containsNode(item, SetAll))
        return nullptr; // taken out meanwhile: nothing to write back
    auto copy = std::make_unique<Item>();
    // The lock was released since the edit was checked: it goes into the
    // item as it is now. Should the stored item have lost histograms
    // meanwhile (re-read by a recheck), the names follow the disk and the
    // histograms are left to the next completion: pairing the old ones with
    // the new names by index would mismatch them.
    const bool whole = completedCopy_unlock(item, copy.get());
    edit.applyTo(*copy, pairing());
    if (!whole)
        copy->lFeatures.clear();
    return copy;
}

template <class Base, class Item, class Feature>
void DataHistogramDir<Base, Item, Feature>::commitEdit_unlock(Node *item, const histogram_dir::ListEdit<Item, Feature> &edit)
{
    if (const std::unique_ptr<Node> copy = editedCopy_unlock(item, edit))
        commitEdit_unlock(item, copy.get());
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::renameFile(Node *item, const QString &oldName, QString &newName)
{
    const typename Base::CompletionHold hold(*this, withPartners({item}));
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetAll) || !completeFeatures_unlock(item))
        return false;
    const histogram_dir::ItemCopy<Item> copy{readItem(item)};
    const QString dir = copy.dir()->strPath;
    const QString from = histogram_dir::fileInside(dir, oldName);
    const QString to = pathInsideItem(dir, newName);
    if (from.isEmpty() || to.isEmpty())
        return false;
    const bool moved = moveDir(from, to);
    newName = histogram_dir::relativeTo(dir, to);
    if (!moved)
        return false;
    histogram_dir::ListEdit<Item, Feature> edit;
    edit.renameFile(pairing(), *copy.dir(), oldName, newName, to);
    readAddedFeatures(sub, edit);
    commitEdit_unlock(item, edit);
    return true;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::renameFileList(Node *item, const QStringList &oldNames, QStringList &newNames)
{
    const typename Base::CompletionHold hold(*this, withPartners({item}));
    QMutexLocker sub(&mutexSub);
    const qsizetype n = newNames.size();
    if (!containsNode(item, SetAll) || n == 0 || oldNames.size() < n || !completeFeatures_unlock(item))
        return false;
    const histogram_dir::ItemCopy<Item> copy{readItem(item)};
    const QString dir = copy.dir()->strPath;
    const QStringList olds = oldNames.mid(0, n);
    for (qsizetype i = 0; i < n; ++i) {
        if (histogram_dir::fileInside(dir, olds.at(i)).isEmpty() || pathInsideItem(dir, newNames.at(i)).isEmpty()
            || olds.indexOf(olds.at(i)) != i)
            return false;
    }

    QStringList at;
    const bool allDone = renameEntriesInDir(dir, olds, newNames, at);
    auto pathOf = [&dir](const QString &name) { return dir + QLatin1Char('/') + name; };

    // The lists say where each file is, also when moving back failed.
    histogram_dir::ListEdit<Item, Feature> edit;
    for (qsizetype i = 0; i < n; ++i) {
        if (at.at(i) != olds.at(i))
            edit.renameFile(pairing(), *copy.dir(), olds.at(i), at.at(i), pathOf(at.at(i)));
    }
    if (!edit.isEmpty()) {
        readAddedFeatures(sub, edit);
        commitEdit_unlock(item, edit);
    }
    if (allDone || !edit.isEmpty())
        newNames = at;
    return allDone;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::moveFilesBetweenNodes(Node *from, Node *to, const QStringList &names, QStringList &destNames)
{
    const typename Base::CompletionHold hold(*this, withPartners({from, to}));
    QMutexLocker sub(&mutexSub);
    const qsizetype n = names.size();
    if (from == to || n == 0 || destNames.size() < n || !containsNode(from, SetAll) || !containsNode(to, SetAll))
        return false;
    if (!completeFeatures_unlock(from) || !completeFeatures_unlock(to))
        return false;
    const histogram_dir::ItemCopy<Item> src{readItem(from)};
    const histogram_dir::ItemCopy<Item> dst{readItem(to)};
    const QString srcDir = src.dir()->strPath;
    const QString dstDir = dst.dir()->strPath;
    for (qsizetype i = 0; i < n; ++i) {
        // Only the source's own files, each once.
        if (histogram_dir::fileInside(srcDir, names.at(i)).isEmpty() || pathInsideItem(dstDir, destNames.at(i)).isEmpty()
            || !src.dir()->lFileNames.contains(names.at(i)) || names.indexOf(names.at(i)) != i)
            return false;
    }

    QStringList used(n);
    qsizetype done = 0;
    for (; done < n; ++done) {
        QString target = pathInsideItem(dstDir, destNames.at(done));
        if (!moveToUnique(pathInsideItem(srcDir, names.at(done)), target))
            break;
        used[done] = histogram_dir::relativeTo(dstDir, target);
    }
    if (done < n) {
        // The source names were freed by these moves: back the same way.
        for (qsizetype i = done - 1; i >= 0; --i) {
            if (moveDir(pathInsideItem(dstDir, used.at(i)), pathInsideItem(srcDir, names.at(i))))
                used[i].clear();
        }
    }

    // Each histogram moves with its file while its name in to carries one.
    const FeaturePairing<Item, Feature> rule = pairing();
    const QHash<QString, Feature> held = rule.byName(*src.dir());
    histogram_dir::ListEdit<Item, Feature> fromEdit, toEdit;
    for (qsizetype i = 0; i < n; ++i) {
        if (used.at(i).isEmpty())
            continue;
        fromEdit.removed.insert(names.at(i));
        if (held.contains(names.at(i)) || !rule.carries(used.at(i)))
            toEdit.added.append({used.at(i), held.value(names.at(i))});
        else
            toEdit.addFile(rule, used.at(i), pathInsideItem(dstDir, used.at(i)));
    }
    if (!toEdit.added.isEmpty()) {
        readAddedFeatures(sub, toEdit);
        const std::unique_ptr<Node> srcNow = editedCopy_unlock(from, fromEdit);
        const std::unique_ptr<Node> dstNow = editedCopy_unlock(to, toEdit);
        if (srcNow)
            updateNode(from, srcNow.get());
        if (dstNow)
            updateNode(to, dstNow.get());
        setModified();
        if (srcNow)
            relinkNode_unlock(from);
        if (dstNow)
            relinkNode_unlock(to);
    }
    if (done == n || !toEdit.added.isEmpty()) {
        for (qsizetype i = 0; i < n; ++i)
            destNames[i] = used.at(i);
    }
    return done == n;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::deleteFile(Node *item, const QString &fileName, QString &dustPath)
{
    const typename Base::CompletionHold hold(*this, withPartners({item}));
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetAll) || !completeFeatures_unlock(item))
        return false;
    const histogram_dir::ItemCopy<Item> copy{readItem(item)};
    if (!copy.dir()->lFileNames.contains(fileName))
        return false;
    const QString from = histogram_dir::fileInside(copy.dir()->strPath, fileName);
    QString dust = from.isEmpty() ? QString() : histogram_dir::fileDustPath(fileName);
    if (!makeDustParent(dust) || !moveToUnique(from, dust))
        return false;
    dustPath = dust;
    histogram_dir::ListEdit<Item, Feature> edit;
    edit.removed.insert(fileName);
    commitEdit_unlock(item, edit);
    return true;
}

template <class Base, class Item, class Feature>
bool DataHistogramDir<Base, Item, Feature>::restoreFile(Node *item, const QString &dustPath, QString &fileName)
{
    const typename Base::CompletionHold hold(*this, withPartners({item}));
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetAll) || dustPath.isEmpty() || !isFile(dustPath) || !completeFeatures_unlock(item))
        return false;
    const histogram_dir::ItemCopy<Item> copy{readItem(item)};
    const QString dir = copy.dir()->strPath;
    QString to = pathInsideItem(dir, fileName);
    if (to.isEmpty() || !moveToUnique(dustPath, to))
        return false;
    fileName = histogram_dir::relativeTo(dir, to);
    histogram_dir::ListEdit<Item, Feature> edit;
    edit.addFile(pairing(), fileName, to);
    readAddedFeatures(sub, edit);
    commitEdit_unlock(item, edit);
    return true;
}

