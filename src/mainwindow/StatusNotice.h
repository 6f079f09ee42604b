#pragma once
// A notice that stays in front of the status bar's message from then on
// (until the window goes): whatever writes the message afterwards (progress figures, a
// view's report, a menu entry's status tip, an expired timeout) gets the
// notice put before its text, and the combined text does not expire.
// The close that waits for running work says so this way while the work
// keeps reporting its progress.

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

private:
    void keep(const QString &message);

    QStatusBar *pBar;
    QString strNotice;
};
