// Window state, show and hide, and the close sequence that ends the run.
#include "mainwindow/MWKivoBase.h"

#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"
#include "commands/UndoTargets.h"
#include "dialogs/DlgDirEdit.h"
#include "dialogs/DlgImageList.h"
#include "dialogs/DlgImageViewer.h"
#include "dialogs/WindowGeometry.h"
#include "dialogs/DlgQuery.h"
#include "mainwindow/DustboxPlan.h"
#include "mainwindow/StatusNotice.h"
#include "mainwindow/WindowStateText.h"
#include "views/Frm.h"
#include "views/ModeResultView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>

void MWKivoBase::restoreWindowGeometry()
{
    const QString state = IniMng::getString(MAINWINDOW_STATE);
    if (!state.isEmpty())
        restoreState(windowStateFromText(state), 0);
    ::restoreWindowGeometry(this, {MAINWINDOW_X, MAINWINDOW_Y, MAINWINDOW_WIDTH, MAINWINDOW_HEIGHT});
    szStored = QSize(IniMng::getInt(MAINWINDOW_WIDTH), IniMng::getInt(MAINWINDOW_HEIGHT));
    szApplied = size();
}

void MWKivoBase::saveWindowState()
{
    if (Frm *view = currentFrm())
        view->saveTableState();
    IniMng *ini = IniMng::instance();
    ini->setInt(MAINWINDOW_X, pos().x());
    ini->setInt(MAINWINDOW_Y, pos().y());
    QSize keep = geometry().size();
    if (szStored.isValid() && keep == szApplied && szStored.boundedTo(keep) == keep)
        keep = szStored;
    ini->setInt(MAINWINDOW_WIDTH, keep.width());
    ini->setInt(MAINWINDOW_HEIGHT, keep.height());
    ini->setString(MAINWINDOW_STATE, windowStateToText(saveState(0)));
}

void MWKivoBase::showEvent(QShowEvent *event)
{
    if (Frm *view = currentFrm())
        view->showSubWindow();
    QMainWindow::showEvent(event);
}

void MWKivoBase::hideEvent(QHideEvent *event)
{
    // After an accepted close the views are gone: nothing to hide then.
    if (Frm *view = currentFrm())
        view->hideSubWindow();
    QMainWindow::hideEvent(event);
}

bool MWKivoBase::confirmClose()
{
    if (bBatchExit || !IniMng::getBool(CONFIRM_CLOSE_EVENT))
        return true;
    // Every view is asked: results of a view that is not current are lost
    // at close just the same.
    bool unsaved = false;
    for (Frm *view : std::as_const(lFrm))
        unsaved = unsaved || view->slotIsEdit();
    // What this run put into the dust is erased for good at its end.
    const int erased = IniMng::getBool(CLEAR_DUST_AT_END) ? int(DustboxPlan::ownAtEnd().size()) : 0;
    if (!unsaved && erased == 0)
        return true;
    QString text = unsaved ? tr("Don't Save Data\nReally exit ?") : tr("Really exit ?");
    if (erased > 0)
        text += QLatin1Char('\n') + tr("%1 deleted file(s) and folder(s) in the dust folder will be erased.").arg(erased);
    return QMessageBox::critical(this, tr("Close"), text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

void MWKivoBase::closeEvent(QCloseEvent *event)
{
    // The sequence runs once: a second close must neither ask nor save a
    // fresh store of defaults over the user's settings file.
    if (bShutDown) {
        event->accept();
        return;
    }
    // Asked once: a close that waited for work does not ask again.
    if (!bCloseWaiting && !confirmClose()) {
        event->ignore();
        return;
    }
    if (isAnyViewWorking()) {
        // The views go with the close: it waits for their work to end
        // (afterWork closes then). The notice stays while the work goes on
        // reporting its progress.
        bCloseWaiting = true;
        pNotice->show(tr("Closing when the running work has ended..."));
        event->ignore();
        return;
    }
    bCloseWaiting = false;
    bShutDown = true;
    shutDown();
    event->accept();
}

void MWKivoBase::clearDustAtEnd()
{
    // Only what this run moved into the dust itself, and only in folders
    // the program made for itself: another run sharing the dust folder may
    // still undo its deletes from there.
    // Each entry only as it arrived or was checked: what arrived since, or
    // what another program holds open for writing, stays with a log line.
    for (const DustLedger::Checked &entry : DustboxPlan::ownAtEnd())
        DustLedger::erase(entry, nullptr);
}

void MWKivoBase::shutDown()
{
    saveWindowState();
    // The windows still shown (the image viewer, the file views, the query
    // list) write their geometry as they hide: before the settings go to
    // disk.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->hide();
    DlgQuery::instance()->hide();
    IniMng::instance()->save(QString());
    if (IniMng::getBool(CLEAR_DUST_AT_END))
        clearDustAtEnd();
    DustLedger::release();
    if (IniMng::getBool(B_LOG))
        LogMng::writeEndLines();
    // The program ends after the close.
    for (Frm *frm : std::as_const(lFrm)) {
        if (auto *view = qobject_cast<ModeResultView *>(frm))
            view->endWithProcess();
    }
    deleteViews();
    // The undo history and its targets go with the views whose edits it
    // holds; the shared image viewer after the views that used it.
    releaseUndoTargets();
    DlgImageViewer::destroyInstance();
    DlgQuery::destroyInstance();
    // The browser stops and waits for its thumbnail loader.
    DlgImageList::destroyInstance();
    DlgDirEdit::destroyInstance();
    LogMng::destroy();
    ModeMng::destroy();
    IniMng::destroy();
}

void MWKivoBase::deleteViews()
{
    stopConversion();
    // The centre holds the current view: take it out so that the window does
    // not delete it a second time.
    takeCentralWidget();
    while (!lFrm.isEmpty())
        delete lFrm.takeFirst();
    pFrmDirCategory = nullptr;
}
