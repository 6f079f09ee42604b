// Edits of the plan in the tree: renames on disk, group and destination
// changes, the image list and the folder-name editor, check propagation.
#include "category/FrmDirCategoryBase.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "category/CategoryPlan.h"

#include <QDir>
#include <QFile>
#include <QTreeWidgetItem>

namespace {

// Shown in column 1 for a row without a group; it is display text, so slotChangeGroup refuses it
// as a choice.
const QString kNoGroup = QStringLiteral("--");

// The children of row's whole subtree, breadth-first, row first.
QList<QTreeWidgetItem *> breadthFirst(QTreeWidgetItem *row)
{
    QList<QTreeWidgetItem *> rows{row};
    // The list grows while it is walked, so size() must be read again on each pass; the loop ends
    // once the last row added has no children.
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < rows.at(i)->childCount(); ++c)
            rows.append(rows.at(i)->child(c));
    }
    return rows;
}

} // namespace

// Searches mDirItem backwards, from row to path, by a linear scan. Only leaf rows are entered
// there, so an empty result also serves as the test for a middle row.
QString FrmDirCategoryBase::leafPathOf(QTreeWidgetItem *row) const
{
    for (auto it = mDirItem.cbegin(); it != mDirItem.cend(); ++it) {
        if (it.value() == row)
            return it.key();
    }
    return QString();
}

// False for middle rows as well as for leaves whose folder has gone from disk, so callers use it
// to tell a workable leaf from the rest.
bool FrmDirCategoryBase::hasExistingFolder(QTreeWidgetItem *row) const
{
    const QString path = leafPathOf(row);
    return !path.isEmpty() && QFile::exists(path);
}

// Collects the destinations already taken, which freeDestination needs to keep two folders from
// being planned onto one path. Callers that replan a leaf take out its old entry first, or the
// leaf would collide with itself.
QSet<QString> FrmDirCategoryBase::plannedDestinations() const
{
    QSet<QString> planned;
    for (const QString &d : mDirTo)
        planned.insert(d);
    return planned;
}

void FrmDirCategoryBase::openDirEditor(const QString &path) { pDialogs->showDirEditor(path, strDirTargetUp); }

// On a leaf that exists, the column picks the action; on other rows only the name can be edited.
// The slots called here work on the tree's current row, not on the row passed in.
void FrmDirCategoryBase::on_tree_itemDoubleClicked(QTreeWidgetItem *row, int column)
{
    if (!row || isWorking())
        return;
    if (hasExistingFolder(row)) {
        if (column == 0)
            nDcActMode == 2 ? slotPreView() : slotEditName();
        else if (column == 1)
            slotChangeGroup();
        else if (column == 2)
            slotEditTo();
    } else if (column == 0) {
        slotEditName();
    }
}

void FrmDirCategoryBase::slotPreView()
{
    QTreeWidgetItem *row = ui.tree->currentItem();
    if (row && hasExistingFolder(row))
        pDialogs->showImageList(leafPathOf(row));
}

void FrmDirCategoryBase::slotEditName()
{
    QTreeWidgetItem *row = ui.tree->currentItem();
    if (!row || isWorking())
        return;
    // A leaf is renamed through the shared editor, whose answer is handled in
    // slotDlgDirEditRename; the text prompt below serves the other rows.
    if (hasExistingFolder(row)) {
        openDirEditor(leafPathOf(row));
        return;
    }
    bool ok = false;
    const QString answer = prompts.askText(this, tr("Rename Dir"), tr("NewName="), row->text(0), &ok).trimmed();
    if (!ok || answer.isEmpty() || answer == row->text(0))
        return;
    renameMidDir(row, answer);
    pDialogs->hideDirEditor();
}

// Renames the folder behind a row on disk, then rekeys the leaves below it and the other stored
// paths. The maps are touched only after the move has succeeded, so a failure leaves the plan as
// it was.
void FrmDirCategoryBase::renameMidDir(QTreeWidgetItem *row, QString name)
{
    if (!row || isWorking())
        return;
    if (!isPlainName(name)) {
        prompts.inform(this, tr("Rename Dir"), tr("Not a folder name: %1").arg(name));
        return;
    }
    // The path is rebuilt from the row texts, starting one level above the common folder because
    // the top row carries that folder's own name. With a target of "/d/photos", a row "2020"
    // directly under the top has names = ["photos"], and "/d/photos/../photos" is cleaned to
    // "/d/photos". For the top row itself names is empty and the parent becomes "/d".
    QStringList names;
    for (QTreeWidgetItem *up = row->parent(); up; up = up->parent())
        names.prepend(up->text(0));
    const QString parent = absoluteCleanPath(strDirTargetUp + QLatin1Char('/') + names.join(QLatin1Char('/')));
    const QString oldPath = parent + QLatin1Char('/') + row->text(0);
    const QString wanted = parent + QLatin1Char('/') + name;
    QString newPath = wanted;
    // An existing folder is never the target: further candidates are made from the wanted name
    // until one is not on disk.
    for (int n = 1; QFile::exists(newPath); ++n)
        newPath = uniqueNameFrom(wanted, &n);
    // The name actually used may differ from the one typed, so the row text is taken from the
    // final path.
    const QString newName = QDir(parent).relativeFilePath(newPath);
    QStringList below;
    // The leaf paths are gathered before any key changes, and the later loop runs over this copy
    // because it takes entries out of mDirItem and puts them back.
    for (QTreeWidgetItem *r : breadthFirst(row)) {
        const QString leaf = leafPathOf(r);
        if (!leaf.isEmpty())
            below.append(leaf);
    }
    if (!moveDir(oldPath, newPath)) {
        prompts.inform(this, tr("Rename Dir"), tr("Failed Rename Dir\n%1").arg(oldPath));
        return;
    }
    // Only what lies below the renamed folder changes: a path that merely
    // begins with the same letters ("ab" beside "abc") is left alone.
    for (const QString &s : std::as_const(below)) {
        const QString moved = replacePathPrefix(s, oldPath, newPath);
        // Both maps are keyed by the leaf's source path and must change together. A leaf without a
        // group has no entry in mDirTo, hence the test.
        mDirItem.insert(moved, mDirItem.take(s));
        if (mDirTo.contains(s))
            mDirTo.insert(moved, mDirTo.take(s));
    }
    followRename(oldPath, newPath);
    row->setText(0, newName);
}

// Brings the stored paths other than the map keys into line after a folder was renamed on disk.
// Callers rekey mDirItem and mDirTo themselves.
void FrmDirCategoryBase::followRename(const QString &oldPath, const QString &newPath)
{
    for (QString &destination : mDirTo)
        destination = replacePathPrefix(destination, oldPath, newPath);
    for (QString &target : slTargetDir)
        target = replacePathPrefix(target, oldPath, newPath);
    if (!slTargetDir.isEmpty())
        ui.editTargetDPathFrom->setText(slTargetDir.first());
    // strDirTargetUp is derived from strDirTarget and has to be rebuilt with it; without the test
    // an empty target would turn into "/..".
    if (!strDirTarget.isEmpty()) {
        strDirTarget = replacePathPrefix(strDirTarget, oldPath, newPath);
        strDirTargetUp = strDirTarget + QStringLiteral("/..");
    }
    // The move-to folder and the base of the To texts may lie inside the
    // renamed folder (the top row's): later plans and edits go where it is now.
    strToBase = replacePathPrefix(strToBase, oldPath, newPath);
    strDirToSel = replacePathPrefix(strDirToSel, oldPath, newPath);
    const QString dirTo = replacePathPrefix(strDirTo, oldPath, newPath);
    if (dirTo != strDirTo) {
        strDirTo = dirTo;
        ui.editTargetDPathTo->setText(strDirTo);
    }
}

// Carries out a rename asked for in the editor and gives the leaf a new destination directly under
// the common folder. With a target of "/d/photos", renaming a leaf to "/d/photos/2020/trip" plans
// "/d/photos/trip", provided that path is free.
void FrmDirCategoryBase::slotDlgDirEditRename(QString oldPath, QString newPath)
{
    // The editor is shared: only folders of this plan are renamed here.
    if (isWorking() || !mDirItem.contains(oldPath))
        return;
    if (!moveDirUnique(oldPath, newPath)) {
        prompts.inform(this, tr("Rename Dir"), tr("Failed Rename Dir\n%1").arg(oldPath));
        return;
    }
    // The old destination is dropped before plannedDestinations is called, so that it does not
    // count as taken.
    mDirTo.remove(oldPath);
    followRename(oldPath, newPath); // a single-leaf plan: the leaf is the common folder
    const QString destination =
        freeDestination(strDirTarget + QLatin1Char('/') + lastPathComponent(newPath), plannedDestinations());
    mDirTo.insert(newPath, destination);
    if (QTreeWidgetItem *row = mDirItem.take(oldPath)) {
        row->setText(0, lastPathComponent(newPath));
        row->setText(2, QDir(strDirTarget).relativeFilePath(destination));
        mDirItem.insert(newPath, row);
        // A renamed folder is marked for moving, since slotExeMove takes checked rows only.
        row->setCheckState(0, Qt::Checked);
    }
    openDirEditor(newPath);
}

// Checks the current row and steps up or down to the nearest row without children, then opens the
// editor on it. The steps follow the rows as displayed, so rows inside a collapsed folder are
// passed over. If the tree ends first, the last row reached stays current and the editor stays
// hidden.
void FrmDirCategoryBase::walkLeafRows(bool up)
{
    pDialogs->hideDirEditor();
    QTreeWidgetItem *row = ui.tree->currentItem();
    if (!row)
        return;
    row->setCheckState(0, Qt::Checked);
    do {
        QTreeWidgetItem *next = up ? ui.tree->itemAbove(row) : ui.tree->itemBelow(row);
        if (!next)
            return;
        row = next;
        ui.tree->setCurrentItem(row);
        ui.tree->scrollToItem(row, QAbstractItemView::PositionAtCenter);
    } while (row->childCount() > 0);
    if (hasExistingFolder(row))
        openDirEditor(leafPathOf(row));
}

void FrmDirCategoryBase::slotDlgDirEditReturnPrev() { walkLeafRows(true); }
void FrmDirCategoryBase::slotDlgDirEditReturnNext() { walkLeafRows(false); }
void FrmDirCategoryBase::slotDlgDirEditReturnClose() { pDialogs->hideDirEditor(); }

// Gives one group to the current leaf or, from a middle row, to every childless row below it, and
// plans a fresh destination for each.
void FrmDirCategoryBase::slotChangeGroup()
{
    QTreeWidgetItem *current = ui.tree->currentItem();
    if (!current || isWorking())
        return;
    QList<QTreeWidgetItem *> rows;
    if (current->childCount() > 0) {
        for (QTreeWidgetItem *r : breadthFirst(current)) {
            if (r->childCount() == 0)
                rows.append(r);
        }
    } else {
        rows.append(current);
    }
    // The first row's group is handed to the chooser as its starting value, and the same variable
    // brings back the choice.
    QString group = rows.first()->text(1);
    // Escape or closing the chooser is no choice, and "--" (no group) is
    // never a group folder.
    if (!pDialogs->chooseGroup(this, table.slGroupList, &group) || group == QLatin1String("--99--")
        || group == kNoGroup || (!group.isEmpty() && !isSafeGroup(group)))
        return;
    QSet<QString> planned = plannedDestinations();
    for (QTreeWidgetItem *row : std::as_const(rows)) {
        const QString leaf = leafPathOf(row);
        if (leaf.isEmpty())
            continue;
        // The leaf's own old destination is released first; otherwise choosing the same group
        // again would find it taken.
        if (mDirTo.contains(leaf))
            planned.remove(mDirTo.take(leaf));
        // An empty group takes the leaf out of the plan: with no entry in mDirTo, slotExeMove does
        // not see it.
        if (group.isEmpty()) {
            row->setText(1, kNoGroup);
            row->setText(2, QString());
            continue;
        }
        // With strDirTo "/m" and group "A", the leaf "/d/x/trip" is planned to "/m/A/trip" and
        // shown as "A/trip".
        const QString destination = freeDestination(
            strDirTo + QLatin1Char('/') + group + QLatin1Char('/') + lastPathComponent(leaf), planned);
        // Recorded at once, so that a second "trip" later in this loop gets a different path.
        planned.insert(destination);
        mDirTo.insert(leaf, destination);
        row->setText(1, group);
        row->setText(2, QDir(strDirTo).relativeFilePath(destination));
    }
}

void FrmDirCategoryBase::slotEditTo()
{
    QTreeWidgetItem *row = ui.tree->currentItem();
    if (!row || isWorking())
        return;
    if (!hasExistingFolder(row)) {
        prompts.inform(this, tr("Re-Select"), tr("please select term cell"));
        return;
    }
    const QString leaf = leafPathOf(row);
    const QString before = mDirTo.value(leaf);
    bool ok = false;
    const QString answer = prompts.askText(this, tr("Rename ToPath"), tr("NewName="), before, &ok).trimmed();
    if (!ok || answer.isEmpty() || answer == before)
        return;
    // A relative answer means a place inside the folder the To texts start from.
    const QString wanted = resolveDestination(answer, strToBase, leaf);
    if (wanted.isEmpty()) {
        prompts.inform(this, tr("Rename ToPath"), tr("Not a destination for %1:\n%2").arg(leaf, answer));
        return;
    }
    // As in the other edits, the leaf's own entry goes before the taken paths are collected. This
    // happens only once the answer has been accepted, so a refused one leaves the plan unchanged.
    mDirTo.remove(leaf);
    const QString destination = freeDestination(wanted, plannedDestinations());
    mDirTo.insert(leaf, destination);
    row->setText(2, destination);
    pDialogs->hideDirEditor();
}

// Passes a check down to the whole subtree and then recomputes the ancestors. The signal also
// arrives for text changes, where the pass sets states that already agree.
void FrmDirCategoryBase::on_tree_itemChanged(QTreeWidgetItem *row, int)
{
    // Each setCheckState below emits itemChanged again; the flag turns those nested calls into
    // no-ops.
    static bool running = false;
    if (running || !row)
        return;
    running = true;
    const Qt::CheckState state = row->checkState(0);
    // A partial state describes the children; it is not given to them.
    if (state != Qt::PartiallyChecked) {
        for (QTreeWidgetItem *r : breadthFirst(row))
            r->setCheckState(0, state);
    }
    // Going from the nearest parent upwards lets each level count children that are already up to
    // date. With three children, two checked and one not, neither count reaches 3 and the parent
    // becomes partial; a partial child counts for neither side.
    for (QTreeWidgetItem *up = row->parent(); up; up = up->parent()) {
        int checked = 0, unchecked = 0;
        for (int c = 0; c < up->childCount(); ++c) {
            const Qt::CheckState s = up->child(c)->checkState(0);
            checked += s == Qt::Checked;
            unchecked += s == Qt::Unchecked;
        }
        up->setCheckState(0, unchecked == up->childCount() ? Qt::Unchecked
                             : checked == up->childCount() ? Qt::Checked
                                                           : Qt::PartiallyChecked);
    }
    running = false;
}

void FrmDirCategoryBase::on_tree_itemExpanded(QTreeWidgetItem *row)
{
    // setExpanded on the rows below emits itemExpanded again; the flag keeps each of them from
    // starting its own walk.
    static bool running = false;
    if (running || !row)
        return;
    running = true;
    for (QTreeWidgetItem *r : breadthFirst(row))
        r->setExpanded(true);
    running = false;
}

void FrmDirCategoryBase::on_tree_itemCollapsed(QTreeWidgetItem *row)
{
    static bool running = false;
    if (running || !row)
        return;
    running = true;
    for (QTreeWidgetItem *r : breadthFirst(row))
        r->setExpanded(false);
    running = false;
}
