#pragma once
// The common face of every data-file load thread (the current readers and
// each mode's reader of older files), so that a view or a batch command can
// start whichever reader createDataLoadThread (DataLoadChoice.h) picks and
// handle it the same way: connect the three signals and the stop slot, start
// it, wait until it has finished, read outcome(), delete it.
//
// sig_StatusProgressEnd is emitted exactly once, last, with the end text
// made from the outcome.
#include "core/DataFileOutcome.h"

#include <QString>
#include <QThread>

class DataLoadThread : public QThread
{
    Q_OBJECT
public:
    // Waits for a run still going (a thread object is freed only after it).
    ~DataLoadThread() override;

    // Valid once the thread has finished.
    DataFileOutcome outcome() const { return result; }

signals:
    void sig_progVal(int count);
    void sig_progRange(int min, int max);
    void sig_StatusProgressEnd(QString text);

public slots:
    virtual void slotStop() = 0;

protected:
    DataLoadThread() = default;
    // Stores the outcome, then emits the end text made from it.
    void finish(const DataFileOutcome &o, const QString &endText);

private:
    DataFileOutcome result;
};
