// Categorising: the folder walk and the plan on a worker, then the tree.
#include "category/FrmDirCategoryBase.h"

#include "app/AuxPath.h"
#include "category/CategoryPlan.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidgetItem>

#include <memory>

bool FrmDirCategoryBase::isWorking() const { return bWorking; }

// Admits one step at a time and returns false, running neither callback, when another is under
// way. It does not clear bWorking: the apply callback, or the last one in a chain, must call
// endWork.
bool FrmDirCategoryBase::startWork(std::function<void()> work, std::function<void()> apply)
{
    if (bWorking)
        return false;
    bWorking = true;
    emit sig_workStarted();
    workStep.start(std::move(work), std::move(apply));
    return true;
}

void FrmDirCategoryBase::endWork(bool done, const QString &why)
{
    // Cleared before the signal, so that a directly connected slot can start the next step.
    bWorking = false;
    emit sig_workEnded(done, why);
}

// The returned function is called on the worker; the queued call brings the signal back to this
// object's thread.
std::function<void(int)> FrmDirCategoryBase::progressRelay()
{
    return [this](int k) {
        QMetaObject::invokeMethod(this, [this, k] { emit sig_StatusProgressSetVal(k); }, Qt::QueuedConnection);
    };
}

// Drops the old plan, then searches for leaf folders and plans their destinations on a worker; the
// tree is filled in the apply callback.
void FrmDirCategoryBase::categorize()
{
    if (isWorking())
        return;
    mDirTo.clear();
    // mDirItem holds plain pointers to rows that tree->clear() deletes, so both are emptied
    // together.
    mDirItem.clear();
    ui.tree->clear();
    strDirTarget.clear();
    strDirTargetUp.clear();
    strToBase.clear();
    nDir = 0;
    const QString common = commonPrefix(slTargetDir);
    // An empty target list passes this test and simply runs with an empty strDirTarget, for which
    // showPlan adds no rows.
    if (!slTargetDir.isEmpty() && !isUsableCommonFolder(common)) {
        // "" would plan into the current folder, "/" into the root.
        updateAlwaysDataInfo();
        prompts.inform(this, tr("Categorize"),
                       tr("The target folders share no common folder other than the root.\n"
                          "Nothing was planned; set targets inside one folder."));
        return;
    }
    strDirTarget = common;
    strDirTargetUp = strDirTarget.isEmpty() ? QString() : strDirTarget + QStringLiteral("/..");
    const bool useCategories = !table.lRegExp.isEmpty() && ui.chkCategoryFile->isChecked();
    // Paired with restoreOverrideCursor in the apply callback; override cursors stack, so each set
    // needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bWaitCursor = true;
    emit sig_StatusProgressStart(QStringLiteral("1/3; Search Dir..."));
    emit sig_StatusProgressRange(0, 0);
    bStop = false;

    struct Result
    {
        int found = 0;
        MovePlan plan;
    };
    auto result = std::make_shared<Result>();
    // The worker gets copies of the targets, the table and the folders, so it does not read
    // members that the form may change meanwhile; bStop is the state it shares with the form.
    const QStringList targets = slTargetDir;
    const CategoryTable tableCopy = table;
    const QString dirTo = strDirTo;
    const QString dirTarget = strDirTarget;
    const std::function<void(int)> progress = progressRelay();
    auto work = [this, result, targets, tableCopy, dirTo, dirTarget, useCategories, progress] {
        QStringList leaves = findLeafFolders(targets, &bStop);
        leaves.sort();
        result->found = leaves.size();
        // Queued like the progress values, so the new range arrives before the first value
        // planMoves reports.
        QMetaObject::invokeMethod(
            this,
            [this, n = leaves.size()] {
                emit sig_StatusProgressEnd(QStringLiteral("1/3; Search Dir End"));
                emit sig_StatusProgressStart(QStringLiteral("2/3; Categorize..."));
                emit sig_StatusProgressRange(0, n);
            },
            Qt::QueuedConnection);
        // A stop during the search ends that stage only; planning starts with a clear flag on the
        // leaves that were returned.
        bStop = false;
        result->plan = planMoves(leaves, useCategories ? &tableCopy : nullptr, dirTo, dirTarget, &bStop, progress);
    };
    startWork(work, [this, result, useCategories] {
        emit sig_StatusProgressEnd(QStringLiteral("2/3; Categorize End"));
        nDir = result->found;
        // Has to precede showPlan, which reads the destinations from mDirTo.
        mDirTo = result->plan.mDirTo;
        showPlan(result->plan.leaves, useCategories);
        QApplication::restoreOverrideCursor();
        bWaitCursor = false;
        endWork(true, QString());
    });
}

// Text, flags and check state are set before the row joins the tree, so these changes emit no
// itemChanged.
QTreeWidgetItem *FrmDirCategoryBase::makeRow(QTreeWidgetItem *parent, const QString &name)
{
    auto *row = new QTreeWidgetItem();
    row->setText(0, name);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Checked);
    if (parent)
        parent->addChild(row);
    else
        ui.tree->addTopLevelItem(row);
    return row;
}

void FrmDirCategoryBase::showPlan(const QStringList &leaves, bool useCategories)
{
    const QString nameBase = strDirTarget;
    // Taken before strDirTo may be replaced below: the plan was made against the earlier folder,
    // and its To texts must be relative to that one.
    strToBase = useCategories ? strDirTo : strDirTarget;
    if (!QFile::exists(strDirTo)) {
        strDirTo = strDirTarget;
        ui.editTargetDPathTo->setText(strDirTo);
    }
    const QDir toBase(strToBase);
    auto toText = [&](const QString &leaf) {
        const auto it = mDirTo.constFind(leaf);
        return it == mDirTo.cend() ? QString() : toBase.relativeFilePath(it.value());
    };
    // The sorted tree would reorder rows while they are added; every row
    // starts checked, so the check propagation has nothing to do.
    const bool sorting = ui.tree->isSortingEnabled();
    ui.tree->setSortingEnabled(false);
    // Holds until the function returns, so expanding rows here does not call on_tree_itemExpanded
    // either.
    const QSignalBlocker quiet(ui.tree);
    // When the common folder is itself the only leaf, its relative path would be ".", so the top
    // row stands for the leaf and is entered in mDirItem. In the other branch the top row is not
    // entered and counts as a middle row.
    if (leaves.size() == 1 && leaves.first() == strDirTarget) {
        QTreeWidgetItem *row = makeRow(nullptr, lastPathComponent(strDirTarget));
        row->setText(1, QStringLiteral("--"));
        row->setText(2, toText(strDirTarget));
        row->setExpanded(true);
        mDirItem.insert(strDirTarget, row);
    } else if (!strDirTarget.isEmpty()) {
        QTreeWidgetItem *top = makeRow(nullptr, lastPathComponent(strDirTarget));
        top->setExpanded(true);
        emit sig_StatusProgressStart(QStringLiteral("3/3; View..."));
        emit sig_StatusProgressRange(0, leaves.size());
        bStop = false;
        const QDir base(nameBase);
        // Maps the relative path of a middle folder to its row, so leaves in one folder share its
        // rows. The full path is the key because "2020/may" and "2021/may" are different folders
        // with the same last name.
        QHash<QString, QTreeWidgetItem *> middle;
        for (int k = 0; k < leaves.size(); ++k) {
            emit sig_StatusProgressSetVal(k);
            if (bStop)
                break;
            const QString &leaf = leaves.at(k);
            const QStringList parts = base.relativeFilePath(leaf).split(QLatin1Char('/'));
            QTreeWidgetItem *parent = top;
            QString key;
            // Only the parts before the last become middle rows. For "2020/may/trip" the keys are
            // "2020" and "2020/may", and "trip" becomes the leaf row below them.
            for (int i = 0; i + 1 < parts.size(); ++i) {
                key += (i ? QStringLiteral("/") : QString()) + parts.at(i);
                // The reference points into the hash, where a new key starts as null, so assigning
                // to row also stores it for the next leaf.
                QTreeWidgetItem *&row = middle[key];
                if (!row)
                    row = makeRow(parent, parts.at(i));
                parent = row;
            }
            QTreeWidgetItem *row = makeRow(parent, parts.last());
            const QString to = toText(leaf);
            // The To text is relative to the move-to folder here, so its first part is the group:
            // "A/trip" gives "A". A leaf without a destination gives an empty text and is shown as
            // "--".
            const QString group = useCategories ? to.section(QLatin1Char('/'), 0, 0) : QString();
            row->setText(1, group.isEmpty() ? QStringLiteral("--") : group);
            row->setText(2, to);
            mDirItem.insert(leaf, row);
        }
        emit sig_StatusProgressEnd(QStringLiteral("3/3; View End"));
        ui.tree->expandAll();
    }
    // Turning sorting back on only now sorts the finished tree once.
    ui.tree->setSortingEnabled(sorting);
    slotViewResizeRC(false);
    updateAlwaysDataInfo();
}
