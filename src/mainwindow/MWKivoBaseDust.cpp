// Option > Clear Dustbox: lists, asks, deletes with a progress dialog and
// reports what could not be deleted. Entries of another running Kivo that
// shares the dust folder are left alone (DustboxPlan).
#include "mainwindow/MWKivoBase.h"

#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "mainwindow/DustboxPlan.h"

#include <QMessageBox>
#include <QProgressDialog>

void MWKivoBase::slotOptClearDust(bool ask)
{
    // A delete or its undo may be moving into or out of the dust, and the
    // undo history goes with the dust.
    if (refuseWhileWorking(tr("Clear dustbox")))
        return;
    const DustboxPlan plan = DustboxPlan::collect();
    if (!plan.refused.isEmpty())
        QMessageBox::warning(this, tr("Clear dustbox"),
                             tr("Not a dust folder made by Kivo, left as it is:\n%1").arg(plan.refused.join(QLatin1Char('\n'))));
    const int n = plan.count();
    if (n == 0) {
        // Everything there belongs to another running Kivo, or is kept: the
        // user who asked learns why nothing went.
        QStringList why;
        if (plan.kept > 0)
            why.append(plan.sharedText());
        if (!plan.keptOwn.isEmpty())
            why.append(plan.keptText());
        if (ask && !why.isEmpty())
            QMessageBox::information(this, tr("Clear dustbox"), why.join(QLatin1Char('\n')), QMessageBox::Ok);
        return;
    }
    if (ask
        && QMessageBox::warning(this, tr("Clear dustbox"), plan.question(), QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Ok)
               != QMessageBox::Ok)
        return;
    if (ask && refuseWhileWorking(tr("Clear dustbox")))
        return;

    QProgressDialog progress(tr("Delete paths..."), tr("Abort Delete"), 0, n, this);
    progress.setWindowModality(Qt::WindowModal);
    QStringList failures;
    int done = 0;
    // As the end of the run erases: each entry as it was stamped for the
    // question; what arrived since, or what another program holds open for
    // writing, stays with a log line.
    for (const DustLedger::Checked &entry : plan.erased) {
        progress.setValue(done++);
        if (progress.wasCanceled())
            break;
        DustLedger::erase(entry, &failures);
    }
    progress.setValue(n);
    // The journals of runs that ended name nothing that is kept any more.
    for (const QString &dir : dustDirList())
        DustLedger::removeStaleJournals(dir);

    if (!failures.isEmpty()) {
        const QString base = IniMng::getBool(B_UNION_DUST) ? absoluteCleanPath(IniMng::getString(DUST_PATH)) : QString();
        QMessageBox::information(this, tr("Failed rm dir"), DustboxPlan::failureText(failures, base), QMessageBox::Ok);
    }
    // Also after a cancel or failures: what went from the dust cannot come back.
    clearUndoHistory();
}

void MWKivoBase::clearUndoHistory()
{
    // Refused while an undo step waits; the clear above was refused then too.
    CmdMng::clear();
}
