#include "views/ModeResultView.h"

#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "core/NodeFactory.h"
#include "pipeline/PipelineMaster.h"
#include "platform/Desktop.h"
#include "tableview/ThreadFrmImage.h"
#include "views/ResultVScrollBar.h"

#include <QCoreApplication>
#include <cstring>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QTableView>

#include <vector>

ModeResultView::ModeResultView(std::unique_ptr<DataModeBase> data, int mode, QWidget *parent)
    : PairResultView(parent), pData(std::move(data)), nMode(mode)
{
}

void ModeResultView::setupView(const QStringList &headers, SimKindStyleFn kindStyle, ResultVScrollBar *bar,
                              const PopupShape &popup)
{
    setupTable(headers, kindStyle, bar);
    connect(table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { on_table_cellDoubleClicked(i.row(), i.column()); });
    buildPopup(popup);
    buildShortcuts();
    tFlush.setSingleShot(true);
    connect(&tFlush, &QTimer::timeout, this, &ModeResultView::flushSlice);
    resetView();
}

ModeResultView::~ModeResultView()
{
    // Nothing may run on the collection once the view is gone: stop every
    // thread, wait for it, then free the items and pairs. (The window waits
    // for a step to end before it deletes the view; this is for the rest.)
    if (pDataThread) {
        pDataThread->disconnect(this);
        emit sig_ProgressStop();
        pDataThread->wait();
        pDataThread.reset();
    }
    if (workStep.isRunning()) {
        workStep.waitAndDrop();
        if (bEditStepPending)
            CmdMng::finishStep(false);
    }
    finishThread(pThreadSearch);
    finishThread(pThreadReEdge);
    finishThread(pThreadReNode);
    tFlush.stop();
    lPendingEdges.clear();
    lPendingRows.clear();
    sPendingDelete.clear();
    pModel->clear();
    if (bEndsWithProcess) {
        // Freeing tens of thousands of items and their indexes took longer
        // than the rest of the exit; every thread of the collection has
        // ended, and the memory goes with the process.
        pData->dropPagedBlocks();
        // Still reachable, so that a leak checker counts it as kept.
        static std::vector<DataModeBase *> *kept = new std::vector<DataModeBase *>;
        kept->push_back(pData.release());
        return;
    }
    pData->clearCollection();
    pData->freeRetired();
}

QString ModeResultView::viewText(const QMetaObject *view, const char *source)
{
    // The view's own class first, then each base up to this one: a text is
    // kept in the catalogue under the class that writes it.
    for (const QMetaObject *mo = view; mo; mo = mo->superClass()) {
        const QString text = QCoreApplication::translate(mo->className(), source);
        if (text != QLatin1String(source) || mo == &ModeResultView::staticMetaObject)
            return text;
    }
    return QString::fromUtf8(source);
}

QString ModeResultView::binText(const char *source) const { return viewText(metaObject(), source); }

void ModeResultView::buildPopup(const PopupShape &shape)
{
    pPopup = new QMenu(this);
    auto make = [this](const char *text, const char *tip) {
        auto *a = new QAction(binText(text), this);
        if (tip)
            a->setStatusTip(binText(tip));
        return a;
    };
    if (shape.bProperty) {
        actProperty = make(QT_TR_NOOP("Property"), QT_TR_NOOP("Property of node,edge"));
        connect(actProperty, &QAction::triggered, this, &ModeResultView::slotPopupProperty);
        if (IniMng::getBool(ZUD)) {
            pPopup->addAction(actProperty);
            pPopup->addSeparator();
        }
    }
    actNodeRename = make(QT_TR_NOOP("Node rename"), QT_TR_NOOP("Rename the one node"));
    actNodeDelete = make(QT_TR_NOOP("Node delete"), QT_TR_NOOP("Delete the selected node"));
    QAction *levels[6] = {make(QT_TR_NOOP("Node Level +1"), QT_TR_NOOP("Selected / all node 's level +1")),
                          make(QT_TR_NOOP("Node Level -1"), QT_TR_NOOP("Selected / all node 's level -1")),
                          make(QT_TR_NOOP("Node Level ..."), QT_TR_NOOP("Selected / all node 's level set value")),
                          make(QT_TR_NOOP("Edge Level +1"), QT_TR_NOOP("Selected / all edge 's level +1")),
                          make(QT_TR_NOOP("Edge Level -1"), QT_TR_NOOP("Selected / all edge 's level -1")),
                          make(QT_TR_NOOP("Edge Level ..."), QT_TR_NOOP("Selected / all edge 's level set value"))};
    connect(actNodeRename, &QAction::triggered, this, [this] { editNodeRename(); });
    connect(actNodeDelete, &QAction::triggered, this, [this] { editNodeDelete(); });
    connect(levels[0], &QAction::triggered, this, &Frm::slotPopupNodeLevelPlus);
    connect(levels[1], &QAction::triggered, this, &Frm::slotPopupNodeLevelMinus);
    connect(levels[2], &QAction::triggered, this, &Frm::slotPopupNodeLevelCustom);
    connect(levels[3], &QAction::triggered, this, &Frm::slotPopupEdgeLevelPlus);
    connect(levels[4], &QAction::triggered, this, &Frm::slotPopupEdgeLevelMinus);
    connect(levels[5], &QAction::triggered, this, &Frm::slotPopupEdgeLevelCustom);
    // Renames and deletes go through the view's undo commands; until it has
    // them the entries are shown but cannot be chosen. While a step runs
    // they are grey too (as the window's locked menus are).
    setItemEditsEnabled(false);
    connect(pPopup, &QMenu::aboutToShow, this, [this] {
        actNodeRename->setEnabled(bItemEditsOn && !isBusy());
        actNodeDelete->setEnabled(bItemEditsOn && !isBusy());
        if (actZip)
            actZip->setEnabled(!isBusy() && !isWorking());
    });
    pPopup->addAction(actNodeRename);
    pPopup->addAction(actNodeDelete);
    for (int i = 0; i < 6; ++i) {
        pPopup->addAction(levels[i]);
        if (i == 2 || i == 5)
            pPopup->addSeparator();
    }
    if (shape.bZip) {
        actZip = make(QT_TR_NOOP("Zip ..."), QT_TR_NOOP("Zip/UnZip"));
        connect(actZip, &QAction::triggered, this, &Frm::slotPopupFileZip);
        pPopup->addAction(actZip);
        pPopup->addSeparator();
    }

    QAction *sortable = make(QT_TR_NOOP("Sortable"), nullptr);
    sortable->setCheckable(true);
    sortable->setChecked(true);
    connect(sortable, &QAction::triggered, this, &PairResultView::slotPopupTableSortable);
    setSortableAction(sortable);
    pPopup->addAction(sortable);
    pPopup->addSeparator();

    actViewer = make(shape.viewerEntry, nullptr);
    // The image viewer entry of the file views is a check mark. Whatever
    // the selection, the entry can be chosen: the folder views open their
    // file view on the current row, or the first.
    actViewer->setCheckable(!strcmp(shape.viewerEntry, "DlgImageViewer"));
    connect(actViewer, &QAction::triggered, this, [this](bool checked) { viewerEntryTriggered(checked); });
    pPopup->addAction(actViewer);

    const QString explorer = IniMng::getString(EXPLORER_PATH);
    if (!explorer.isEmpty() && QFileInfo(explorer).isFile()) {
        actOpenExplorer = make(QT_TR_NOOP("Open Explorer"), nullptr);
        connect(actOpenExplorer, &QAction::triggered, this, &ModeResultView::slotPopupOpenExplorer);
        pPopup->addAction(actOpenExplorer);
    }
}

void ModeResultView::buildShortcuts()
{
    auto make = [this](int key) {
        auto *sc = new QShortcut(QKeySequence(IniMng::getString(key)), this);
        sc->setContext(Qt::WindowShortcut);
        lShortcuts << sc;
        return sc;
    };
    connect(make(KB_DOUBLE_CLICK), &QShortcut::activated, this, &ModeResultView::slotDoubleClick);
    connect(make(KB_LEVEL_PLUS), &QShortcut::activated, this, &Frm::slotLevelPlus);
    connect(make(KB_LEVEL_MINUS), &QShortcut::activated, this, &Frm::slotLevelMinus);
    connect(make(KB_REVIEW), &QShortcut::activated, this, &ModeResultView::slotReView);
    connect(make(KB_DELETE), &QShortcut::activated, this, [this] { editDelete(); });
}

void ModeResultView::setItemEditsEnabled(bool on)
{
    bItemEditsOn = on;
    actNodeRename->setEnabled(on);
    actNodeDelete->setEnabled(on);
}

bool ModeResultView::refusedAsBusy(bool alsoWhileWorking)
{
    if (!isBusy() && !(alsoWhileWorking && isWorking()))
        return false;
    emit sig_StatusMessage(binText("Busy: try again when the running step has ended"));
    return true;
}

void ModeResultView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    pPopup->popup(event->globalPos());
}

void ModeResultView::resetView()
{
    tFlush.stop();
    lPendingEdges.clear();
    lPendingRows.clear();
    sPendingDelete.clear();
    lViewerNodes.clear();
    nViewerRow = -1;
    viewerPairLeft();
    pData->clearCollection();
    strDataPath.clear();
    resetTable();
    pData->freeRetired();
    applyNameDisplay();
}

std::unique_ptr<Node> ModeResultView::copyOf(Node *n) const
{
    std::unique_ptr<Node> copy(createNode(nMode));
    pData->copyNode(n, copy.get());
    return copy;
}

QString ModeResultView::slotGetDataPath()
{
    return strDataPath.isEmpty() ? pData->dirBase() : strDataPath;
}

bool ModeResultView::slotSave(QString fpath)
{
    return IniMng::getBool(B_CACHE_MEM) ? slotSaveAsUseCache(fpath) : slotSaveAsComp(fpath);
}

bool ModeResultView::slotSaveAsComp(QString fpath) { return slotSave(fpath, true); }

bool ModeResultView::slotSaveAsUseCache(QString fpath) { return slotSave(fpath, false); }

void ModeResultView::slotPopupProperty()
{
    if (isBusy())
        return;
    flushPendingRows();
    const QModelIndex current = table()->currentIndex();
    if (!current.isValid() || current.row() >= pModel->rowCount())
        return;
    const int c = current.column();
    if (c == COL_SIM || c == COL_LEVEL_SIM) {
        const QList<Edge *> edges = selectedEdges();
        if (!edges.isEmpty())
            showInfo(binText("Edge Info"), edgeInfoText(*edges.first(), pData->pairText(edges.first())));
        return;
    }
    Node *n = pModel->pairAt(current.row()).pNode[c < COL_THUMB_B ? 0 : 1];
    if (pData->holdsNode(n, 0))
        showInfo(binText("Node Info"), propertyText(n));
}

QString ModeResultView::propertyText(Node *n) const
{
    const std::unique_ptr<Node> copy = copyOf(n);
    return QString("id:%1\npath:%2\nlevel:%3").arg(copy->nId).arg(copy->strPath).arg(copy->cLevel);
}

QString ModeResultView::edgeInfoText(const Edge &pair, const QByteArray &text)
{
    return QString("id:%1\nsimVal:%2\nlevel:%3").arg(pair.nId).arg(QString::fromLatin1(text)).arg(pair.cLevel);
}

void ModeResultView::showInfo(const QString &title, const QString &text)
{
    setBusy(true);
    QMessageBox::information(this, title, text, QMessageBox::Ok);
    setBusy(false);
}

QString ModeResultView::explorerFolderOf(Node *n) const { return copyOf(n)->strPath; }

void ModeResultView::slotPopupOpenExplorer()
{
    // The folder goes as it is: a Linux path keeps its "/".
    const QString explorer = IniMng::getString(EXPLORER_PATH);
    if (isBusy() || explorer.isEmpty() || !QFileInfo(explorer).isFile())
        return;
    for (Node *n : selectedNodes())
        if (pData->holdsNode(n, 0))
            Platform::startDetached(explorer, {explorerFolderOf(n)});
}

void ModeResultView::slotDoubleClick()
{
    const QModelIndex current = table()->currentIndex();
    if (current.isValid())
        on_table_cellDoubleClicked(current.row(), current.column());
}

int ModeResultView::reNodeSkipMax() const { return pData->nodeCount(SetS); }

bool ModeResultView::swapNewRow(const PairFilterSettings &f, const PairSide &a, const PairSide &b) const
{
    return swapSides(f.nNodeComp, f.bCompInverse, a, b);
}

void ModeResultView::sameTwinInReview(Node *) {}

void ModeResultView::requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side)
{
    // A file is its own picture; a folder's is its first file (the
    // representative file of the item).
    if (!QFileInfo::exists(row.strPath[side]) || !pData->holdsNode(row.pNode[side], 0))
        return;
    const std::unique_ptr<Node> copy = copyOf(row.pNode[side]);
    const QString file = copy->filePath();
    if (!file.isEmpty())
        loader->addPath(file);
}

QString ModeResultView::thumbnailOwner(const QString &key) const
{
    // The item is the key itself (a file) or a folder above it: a folder's
    // first file may lie in a sub-folder.
    QString path = key;
    while (!path.isEmpty()) {
        if (pData->nodeByPath(path))
            return path;
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        path.truncate(slash);
    }
    return QString();
}
