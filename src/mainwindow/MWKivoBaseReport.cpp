// File > Similar Result and Judge Similar: the CSV reports, written with the
// menus locked.
#include "mainwindow/MWKivoBase.h"

#include "core/Data.h"
#include "core/ResultReport.h"
#include "mainwindow/FileDialogs.h"
#include "views/Frm.h"

#include <QMessageBox>

namespace {

const char *const kCsvFilter = QT_TRANSLATE_NOOP("MWKivoBase", "csv (*.csv);;All (*.*)");

} // namespace

void MWKivoBase::slotFileSimResult()
{
    // Searches and edits change the pairs while the list is walked.
    if (isMenuLocked())
        return;
    const QString path = FileDialogs::saveFile(this, tr("Save file name"), QString(), tr(kCsvFilter), true);
    if (path.isEmpty())
        return;
    Frm *view = currentFrm();
    Data *data = view ? view->getData() : nullptr;
    if (!data)
        return;
    slotMWMenuLock_addTarget();
    const bool ok = data->writeResultCsv(path, 0, SetAll);
    slotMWMenuUnlock_addTarget();
    if (!ok)
        QMessageBox::information(this, tr("Failed save file"), tr("Failed save file, %1").arg(path), QMessageBox::Ok);
}

void MWKivoBase::slotFileJudgeSim()
{
    if (isMenuLocked())
        return;
    const QString out = FileDialogs::saveFile(this, tr("Save file name"), QString(), tr(kCsvFilter), true);
    if (out.isEmpty())
        return;
    const QString result = FileDialogs::openFile(this, tr("Result file name"), QString(), QString());
    if (result.isEmpty())
        return;
    const QString right = FileDialogs::openFile(this, tr("Right file name"), QString(), QString());
    if (right.isEmpty())
        return;
    // No similar list is a valid answer: the report is written without one.
    const QString similar = FileDialogs::openFile(this, tr("Similar file name"), QString(), QString());
    slotMWMenuLock_addTarget();
    const bool ok = writeScoreHistogram(out, result, right, similar, 0.1f);
    slotMWMenuUnlock_addTarget();
    if (!ok)
        QMessageBox::information(this, tr("Failed save file"), tr("Failed save file, %1").arg(out), QMessageBox::Ok);
}
