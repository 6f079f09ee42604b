#pragma once
// The readers of data files that older versions wrote for the byte modes
// (version below 5), one thread class per mode:
//   ThreadBinFileLoad     "KIVO_BF_4_0", "_2_0", "_1_1", "_1_0" and "KIVO_BDF_1_0"
//                         (a file of file items) into a DataBinFile
//   ThreadBinDirFullLoad  "KIVO_BDF_4_0", "_2_0", "_1_1", "_1_0" into a DataBinDirFull
//   ThreadBinDirPlainLoad "KIVO_BDP_4_0", "_2_0", "_1_1", "_1_0" into a DataBinDirPlain
//   ThreadBinGroupLoad    none: group files below "5_0" cannot be read
//
// The run holds the collection's own mutex from start to end; the view waits
// for the thread with its menus locked. The file is read whole before the
// collection changes (DataBinLegacyReader.h), so a damaged file, a refused
// one or a stop leaves the collection as it was, its cache key included. The
// outcome's end text is emitted once, last: "%1 load end", "%1 load end (%2
// items missing)", "%1 load abort", "ERR Failed Open File %1" or
// "ERR UnSupport Format %1" (%1 the file name, %2 a count); the common run
// is OlderDataLoadThread's.
#include "core/OlderDataLoadThread.h"

#include <QString>

class Data;

class ThreadBinLegacyLoad : public OlderDataLoadThread
{
    Q_OBJECT
public:
    // Stops and waits here, not only in the base: a run that had not begun
    // by the time the base's destructor ran would find this run() gone and
    // run the thread's event loop, which nothing ends.
    ~ThreadBinLegacyLoad() override;

protected:
    using OlderDataLoadThread::OlderDataLoadThread;
    void run() override;
};

class ThreadBinFileLoad : public ThreadBinLegacyLoad
{
    Q_OBJECT
public:
    ThreadBinFileLoad(Data *data, const QString &dataFilePath);
};

class ThreadBinDirFullLoad : public ThreadBinLegacyLoad
{
    Q_OBJECT
public:
    ThreadBinDirFullLoad(Data *data, const QString &dataFilePath);
};

class ThreadBinDirPlainLoad : public ThreadBinLegacyLoad
{
    Q_OBJECT
public:
    ThreadBinDirPlainLoad(Data *data, const QString &dataFilePath);
};

// A group file below "5_0" is refused whatever it holds; "5_0" and "6_0"
// files go to the common readers (ThreadDataLoad.h).
class ThreadBinGroupLoad : public ThreadBinLegacyLoad
{
    Q_OBJECT
public:
    ThreadBinGroupLoad(Data *data, const QString &dataFilePath);
};

// Registers the four readers above with createDataLoadThread
// (DataLoadChoice.h); the byte collections call it when they are made.
void registerBinOlderDataReaders();
