// The item renames and deletes of every result view: the popup entries and
// the delete shortcut, which ask and then push the mode's undo commands, and
// the steps through which those commands' callbacks change the disk, the
// collection and the rows together.
//
// A step whose disk part cannot be done changes nothing and returns false
// (the command is then not kept, or stays where it was, and the user is
// told).
#include "views/ModeResultView.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "core/NodeFactory.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTableView>

#include <algorithm>
#include <memory>

// ---- rename and delete requests ----

Node *ModeResultView::currentCellNode() const
{
    const QModelIndex cur = table()->currentIndex();
    if (!cur.isValid() || cur.column() >= COL_SIM || cur.row() >= pModel->rowCount())
        return nullptr;
    return pModel->pairAt(cur.row()).pNode[cur.column() < COL_THUMB_B ? 0 : 1];
}

QString ModeResultView::typedItemPath(const QString &oldPath, const QString &name) const
{
    return parentPath(oldPath) + "/" + name;
}

bool ModeResultView::itemOnDisk(const QString &path) const { return QFileInfo::exists(path); }

void ModeResultView::slotPopupNodeRename()
{
    Node *n = isBusy() ? nullptr : currentCellNode();
    if (!n || !pData->holdsNode(n, 0))
        return;
    const QString path = copyOf(n)->strPath;
    if (!itemOnDisk(path)) {
        requestNodeDelete(n);
        return;
    }
    QString title = binText("Rename");
    QString name = lastPathComponent(path);
    QString newPath = path;
    bool ok = true;
    setBusy(true);
    while (ok) {
        name = QInputDialog::getText(this, title, binText("NewName="), QLineEdit::Normal, name, &ok).trimmed();
        if (!ok)
            break;
        // One path component only: a typed "/" or ".." would move the item
        // out of its folder.
        if (!isPlainName(name)) {
            QMessageBox::warning(this, title, binText("Not a file name: %1").arg(name));
            continue;
        }
        newPath = typedItemPath(path, name);
        title = binText("Rename(overlap)");
        if (newPath == path || !QFileInfo::exists(newPath))
            break;
    }
    setBusy(false);
    if (ok && newPath != path)
        slotRenameNode(n, newPath);
}

void ModeResultView::slotRenameNode(Node *node, QString newPath)
{
    if (isBusy() || !pData->holdsNode(node, 0))
        return;
    const QString path = copyOf(node)->strPath;
    // Whoever asks (the popup, a compare window), the item stays in its
    // folder under a name of its own.
    if (parentPath(newPath) != parentPath(path) || !isPlainName(lastPathComponent(newPath)))
        return;
    pushItemRename(path, newPath);
}

void ModeResultView::pushNodeDelete(Node *n) { pushItemDelete(copyOf(n)->strPath); }

void ModeResultView::slotPopupNodeDelete()
{
    if (isBusy())
        return;
    // Of two items joined by a pair only the first is deleted.
    for (Node *n : thinnedByPairs(selectedNodes()))
        requestNodeDelete(n);
}

void ModeResultView::slotDelete()
{
    if (isBusy())
        return;
    const QList<Node *> items = selectedNodes();
    const QModelIndex cur = table()->currentIndex();
    const int row = cur.isValid() ? cur.row() : -1;
    const int column = cur.isValid() ? cur.column() : -1;
    for (Node *n : items)
        requestNodeDelete(n);
    flushPendingRows();
    if (row >= 0 && row < pModel->rowCount()) {
        table()->setCurrentIndex(pModel->index(row, column));
        on_table_cellDoubleClicked(row, 0);
        activateWindow();
    }
}

// ---- the callbacks' steps ----
// Each step's disk part goes through runEditStep: at once on one file
// system, else on a worker with the undo manager waiting for its result.
// What a step writes back (the path used, the dust path) reaches the
// command's own fields, which the manager keeps until the step has ended.

bool ModeResultView::renameItemStep(const QString &from, QString &to)
{
    if (isBusy())
        return false;
    to = absoluteCleanPath(to);
    Node *n = pData->nodeByPath(from);
    if (!n)
        return false;
    if (copyOf(n)->strPath == to)
        return true;
    flushPendingRows();
    auto used = std::make_shared<QString>(to);
    auto moved = std::make_shared<bool>(false);
    QString *out = &to;
    return runEditStep(
        from, parentPath(to), binText("Move %1...").arg(lastPathComponent(from)),
        [this, n, used, moved] { *moved = moveItem(n, *used); },
        [this, n, used, moved, out] {
            if (!*moved || !pData->holdsNode(n, 0))
                return false;
            *out = *used;
            const QList<Node *> viewer = nViewerRow >= 0 ? lViewerNodes : QList<Node *>();
            if (viewer.size() == 2)
                nViewerRow = pModel->rowOfPair(viewer.at(0), viewer.at(1));
            const QList<Node *> one{n};
            updateNodeRows(&one);
            itemRenamed(n);
            if (nViewerRow >= 0 && viewer.contains(n))
                viewerPairRenamed();
            return true;
        });
}

bool ModeResultView::deleteItemStep(const QString &path, QString &dustPath)
{
    if (isBusy())
        return false;
    Node *n = pData->nodeByPath(path);
    // Only an item that is there goes into the dust: a command whose item
    // vanished meanwhile would otherwise keep a dust path that holds nothing
    // of it.
    if (!n || !itemOnDisk(path))
        return false;
    flushPendingRows();
    DeletedLevels levels;
    levels.nNode = copyOf(n)->cLevel;
    for (SetType set : {SetS, SetQ})
        for (Edge *e : pData->edgesOfNodes({n}, set)) {
            QList<Node *> two;
            pData->nodesOfEdge(e, two);
            for (Node *m : std::as_const(two))
                if (m != n)
                    levels.mEdge.insert(copyOf(m)->strPath, e->cLevel);
        }
    auto dust = std::make_shared<QString>();
    auto moved = std::make_shared<bool>(false);
    QString *out = &dustPath;
    return runEditStep(
        path, parentPath(dustPathFor(path)), binText("Delete %1...").arg(lastPathComponent(path)),
        [this, n, dust, moved] { *moved = dustItem(n, *dust); },
        [this, n, dust, moved, levels, out] {
            if (!*moved)
                return false;
            dropRowsOf(n);
            flushPendingRows();
            pData->retireNode(n);
            if (dust->isEmpty()) {
                // Its file or folder went away just now: the item only
                // left, and there is nothing to undo.
                updateAlwaysDataInfo();
                return false;
            }
            *out = *dust;
            mDeletedLevels.insert(*dust, levels);
            if (!isThreadRunning())
                pData->freeRetired();
            updateAlwaysDataInfo();
            return true;
        });
}

bool ModeResultView::restoreItemStep(QString &path, const QString &dustPath)
{
    if (isBusy() || dustPath.isEmpty() || !QFileInfo::exists(dustPath))
        return false;
    auto target = std::make_shared<QString>(path);
    auto moved = std::make_shared<bool>(false);
    auto made = std::make_shared<Node *>(nullptr);
    auto pairs = std::make_shared<QList<Edge *>>();
    QString *out = &path;
    // The move back, the reading of what came back and its pairing go
    // together on a worker: they read and fingerprint its files. The item
    // is made as a search makes it; none when what came back holds nothing
    // the mode keeps (the files are back all the same).
    return runReadingStep(
        binText("Restore %1...").arg(lastPathComponent(path)),
        [this, dustPath, target, moved, made, pairs] {
            *moved = moveToUnique(dustPath, *target);
            if (*moved)
                *made = pData->makeNode(*target);
            if (*made && pData->holdsNode(*made, 0))
                *pairs = linkWithCandidates(*made);
        },
        [this, dustPath, target, moved, made, pairs, out] {
            if (!*moved)
                return false;
            *out = *target;
            adoptRestoredItem(*made, *pairs, mDeletedLevels.take(dustPath));
            return true;
        });
}

QList<Edge *> ModeResultView::linkWithCandidates(Node *n)
{
    QList<Edge *> made;
    // As the search's pair stage does: a comparison that completes an item
    // (it then holds, and is found through, more fingerprints than its
    // sample) has that item looked up again, until no item grows. Else a
    // group made anew would pair only through its sample's pictures.
    const auto held = [this](Node *x) { return featureCount(copyOf(x).get()); };
    QList<Node *> work{n};
    QSet<Node *> queued{n};
    const auto again = [&](Node *x) {
        if (!queued.contains(x)) {
            work.append(x);
            queued.insert(x);
        }
    };
    while (!work.isEmpty()) {
        Node *x = work.takeFirst();
        queued.remove(x);
        if (!pData->holdsNode(x, 0))
            continue;
        const int before = held(x);
        QSet<Node *> seen;
        for (Node *m : pData->candidatesOf(x)) {
            // A group stands in the index once per sampled image: each
            // partner is linked once.
            if (m == x || seen.contains(m) || pData->findEdge(x, m))
                continue;
            seen.insert(m);
            const int partnerBefore = held(m);
            // Ordered by address, as the search's pair stage does.
            if (Edge *e = pData->compareAndLink(std::min(x, m), std::max(x, m), false))
                made.append(e);
            if (held(m) != partnerBefore)
                again(m);
        }
        if (held(x) != before)
            again(x);
    }
    return made;
}

void ModeResultView::adoptRestoredItem(Node *n, const QList<Edge *> &pairs, const DeletedLevels &levels)
{
    if (!n)
        return;
    if (!pData->holdsNode(n, 0)) {
        // A search filed the path again meanwhile: the collection keeps the
        // item it has.
        delete n;
        return;
    }
    if (levels.nNode >= 0) {
        const std::unique_ptr<Node> copy = copyOf(n);
        copy->cLevel = quint8(levels.nNode);
        pData->updateNode(n, copy.get());
    }
    for (Edge *e : pairs) {
        QList<Node *> two;
        pData->nodesOfEdge(e, two);
        if (two.size() != 2)
            continue; // dropped meanwhile
        const QString partner = copyOf(two.at(0) == n ? two.at(1) : two.at(0))->strPath;
        if (levels.mEdge.contains(partner))
            e->cLevel = quint8(levels.mEdge.value(partner));
        slotAddNewEdge(e);
    }
    flushPendingRows();
    pData->setModified();
    updateAlwaysDataInfo();
}
