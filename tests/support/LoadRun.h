#pragma once
// One load of a data file through the reader chosen by its version
// (createDataLoadThread), run to its end, with every signal the thread sent.
#include "core/DataLoadChoice.h"
#include "core/DataLoadThread.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class Data;

namespace LoadRun {

struct Run
{
    DataFileOutcome outcome;
    QStringList ends;
    QList<QPair<int, int>> ranges;
    QList<int> values;
};

// stopFirst: the stop request comes before the run starts.
inline Run load(Data &data, const QString &path, bool stopFirst = false)
{
    Run out;
    std::unique_ptr<DataLoadThread> loader = createDataLoadThread(&data, path);
    QObject::connect(loader.get(), &DataLoadThread::sig_StatusProgressEnd, loader.get(),
                     [&out](const QString &t) { out.ends.append(t); }, Qt::DirectConnection);
    QObject::connect(loader.get(), &DataLoadThread::sig_progRange, loader.get(),
                     [&out](int a, int b) { out.ranges.append({a, b}); }, Qt::DirectConnection);
    QObject::connect(loader.get(), &DataLoadThread::sig_progVal, loader.get(),
                     [&out](int v) { out.values.append(v); }, Qt::DirectConnection);
    if (stopFirst)
        loader->slotStop();
    loader->start();
    loader->wait();
    out.outcome = loader->outcome();
    return out;
}

} // namespace LoadRun
