/*
 * Holds the stop flag and the closing report for readWith, whose progress object reads the flag
 * and whose outcomes are reported through end().
 */
#include "core/OlderDataLoadThread.h"

#include "core/DataMode.h"
#include "core/ThreadDataLoad.h"

OlderDataLoadThread::OlderDataLoadThread(Data *data, const QString &dataFilePath, int mode)
    : pData(data), strDataPath(dataFilePath), nMode(mode)
{
}

OlderDataLoadThread::~OlderDataLoadThread()
{
    // A thread object is freed only after its run.
    bStopLoad = true;
    // A running readWith still uses bStopLoad and strDataPath, so the members must outlive it.
    wait();
}

void OlderDataLoadThread::slotStop()
{
    bStopLoad = true;
}

bool OlderDataLoadThread::isOwnMode() const
{
    return pData && modeId(pData) == nMode;
}

void OlderDataLoadThread::end(DataFileOutcome::Kind kind, int missing)
{
    DataFileOutcome o;
    o.kind = kind;
    o.strPath = strDataPath;
    o.nMissing = missing;
    finish(o, ThreadDataLoad::endText(o));
}
