#include "mainwindow/StatusProgress.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

StatusProgress::StatusProgress(QStatusBar *bar, QWidget *parent)
    : pStatus(bar)
    , pStep(new QLabel(parent))
    , pInfo(new QLabel(parent))
    , pBar(new QProgressBar(parent))
    , pStop(new QPushButton(tr("Stop"), parent))
{
    pBar->setMaximumSize(150, 16777215);
    bar->addPermanentWidget(pStep);
    bar->addPermanentWidget(pInfo);
    bar->addPermanentWidget(pBar);
    bar->addPermanentWidget(pStop);
    pInfo->setVisible(IniMng::getBool(ALWAYS_VIEW_DATA_INFO));
    pStep->hide();
    pBar->hide();
    pStop->hide();
}

void StatusProgress::start(const QString &title)
{
    pInfo->hide();
    strProgTitle = title;
    pStep->setText(title);
    pStep->show();
    pStatus->clearMessage(); // an old report would read as this step's
    pBar->show();
    pStop->show();
    progressWatchStart();
    nProgNext = 0;
}

void StatusProgress::setRange(int min, int max)
{
    // A new range resets the bar, and QProgressBar repaints itself at once
    // on a reset: with the rest of the window waiting for its paint too
    // (a search's last rows), the whole window was painted inside the call,
    // about 2 ms at the start of a save, before its thread started. Without
    // updates meanwhile, the bar is painted with the rest at the next turn
    // of the event loop. Values still repaint at once (setValue), so a step
    // that runs on the window's thread still shows them as it goes.
    pBar->setUpdatesEnabled(false);
    pBar->setRange(min, max);
    pBar->setUpdatesEnabled(true);
    nProgMax = max;
    nProgStep = std::clamp(max / 200, 1, 100);
}

bool StatusProgress::setValue(int value)
{
    pBar->setValue(value);
    if (value < nProgNext)
        return false;
    nProgNext += nProgStep;
    pStep->setText(strProgTitle + figures(value, nProgMax, progressWatchSec()));
    // The maximum is above 0 whenever the step is above 1.
    if (nProgStep > 1 && qint64(value) * 100 / pBar->maximum() > 97)
        nProgStep = 1;
    return true;
}

void StatusProgress::end(const QString &text, int msecs)
{
    pStatus->showMessage(text, msecs);
    pStep->hide();
    pStep->clear();
    pBar->hide();
    pStop->hide();
    pInfo->show();
}

QString StatusProgress::figures(int value, int max, double pastSec)
{
    const double total = value > 0 ? double(max) * pastSec / value : 0.0;
    const double rest = std::max(0.0, total - pastSec);
    return tr("  %1 / %2, rest %3, past %4")
        .arg(value)
        .arg(max)
        .arg(durationText(int(rest)))
        .arg(durationText(int(pastSec)));
}
