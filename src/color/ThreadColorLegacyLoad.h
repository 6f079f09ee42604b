#pragma once
// The readers of data files that older versions wrote for the colour modes
// (version below 5), one thread class per mode:
//   ThreadColorFileLoad     "KIVO_CF_4_0", "_3_0", "_2_0", "_1_0" into a DataColorFile
//   ThreadColorDirPlainLoad "KIVO_CDP_4_0", ... "_1_0" into a DataColorDirPlain
//   ThreadColorDirFullLoad  "KIVO_CDF_4_0", ... "_1_0" into a DataColorDirFull
//
// The run holds the collection's mutexSub from start to end; the view waits
// for the thread with its menus locked. The file is read whole before the
// collection changes (DataColorLegacyReader.h), so a damaged file, a refused
// one or a stop leaves the collection as it was, its cache key included.
// The outcome's end text is emitted once, last: "%1 load end", "%1 load end
// (%2 items missing)", "%1 load abort", "ERR Failed Open File %1" or
// "ERR UnSupport Format %1" (%1 the file name, %2 a count); the common run
// is OlderDataLoadThread's.
#include "core/OlderDataLoadThread.h"

#include <QString>

class Data;

class ThreadColorLegacyLoad : public OlderDataLoadThread
{
    Q_OBJECT
public:
    // Stops and waits here, not only in the base: a run that had not begun
    // by the time the base's destructor ran would find this run() gone and
    // run the thread's event loop, which nothing ends.
    ~ThreadColorLegacyLoad() override;

protected:
    using OlderDataLoadThread::OlderDataLoadThread;
    void run() override;
};

class ThreadColorFileLoad : public ThreadColorLegacyLoad
{
    Q_OBJECT
public:
    ThreadColorFileLoad(Data *data, const QString &dataFilePath);
};

class ThreadColorDirPlainLoad : public ThreadColorLegacyLoad
{
    Q_OBJECT
public:
    ThreadColorDirPlainLoad(Data *data, const QString &dataFilePath);
};

class ThreadColorDirFullLoad : public ThreadColorLegacyLoad
{
    Q_OBJECT
public:
    ThreadColorDirFullLoad(Data *data, const QString &dataFilePath);
};

// Registers the three readers above with createDataLoadThread
// (DataLoadChoice.h); the colour collections call it when they are made.
void registerColorOlderDataReaders();
