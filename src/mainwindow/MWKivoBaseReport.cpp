// File > Similar Result and Judge Similar: the CSV reports, written with the
// menus locked.
#include "mainwindow/MWKivoBase.h"

#include "core/Data.h"
#include "core/ResultReport.h"
#include "views/Frm.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

const char *const kCsvFilter = QT_TRANSLATE_NOOP("MWKivoBase", "csv (*.csv);;All (*.*)");

} // namespace

void MWKivoBase::slotFileSimResult()
{
    // Searches and edits change the pairs while the list is walked.
    if (bMenuLock)
        return;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save file name"), QString(), tr(kCsvFilter));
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
    if (bMenuLock)
        return;
    const QString out = QFileDialog::getSaveFileName(this, tr("Save file name"), QString(), tr(kCsvFilter));
    if (out.isEmpty())
        return;
    const QString result = QFileDialog::getOpenFileName(this, tr("Result file name"));
    if (result.isEmpty())
        return;
    const QString right = QFileDialog::getOpenFileName(this, tr("Right file name"));
    if (right.isEmpty())
        return;
    // No similar list is a valid answer: the report is written without one.
    const QString similar = QFileDialog::getOpenFileName(this, tr("Similar file name"));
    slotMWMenuLock_addTarget();
    const bool ok = writeScoreHistogram(out, result, right, similar, 0.1f);
    slotMWMenuUnlock_addTarget();
    if (!ok)
        QMessageBox::information(this, tr("Failed save file"), tr("Failed save file, %1").arg(out), QMessageBox::Ok);
}
