#pragma once
// Saves one collection to a data file on a worker thread.
//
// The file is written under a fresh name beside the target, the target's name
// + "." + the process id + ".part" (never taken for a data file), locked
// while it is written, and put in the target's place by one rename only once
// all of it was written, flushed to the disk and, for a cache save, the cache
// folder was tied to it. A part file of the target that no run holds locked
// is the leftover of a killed save: the next save removes it. Until then the previous file stays as it was
// and the collection keeps its modified flag. The outcome (done, stopped or
// failed to write) is kept for the caller; its end text is emitted once,
// last: "%1 save end", "%1 save abort" or "ERR Failed Write File %1" (%1 the
// target's file name).
#include "core/DataFileOutcome.h"
#include "core/DataFileWriter.h"

#include <QString>
#include <QThread>

#include <atomic>

class Data;

class ThreadDataSave : public QThread
{
    Q_OBJECT
public:
    // complete: every item in full; else a cache save (placeholders for the
    // items whose block is on disk, the cache folder tied by its ".sig").
    ThreadDataSave(Data *data, const QString &path, bool complete);
    // Waits for a run still going.
    ~ThreadDataSave() override;

    // Valid once the thread has finished.
    DataFileOutcome outcome() const { return result; }
    // The end text of an outcome, translated in this class's context.
    static QString endText(const DataFileOutcome &o);

signals:
    void sig_progVal(int count);
    void sig_progRange(int min, int max);
    void sig_StatusProgressEnd(QString text);

public slots:
    void slotStop();

protected:
    void run() override;

private:
    // Writes the fresh file (*opened: it was created by us); the reason of a
    // failure in *why.
    DataFileResult writeFresh(const QString &fresh, bool *opened, QString *why);

    void finish(DataFileOutcome::Kind kind);

    Data *pData;
    QString strPath;
    DataFileOutcome result;
    std::atomic<bool> bStop;
    bool bComplete;
};
