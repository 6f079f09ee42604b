// The File menu: load, the three saves, the recent files, add, the clears,
// and drops on the window. Everything acts on the current view.
#include "mainwindow/MWKivoBase.h"

#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "mainwindow/FileDialogs.h"
#include "mainwindow/StatusNotice.h"
#include "views/Frm.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

QString MWKivoBase::withDataSuffix(const QString &path, const QString &suffix)
{
    return path.endsWith(suffix) ? path : path + suffix;
}

QString MWKivoBase::dataFileFilter() const
{
    return tr("KivoData (*%1);;All (*.*)").arg(lDataSuffix.value(iMode));
}

void MWKivoBase::loadIntoCurrent(const QString &path, StepEnd then)
{
    Frm *view = currentFrm();
    if (!view) {
        if (then)
            then(false, tr("no view"));
        return;
    }
    afterViewStep(
        view, [view, path] { return view->slotLoadAdd(path); },
        [this, view, then](bool done, const QString &why) {
            view->slotReView();
            // The review's information line must not hide why the load
            // failed: the reason stays until the next command.
            if (!done && !why.isEmpty())
                pNotice->showUntilNextCommand(why);
            if (then)
                then(done, why);
        });
}

void MWKivoBase::saveCurrent(const QString &path, int type, StepEnd then)
{
    Frm *view = currentFrm();
    if (!view || type < 0 || type > 2) {
        if (then)
            then(false, tr("no view"));
        return;
    }
    afterViewStep(
        view,
        [view, path, type] {
            switch (type) {
            case 1: return view->slotSaveAsComp(path);
            case 2: return view->slotSaveAsUseCache(path);
            default: return view->slotSave(path);
            }
        },
        [this, path, then](bool done, const QString &why) {
            // A file that was not written is no recent file, and the
            // reason stays on screen until the next command, as a load's.
            if (done)
                addRecentFile(path);
            else if (!why.isEmpty())
                pNotice->showUntilNextCommand(why);
            if (then)
                then(done, why);
        });
}

void MWKivoBase::slotFileLoad()
{
    Frm *view = currentFrm();
    // While a view works its data must not change under it.
    if (!view || isMenuLocked())
        return;
    if (view->slotIsEdit() && IniMng::getBool(CONFIRM_CLOSE_EVENT)
        && QMessageBox::critical(this, tr("Load"), tr("will be loading without save. continue ?"),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               != QMessageBox::Ok)
        return;
    const QString path = FileDialogs::openFile(this, tr("Load file name"), strLastDir, dataFileFilter());
    if (path.isEmpty() || !isFile(path))
        return;
    strLastDir = parentPath(path);
    loadAsRecentFile(path, true);
}

void MWKivoBase::slotFileSave()
{
    Frm *view = currentFrm();
    if (!view)
        return;
    const bool ask = !isFile(view->slotGetDataPath());
    slotFileSaveAsName(ask, ask, 0);
}

void MWKivoBase::slotFileSaveAsName(bool askName, bool confirm, int type)
{
    Frm *view = currentFrm();
    if (!view || isMenuLocked())
        return;
    const QString suffix = lDataSuffix.value(iMode);
    QString path = view->slotGetDataPath();
    if (askName || path.isEmpty() || isDir(path)) {
        // A base folder proposes a file named like the folder inside it.
        if (isDir(path))
            path += QLatin1Char('/') + lastPathComponent(path);
        // The dialog shows the name as it will be saved; a name typed
        // without the suffix gets it, as the batch save gives it, or File >
        // Load's filter and a batch load would not find the file again.
        if (!path.isEmpty())
            path = withDataSuffix(path, suffix);
        path = FileDialogs::saveFile(this, tr("Save file name"), path, dataFileFilter());
        if (!suffix.isEmpty() && path.endsWith(suffix + suffix))
            path.chop(suffix.size());
        if (!path.isEmpty())
            path = withDataSuffix(path, suffix);
    }
    if (confirm && isFile(path)
        && QMessageBox::warning(this, tr("Overwrite"), tr("Overwirte OK ?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               != QMessageBox::Ok)
        return;
    if (path.isEmpty() || type < 0 || type > 2)
        return;
    strLastDir = parentPath(path);
    saveCurrent(path, type);
}

void MWKivoBase::slotFileSaveAsComp()
{
    slotFileSaveAsName(true, true, 1);
}

void MWKivoBase::slotFileSaveAsUseCache()
{
    slotFileSaveAsName(true, true, 2);
}

void MWKivoBase::addRecentFile(const QString &path)
{
    putFirstInRecentFiles(path, true);
}

void MWKivoBase::putFirstInRecentFiles(const QString &path, bool trim)
{
    QStringList list = IniMng::getStringList(RECENT_FILE_LIST);
    list.removeOne(path);
    list.prepend(path);
    const int max = IniMng::getInt(RECENT_FILE_MAX);
    while (trim && list.size() > qMax(max, 0))
        list.removeLast();
    IniMng::instance()->setStringList(RECENT_FILE_LIST, list);
    updateMenu();
}

void MWKivoBase::loadAsRecentFile(const QString &path, bool trim, StepEnd then)
{
    // Every load (File > Load, a recent entry, a drop, the automatic load,
    // a batch load) goes to the view the file belongs to.
    changeModeBySuffix(path);
    const QStringList before = IniMng::getStringList(RECENT_FILE_LIST);
    putFirstInRecentFiles(path, trim);
    const QStringList added = IniMng::getStringList(RECENT_FILE_LIST);
    loadIntoCurrent(path, [this, path, before, added, then](bool done, const QString &why) {
        if (!done) {
            // Otherwise every start with INIT_AUTO_LOAD would try the file
            // again. The list is put back as it was before, entries the
            // front place pushed out included, unless it changed meanwhile.
            QStringList list = IniMng::getStringList(RECENT_FILE_LIST);
            if (list == added)
                list = before;
            list.removeAll(path);
            IniMng::instance()->setStringList(RECENT_FILE_LIST, list);
            updateMenu();
        }
        if (then)
            then(done, why);
    });
}

void MWKivoBase::slotFileRecentFile(QAction *action)
{
    const QString path = action ? action->data().toString() : QString();
    if (path.isEmpty() || isMenuLocked())
        return;
    if (!isFile(path)) {
        putFirstInRecentFiles(path, false);
        return;
    }
    loadAsRecentFile(path, false);
}

void MWKivoBase::slotFileClearRecentFiles()
{
    IniMng::instance()->setStringList(RECENT_FILE_LIST, QStringList());
    updateMenu();
}

void MWKivoBase::slotFileAdd()
{
    Frm *view = currentFrm();
    if (!view || isMenuLocked())
        return;
    const QString dir = FileDialogs::existingFolder(this, tr("Select Directory"), lLastTarget.value(0));
    if (dir.isEmpty())
        return;
    strLastDir = dir;
    lLastTarget = QStringList{dir};
    view->showSubWindow();
    view->slotAddTarget(lLastTarget);
}

void MWKivoBase::clearViews(const char *tag, bool all, bool cache)
{
    // A view that works (search, load, save, conversion) keeps its data.
    if (isMenuLocked())
        return;
    const bool log = IniMng::getBool(B_LOG);
    if (log) {
        LogMng::info(QLatin1String(tag));
        LogMng::info(QStringLiteral("  mem:%1").arg(memoryBaseline()));
    }
    QList<Frm *> views;
    if (all)
        for (Frm *view : std::as_const(lFrm))
            if (view && view != currentFrm())
                views.append(view);
    if (Frm *current = currentFrm())
        views.append(current);
    for (Frm *view : std::as_const(views)) {
        view->hideSubWindow();
        if (cache)
            view->slotClearCache();
        else
            view->slotInit();
    }
    if (log) {
        qint64 growth = 0;
        const qint64 now = memoryGrowth(&growth);
        LogMng::info(QStringLiteral("  mem:%1 (%2)").arg(now).arg(growth));
    }
}

void MWKivoBase::slotFileClear() { clearViews("Clear", false, false); }
void MWKivoBase::slotFileClearAll() { clearViews("ClearAll", true, false); }
void MWKivoBase::slotFileClearCache() { clearViews("ClearCache", false, true); }
void MWKivoBase::slotFileClearCacheAll() { clearViews("ClearCacheAll", true, true); }

void MWKivoBase::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = event->proposedAction();
    if (event->mimeData()->hasUrls() && (action == Qt::CopyAction || action == Qt::MoveAction))
        event->acceptProposedAction();
}

void MWKivoBase::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = event->proposedAction();
    if (event->mimeData()->hasUrls() && (action == Qt::CopyAction || action == Qt::MoveAction))
        event->acceptProposedAction();
}

void MWKivoBase::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls() || event->proposedAction() == Qt::LinkAction) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (isMenuLocked()) {
        QMessageBox::information(this, tr("Reject"), tr("Now add targeting ..."), QMessageBox::Ok);
        return;
    }
    // Only local files and folders: a remote URL has no path to search.
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    takeDroppedPaths(paths);
}

void MWKivoBase::takeDroppedPaths(const QStringList &paths)
{
    Frm *view = currentFrm();
    if (!view || paths.isEmpty())
        return;
    const QString &first = paths.first();
    if (paths.size() == 1 && isFile(first) && suffixLower(first) == QLatin1String("kivo")) {
        loadAsRecentFile(first, true);
        return;
    }
    lLastTarget = paths;
    view->showSubWindow();
    view->slotAddTarget(paths);
}
