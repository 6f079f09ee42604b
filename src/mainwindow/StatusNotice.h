#pragma once
// Notices that stay in front of the status bar's message: whatever writes
// the message afterwards (progress figures, a view's report such as the
// information line, a menu entry's status tip, an expired timeout) gets the
// notices put before its text, and the combined text does not expire.
// - The lasting notice stays until the window goes: the close that waits
//   for running work says so this way while the work keeps reporting.
// - The command notice stays until the user's next command: a failed or
//   refused load or a failed save says why, and the view's report that
//   follows does not wipe it out.

#include <QObject>
#include <QString>

class QStatusBar;

class StatusNotice : public QObject
{
    Q_OBJECT

public:
    // Owned by bar.
    explicit StatusNotice(QStatusBar *bar);

    void show(const QString &notice);
    void showUntilNextCommand(const QString &notice);
    // The next command began: the command notice goes, the message stays.
    void clearCommandNotice();

private:
    QString prefix() const;
    void keep(const QString &message);
    void rewrite();

    QStatusBar *pBar;
    QString strNotice;
    QString strCommandNotice;
    QString strMessage; // the message as last written, without the notices
    bool bWriting = false;
};
