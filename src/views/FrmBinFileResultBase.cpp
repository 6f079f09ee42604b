/*
 * Sets up and tears down the table of compared file pairs: its headers, row colours, popup menu
 * and shortcuts. Pairs reported by the worker threads wait in pending lists, and a single-shot
 * timer calls flushSlice() to move them into the table in small portions. Those lists hold raw
 * pointers into the collection, so resetView() and the destructor empty them before the collection
 * is cleared. The threads work on that same collection, so the destructor also ends all of them
 * before it frees anything.
 */
#include "views/FrmBinFileResultBase.h"

#include "app/IniMng.h"
#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinFileReNode.h"
#include "bin/ThreadBinReEdge.h"
#include "views/ResultVScrollBar.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QShortcut>
#include <QTableView>

namespace {

// Row background by pair text, handed out by binFileKind().
const QColor kSameName("#c0ffc0");
const QColor kDiffName("#ffffc0");
const QColor kDiffFeature("#ffc0c0");

} // namespace

// Side A fills the first three columns, side B the next three, and the last two describe the pair
// itself. selectedNodes() depends on this grouping to turn a cell into an item, so a reordering
// must be made in both places.
QStringList FrmBinFileResultBase::headerLabels()
{
    return {tr("ThumbA"), tr("FileA"), tr("Lv (FileA)"), tr("ThumbB"),
            tr("FileB"),  tr("Lv (FileB)"), tr("Sim"), tr("Lv (Sim)")};
}

// Only the first three characters decide, so a text such as "1:1" may carry more behind them. A
// text with none of the three prefixes gets a default-constructed style.
SimKindStyle FrmBinFileResultBase::binFileKind(const QByteArray &text)
{
    if (text.startsWith("1:1"))
        return {kSameName, tr("same feature, same fname")};
    if (text.startsWith("1:0"))
        return {kDiffName, tr("same feature, diff fname")};
    if (text.startsWith("0:0"))
        return {kDiffFeature, tr("diff feature")};
    return {};
}

FrmBinFileResultBase::FrmBinFileResultBase(QWidget *parent) : PairResultView(parent)
{
    setupTable(headerLabels(), &FrmBinFileResultBase::binFileKind, new BFVScrollBar(table()));
    connect(table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { on_table_cellDoubleClicked(i.row(), i.column()); });
    buildPopup();
    buildShortcuts();
    // One timeout handles one turn; flushPending() starts the timer again itself while pairs or
    // rows are left over.
    tFlush.setSingleShot(true);
    connect(&tFlush, &QTimer::timeout, this, &FrmBinFileResultBase::flushSlice);
    resetView();
}

FrmBinFileResultBase::~FrmBinFileResultBase()
{
    // Nothing may run on the collection once the view is gone: stop every
    // thread, wait for it, then free the items and pairs.
    for (PipelineMaster *t : {static_cast<PipelineMaster *>(pThreadSearch),
                              static_cast<PipelineMaster *>(pThreadReEdge),
                              static_cast<PipelineMaster *>(pThreadReNode)})
        if (t) {
            // Cut the connections before the stop, so that the thread's finished() cannot queue a
            // call to endRun(), which would wait for and delete the same thread a second time.
            t->disconnect(this);
            t->slotStop();
            t->wait();
            delete t;
        }
    pThreadSearch = nullptr;
    pThreadReEdge = nullptr;
    pThreadReNode = nullptr;
    // The timer, the pending lists and the model's rows all lead to raw item or pair pointers, so
    // they are emptied before the collection lets go of its objects.
    tFlush.stop();
    lPendingEdges.clear();
    lPendingRows.clear();
    sPendingDelete.clear();
    pModel->clear();
    data.clearCollection();
    data.freeRetired();
}

void FrmBinFileResultBase::buildPopup()
{
    pPopup = new QMenu(this);
    auto make = [this](const QString &text, const QString &tip) {
        auto *a = new QAction(text, this);
        if (!tip.isEmpty())
            a->setStatusTip(tip);
        return a;
    };
    actProperty = make(tr("Property"), tr("Property of node,edge"));
    connect(actProperty, &QAction::triggered, this, &FrmBinFileResultBase::slotPopupProperty);
    // The action is created and connected in either case; the setting only decides whether the
    // menu offers it.
    if (IniMng::getBool(ZUD)) {
        pPopup->addAction(actProperty);
        pPopup->addSeparator();
    }
    actNodeRename = make(tr("Node rename"), tr("Rename the one node"));
    actNodeDelete = make(tr("Node delete"), tr("Delete the selected node"));
    actNodeLevelPlus = make(tr("Node Level +1"), tr("Selected / all node 's level +1"));
    actNodeLevelMinus = make(tr("Node Level -1"), tr("Selected / all node 's level -1"));
    actNodeLevelCustom = make(tr("Node Level ..."), tr("Selected / all node 's level set value"));
    actEdgeLevelPlus = make(tr("Edge Level +1"), tr("Selected / all edge 's level +1"));
    actEdgeLevelMinus = make(tr("Edge Level -1"), tr("Selected / all edge 's level -1"));
    actEdgeLevelCustom = make(tr("Edge Level ..."), tr("Selected / all edge 's level set value"));
    connect(actNodeLevelPlus, &QAction::triggered, this, &Frm::slotPopupNodeLevelPlus);
    connect(actNodeLevelMinus, &QAction::triggered, this, &Frm::slotPopupNodeLevelMinus);
    connect(actNodeLevelCustom, &QAction::triggered, this, &Frm::slotPopupNodeLevelCustom);
    connect(actEdgeLevelPlus, &QAction::triggered, this, &Frm::slotPopupEdgeLevelPlus);
    connect(actEdgeLevelMinus, &QAction::triggered, this, &Frm::slotPopupEdgeLevelMinus);
    connect(actEdgeLevelCustom, &QAction::triggered, this, &Frm::slotPopupEdgeLevelCustom);
    // The item edits go through the undo commands; until the view has them
    // the entries are shown but cannot be chosen.
    for (QAction *a : {actNodeRename, actNodeDelete, actNodeLevelPlus, actNodeLevelMinus,
                       actNodeLevelCustom, actEdgeLevelPlus, actEdgeLevelMinus, actEdgeLevelCustom})
        a->setEnabled(false);
    pPopup->addAction(actNodeRename);
    pPopup->addAction(actNodeDelete);
    pPopup->addAction(actNodeLevelPlus);
    pPopup->addAction(actNodeLevelMinus);
    pPopup->addAction(actNodeLevelCustom);
    pPopup->addSeparator();
    pPopup->addAction(actEdgeLevelPlus);
    pPopup->addAction(actEdgeLevelMinus);
    pPopup->addAction(actEdgeLevelCustom);
    pPopup->addSeparator();

    QAction *sortable = make(tr("Sortable"), QString());
    sortable->setCheckable(true);
    sortable->setChecked(true);
    connect(sortable, &QAction::triggered, this, &PairResultView::slotPopupTableSortable);
    setSortableAction(sortable);
    pPopup->addAction(sortable);
    pPopup->addSeparator();

    // The check mark is also set from code: on_table_cellDoubleClicked() checks it once both files
    // of a pair are found.
    actDlgImageViewer = make(tr("DlgImageViewer"), QString());
    actDlgImageViewer->setCheckable(true);
    actDlgImageViewer->setChecked(false);
    pPopup->addAction(actDlgImageViewer);

    // The entry is created only when the configured path names an existing file; a folder or a
    // missing path leaves it out of the menu.
    const QString explorer = IniMng::getString(EXPLORER_PATH);
    if (!explorer.isEmpty() && QFileInfo(explorer).isFile()) {
        actOpenExplorer = make(tr("Open Explorer"), QString());
        actOpenExplorer->setEnabled(false);
        pPopup->addAction(actOpenExplorer);
    }
}

void FrmBinFileResultBase::buildShortcuts()
{
    // Key sequences come from the settings and are read once here, so a changed setting does not
    // reach shortcuts that already exist. They are kept in lShortcuts.
    auto make = [this](int key) {
        auto *sc = new QShortcut(QKeySequence(IniMng::getString(key)), this);
        sc->setContext(Qt::WindowShortcut);
        lShortcuts << sc;
        return sc;
    };
    connect(make(KB_DOUBLE_CLICK), &QShortcut::activated, this, &FrmBinFileResultBase::slotDoubleClick);
    connect(make(KB_LEVEL_PLUS), &QShortcut::activated, this, &Frm::slotLevelPlus);
    connect(make(KB_LEVEL_MINUS), &QShortcut::activated, this, &Frm::slotLevelMinus);
    connect(make(KB_REVIEW), &QShortcut::activated, this, &FrmBinFileResultBase::slotReView);
    // The delete edit comes with the undo commands.
    make(KB_DELETE);
}

void FrmBinFileResultBase::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting the event keeps it from going on to the parent widget. popup() returns at once,
    // without waiting for a choice.
    event->accept();
    pPopup->popup(event->globalPos());
}

// Brings the view back to its empty state. Callers must make sure no thread is running, as
// slotInit() and slotClearCache() do, because the collection is cleared underneath it.
void FrmBinFileResultBase::resetView()
{
    tFlush.stop();
    lPendingEdges.clear();
    lPendingRows.clear();
    sPendingDelete.clear();
    data.clearCollection();
    strDataPath.clear();
    resetTable();
    // Retired objects are freed only after the table has been reset.
    data.freeRetired();
    applyNameDisplay();
}

// The first folder added through slotAddTarget() wins; until there is one, the collection's base
// folder is returned.
QString FrmBinFileResultBase::slotGetDataPath()
{
    return strDataPath.isEmpty() ? data.dirBase() : strDataPath;
}

bool FrmBinFileResultBase::slotSave(QString fpath)
{
    return IniMng::getBool(B_CACHE_MEM) ? slotSaveAsUseCache(fpath) : slotSaveAsComp(fpath);
}

// Calls the two-argument overload, so it does not loop back into the one-argument slotSave() that
// chooses between these two.
bool FrmBinFileResultBase::slotSaveAsComp(QString fpath) { return slotSave(fpath, true); }

bool FrmBinFileResultBase::slotSaveAsUseCache(QString fpath) { return slotSave(fpath, false); }

void FrmBinFileResultBase::slotWindowImageView() {}

void FrmBinFileResultBase::slotPopupProperty() {}

void FrmBinFileResultBase::slotDoubleClick()
{
    // With no current cell the index is invalid and the key does nothing; otherwise it takes the
    // same path as a mouse double click.
    const QModelIndex current = table()->currentIndex();
    if (current.isValid())
        on_table_cellDoubleClicked(current.row(), current.column());
}
