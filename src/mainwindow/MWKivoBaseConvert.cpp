// Mode conversion: the current view's collection carried into another view
// of a compatible kind on a ThreadDataTr, with the target view current and
// showing the pairs as they come.
#include "mainwindow/MWKivoBase.h"

#include "app/AuxMemory.h"
#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "dialogs/DlgGroupSelect.h"
#include "mainwindow/StatusProgress.h"
#include "pipeline/ThreadDataTr.h"
#include "views/Frm.h"

#include <QAction>
#include <QPushButton>

namespace {

constexpr int kCategoriserCode = 16;

bool isFileKind(int code)
{
    return code == 1 || code == 4 || code == 13;
}

QString modeNameOf(int code)
{
    return QLatin1String(code == kCategoriserCode ? "RE_DIR" : modeName(code));
}

} // namespace

QList<int> MWKivoBase::convertCandidates(int cur) const
{
    QList<int> out;
    const int code = lModeId.value(cur, 0);
    for (int i = 0; i < lModeId.size(); ++i) {
        const int c = lModeId.at(i);
        if (i == cur || c == kCategoriserCode || !lFrm.at(i) || !lFrm.at(i)->getData())
            continue;
        if (isFileKind(code) == isFileKind(c))
            out.append(i);
    }
    return out;
}

void MWKivoBase::slotModeConvert()
{
    slotSearchConvert();
}

void MWKivoBase::slotSearchConvert()
{
    // One conversion at a time, and none over a view that works: the &Search
    // entry is not under the menu lock.
    if (pThreadDataTr || isMenuLocked())
        return;
    const int cur = iMode;
    Frm *from = currentFrm();
    if (!from || !from->getData())
        return;
    const QList<int> candidates = convertCandidates(cur);
    if (candidates.isEmpty())
        return;
    QStringList names;
    for (int i : candidates) {
        const QString text = lModeAction.at(i)->text();
        QString name = text;
        for (int n = 2; names.contains(name); ++n)
            name = text + QStringLiteral("(%1)").arg(n);
        names.append(name);
    }
    // Escape, Cancel or closing the chooser converts nothing.
    QString result = lModeAction.at(cur)->text();
    if (!DlgGroupSelect::choose(this, tr("Select Mode"), names, false, &result))
        return;
    const int chosen = int(names.indexOf(result));
    if (result.isEmpty() || chosen < 0)
        return;
    const int target = candidates.at(chosen);
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QStringLiteral("DataTr"));
        LogMng::info(QStringLiteral("  From imode=%1 / mode=%2").arg(cur).arg(modeNameOf(lModeId.at(cur))));
        LogMng::info(QStringLiteral("  To   imode=%1 / mode=%2").arg(target).arg(modeNameOf(lModeId.at(target))));
        LogMng::info(QStringLiteral("  mem:%1").arg(memoryBaseline()));
    }
    Data *source = from->getData();
    Frm *to = lFrm.at(target);
    Data *destination = to->getData();

    IniMng::instance()->setInt(I_MODE, target);
    lModeAction.at(target)->setChecked(true);
    slotSearchMode(lModeAction.at(target));
    to->slotReView();
    slotMWMenuLock_addTarget();
    to->lockTableSortForThread();

    pThreadDataTr = new ThreadDataTr(source, destination);
    pConvertTarget = to;
    connect(pThreadDataTr, &QThread::finished, this, &MWKivoBase::slotModeConvertEnd);
    connect(pThreadDataTr, &PipelineMaster::sig_newEdge, to, &Frm::slotAddNewEdge);
    connect(pThreadDataTr, &PipelineMaster::sig_updateEdge, to, &Frm::slotUpdateEdge);
    connect(pThreadDataTr, &PipelineMaster::sig_deleteNode, to, &Frm::slotDeleteNode);
    connect(pThreadDataTr, &PipelineMaster::sig_progRange, this, &MWKivoBase::slotStatusProgressRange);
    connect(pThreadDataTr, &PipelineMaster::sig_progVal, this, &MWKivoBase::slotStatusProgressSetVal);
    // The connection goes with the thread object at the end of the run.
    connect(pStatus->stopButton(), &QPushButton::clicked, pThreadDataTr, &PipelineMaster::slotStop);
    to->setTableSortingDisable();
    slotStatusProgressStart(tr("DataTr..."));
    slotStatusProgressRange(0, 0);
    stopWatchStart();
    pThreadDataTr->start(QThread::InheritPriority);
}

void MWKivoBase::slotModeConvertEnd()
{
    if (!pThreadDataTr)
        return;
    // finished() comes from the thread's last moment: wait for its end
    // before the object goes.
    pThreadDataTr->wait();
    const int leftOut = pThreadDataTr->leftOutCount();
    delete pThreadDataTr;
    pThreadDataTr = nullptr;
    // The conversion's target, whichever view is current now.
    Frm *view = pConvertTarget;
    pConvertTarget = nullptr;
    if (!view)
        return;
    view->unlockTableSortForThread();
    view->setTableSortingEnable();
    slotMWMenuUnlock_addTarget();
    slotWorkEnded();
    view->slotTableVScrollValueChanged(0);
    view->slotViewResizeRC();
    view->updateAlwaysDataInfo();
    const double sec = stopWatchSec();
    if (IniMng::getBool(B_LOG)) {
        qint64 growth = 0;
        const qint64 now = memoryGrowth(&growth);
        LogMng::info(QStringLiteral("  mem:%1 (%2)").arg(now).arg(growth));
        LogMng::info(QStringLiteral("  time:%1").arg(sec));
    }
    QString text;
    if (!IniMng::getBool(ALWAYS_VIEW_DATA_INFO))
        text = view->strViewInfo() + QStringLiteral(" / ");
    text += tr("%1 [sec]").arg(QString::number(sec, 'g', 6));
    // Items whose files were not there to read were not carried; the user
    // converts again once the files are back.
    if (leftOut > 0)
        text += QStringLiteral(" / ") + tr("%1 not carried: files not there").arg(leftOut);
    slotStatusProgressEnd(text);
}

void MWKivoBase::stopConversion()
{
    if (!pThreadDataTr)
        return;
    pThreadDataTr->slotStop();
    pThreadDataTr->wait();
    delete pThreadDataTr;
    pThreadDataTr = nullptr;
    pConvertTarget = nullptr;
}
