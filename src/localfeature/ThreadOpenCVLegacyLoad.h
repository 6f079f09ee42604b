#pragma once
// The readers of data files that older versions wrote for the local-feature
// modes (version below 5), one thread class per mode:
//   ThreadOpenCVFileLoad     "KIVO_OPENCVF_4_0", "KIVO_CF_2_0", "KIVO_CF_1_0" into a DataOpenCVFile
//   ThreadOpenCVDirPlainLoad "KIVO_OPENCVDP_4_0", "KIVO_OpenCVDP_2_0", "_1_0" into a DataOpenCVDirPlain
//   ThreadOpenCVDirFullLoad  "KIVO_OPENCVDF_4_0", "KIVO_CDF_2_0", "KIVO_CDF_1_0" into a DataOpenCVDirFull
//   ThreadOpenCVGroupLoad    nothing: the Group mode's oldest files are
//                            version 5, read by ThreadDataLoad_5_0, so every
//                            file reaching it is "ERR UnSupport Format %1"
//
// The run holds the collection's mutexSub from start to end; the view waits
// for the thread with its menus locked. The file is read whole before the
// collection changes (DataOpenCVLegacyReader.h), so a damaged file, a
// refused one or a stop leaves the collection as it was, its cache key
// included. The end text is emitted once, last: "%1 load end", "%1 load end
// (%2 items missing)", "%1 load abort", "ERR Failed Open File %1" or
// "ERR UnSupport Format %1" (%1 the file name, %2 a count); the common run
// is OlderDataLoadThread's.
#include "core/OlderDataLoadThread.h"

#include <QString>

class Data;

class ThreadOpenCVLegacyLoad : public OlderDataLoadThread
{
    Q_OBJECT
public:
    // Stops and waits here, not only in the base: a run that had not begun
    // by the time the base's destructor ran would find this run() gone and
    // run the thread's event loop, which nothing ends.
    ~ThreadOpenCVLegacyLoad() override;

protected:
    using OlderDataLoadThread::OlderDataLoadThread;
    void run() override;
};

class ThreadOpenCVFileLoad : public ThreadOpenCVLegacyLoad
{
    Q_OBJECT
public:
    ThreadOpenCVFileLoad(Data *data, const QString &path);
};

class ThreadOpenCVDirPlainLoad : public ThreadOpenCVLegacyLoad
{
    Q_OBJECT
public:
    ThreadOpenCVDirPlainLoad(Data *data, const QString &path);
};

class ThreadOpenCVDirFullLoad : public ThreadOpenCVLegacyLoad
{
    Q_OBJECT
public:
    ThreadOpenCVDirFullLoad(Data *data, const QString &path);
};

class ThreadOpenCVGroupLoad : public ThreadOpenCVLegacyLoad
{
    Q_OBJECT
public:
    ThreadOpenCVGroupLoad(Data *data, const QString &path);
};

// Registers the four readers above with createDataLoadThread
// (DataLoadChoice.h); the local-feature collections call it when they are
// made.
void registerOpenCVOlderDataReaders();
