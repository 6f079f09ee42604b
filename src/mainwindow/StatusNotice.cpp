#include "mainwindow/StatusNotice.h"

#include <QStatusBar>

StatusNotice::StatusNotice(QStatusBar *bar)
    : QObject(bar)
    , pBar(bar)
{
    connect(bar, &QStatusBar::messageChanged, this, &StatusNotice::keep);
}

void StatusNotice::show(const QString &notice)
{
    strNotice = notice;
    keep(pBar->currentMessage());
}

void StatusNotice::keep(const QString &message)
{
    // The rewrite comes back through messageChanged with the notice in
    // front and ends there.
    if (strNotice.isEmpty() || message.startsWith(strNotice))
        return;
    pBar->showMessage(message.isEmpty() ? strNotice : strNotice + QLatin1String("  ") + message);
}
