#pragma once
// The status bar's permanent widgets (the running step's text, information
// label, progress bar, Stop button, in that order) and the progress cycle
// the views report through the window: start (title), range, values, end.
// The step's title and figures stay in their own label while it runs: the
// bar's message is the menus' tips' and the views' reports', which would
// wipe them out as the pointer passes over a menu.
//
// Values can arrive once per item of a long run, so the bar takes every
// value but the text (formatting and the clock) is rebuilt only every
// "step" values: max / 200, between 1 and 100, and value by value once the
// run is past 97 %.

#include <QCoreApplication>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class StatusProgress
{
    Q_DECLARE_TR_FUNCTIONS(MWKivoBase)

public:
    // Makes the widgets as children of parent and adds them to bar.
    StatusProgress(QStatusBar *bar, QWidget *parent);

    QLabel *stepLabel() const { return pStep; }
    QLabel *infoLabel() const { return pInfo; }
    QProgressBar *progressBar() const { return pBar; }
    QPushButton *stopButton() const { return pStop; }

    void start(const QString &title);
    void setRange(int min, int max);
    // True when the value rewrote the status text.
    bool setValue(int value);
    void end(const QString &text, int msecs);

    int step() const { return nProgStep; }

    // The progress text after the title: value, maximum, rest and past time.
    static QString figures(int value, int max, double pastSec);

private:
    QStatusBar *pStatus;
    QLabel *pStep;
    QLabel *pInfo;
    QProgressBar *pBar;
    QPushButton *pStop;

    QString strProgTitle;
    int nProgMax = 0;
    int nProgStep = 1;
    int nProgNext = 0;
};
