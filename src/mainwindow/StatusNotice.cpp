/*
 * Keeps the bar's own message apart from the two notices and writes them back joined. A message
 * written by others arrives through messageChanged in keep(), which stores it and calls rewrite()
 * if a notice is set; the setters store their notice and call rewrite() themselves.
 */
#include "mainwindow/StatusNotice.h"

#include <QStatusBar>
#include <QStringList>

StatusNotice::StatusNotice(QStatusBar *bar)
    : QObject(bar)
    , pBar(bar)
    , strMessage(bar->currentMessage())
{
    connect(bar, &QStatusBar::messageChanged, this, &StatusNotice::keep);
}

void StatusNotice::show(const QString &notice)
{
    strNotice = notice;
    rewrite();
}

void StatusNotice::showUntilNextCommand(const QString &notice)
{
    strCommandNotice = notice;
    // A failure's end text is the message already: shown once, as the notice.
    if (strMessage == notice)
        strMessage.clear();
    rewrite();
}

void StatusNotice::clearCommandNotice()
{
    if (strCommandNotice.isEmpty())
        return;
    strCommandNotice.clear();
    rewrite();
}

QString StatusNotice::prefix() const
{
    QStringList parts;
    for (const QString &part : {strNotice, strCommandNotice})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QLatin1String("  "));
}

void StatusNotice::keep(const QString &message)
{
    // The rewrite comes back through messageChanged and ends here.
    if (bWriting)
        return;
    // An expired or cleared message arrives as an empty text, so the notices are then written back
    // alone.
    strMessage = message;
    if (!prefix().isEmpty())
        rewrite();
}

void StatusNotice::rewrite()
{
    const QString front = prefix();
    const QString text = front.isEmpty() || strMessage.isEmpty() ? front + strMessage
                                                                 : front + QLatin1String("  ") + strMessage;
    // showMessage() emits messageChanged before it returns; without the flag keep() would store
    // the joined text as the message and the notices would pile up.
    bWriting = true;
    pBar->showMessage(text);
    bWriting = false;
}
