/*
 * Ends a load: the outcome is stored before the signal announces it.
 */
#include "core/DataLoadThread.h"

DataLoadThread::~DataLoadThread()
{
    wait();
}

void DataLoadThread::finish(const DataFileOutcome &o, const QString &endText)
{
    result = o;
    emit sig_StatusProgressEnd(endText);
}
