// The edits of the byte file collection: they change items and pairs that are
// filed already, and the user's files with them. Each runs under mutexSub from
// start to end, disk work included, and changes the collection only once its
// move has succeeded.
#include "bin/DataBinFile.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "core/Edge.h"
#include "core/ItemPlace.h"
#include "core/NodeFactory.h"
#include "core/NodeBinFile.h"

#include <QMutexLocker>

// ---- edits ----

void DataBinFile::updateNodeKeys(Node *n, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    out.clear();
    NodeBinFile copy;
    copyNode(n, &copy);
    auto addOut = [&out, n](Node *m) {
        if (m != n && !out.contains(m))
            out.append(m);
    };

    const QByteArray old = mFN.lowestKeyOf(n);
    if (old != copy.baMd5) {
        if (!old.isEmpty()) {
            for (Node *m : itemsUnderKey_unlock(old))
                addOut(m);
        }
        // Afterwards the item stands under its current digest only.
        updateNodeIndex(n);
    }

    QList<Edge *> drop;
    {
        QMutexLocker lock(&mutex);
        for (const DataPairIndex *index : {&mNEs, &mNEq}) {
            for (Edge *e : index->values(n)) {
                for (Node *m : index->keysOf(e)) {
                    if (m == n)
                        continue;
                    NodeBinFile partner;
                    mergeNode(m, &partner);
                    if (copy.baMd5.isEmpty() || partner.baMd5 != copy.baMd5) {
                        addOut(m);
                        if (!drop.contains(e))
                            drop.append(e);
                    }
                }
            }
        }
    }
    // mutexSub is held throughout: no other edit drops these pairs meanwhile.
    for (Edge *e : std::as_const(drop))
        dropPair(e);

    refilePath(n, copy.strPath);
}

bool DataBinFile::renameNode(Node *n, QString &newPath)
{
    QMutexLocker sub(&mutexSub);
    NodeBinFile copy;
    copyNode(n, &copy);
    newPath = absoluteCleanPath(newPath);
    // The item is a file: a folder standing at its path is not its to move.
    if (copy.strPath.isEmpty() || !isFile(copy.strPath))
        return false;
    newPath = uniqueFileNameInDir(newPath);
    // A path that another item holds stays its own, also when that item's
    // file has vanished: a later edit of it would reach this file.
    if (ItemPlaces::underEdit(*this, n).heldByOther(newPath))
        return false;
    if (!moveFile(copy.strPath, newPath))
        return false;
    copy.strPath = newPath;
    updateNode(n, &copy);
    // A rename can turn "1:1" into "1:0" and back.
    struct Ends
    {
        Edge *e;
        Node *a;
        Node *b;
    };
    QList<Ends> pairs;
    {
        QMutexLocker lock(&mutex);
        for (const DataPairIndex *index : {&mNEs, &mNEq}) {
            for (Edge *e : index->values(n)) {
                const QList<Node *> ends = index->keysOf(e);
                if (ends.size() == 2)
                    pairs.append({e, ends.at(0), ends.at(1)});
            }
        }
    }
    for (const Ends &p : std::as_const(pairs)) {
        const QByteArray text = compareKeys_unlock(p.a, p.b);
        QMutexLocker lock(&mutex);
        p.e->baValue = text;
    }
    // The data file holds the old path until it is saved again.
    QMutexLocker lock(&mutex);
    bModified = true;
    lock.unlock();
    refilePath(n, newPath);
    return true;
}

bool DataBinFile::deleteNode(Node *n, QString &dustPath)
{
    QMutexLocker sub(&mutexSub);
    const QString path = pathOf(n);
    // Only the item's file is moved; anything else at its path (a folder put
    // there outside the program) stays, and the item leaves as one whose file
    // is gone.
    if (isFile(path)) {
        QString dust = dustPathFor(path);
        // The item leaves only once its file is in the dust folder, from
        // where the undo brings it back.
        if (dust.isEmpty() || !moveToUnique(path, dust))
            return false;
        dustPath = dust;
    }
    unfileItem_unlock(n);
    return true;
}
