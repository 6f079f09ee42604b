#pragma once
// The readers of data files that older versions wrote for the colour modes
// (version below 5), one thread class per mode:
//   ThreadColorFileLoad     "KIVO_CF_4_0", "_3_0", "_2_0", "_1_0" into a DataColorFile
//   ThreadColorDirPlainLoad "KIVO_CDP_4_0", ... "_1_0" into a DataColorDirPlain
//   ThreadColorDirFullLoad  "KIVO_CDF_4_0", ... "_1_0" into a DataColorDirFull
//
// The run holds the collection's mutexColor from start to end; the view waits
// for the thread with its menus locked. The file is read whole before the
// collection changes (DataColorLegacyReader.h), so a damaged file, a refused
// one or a stop leaves the collection as it was, its cache key included.
// The outcome's end text is emitted once, last: "%1 load end", "%1 load end
// (%2 items missing)", "%1 load abort", "ERR Failed Open File %1" or
// "ERR UnSupport Format %1" (%1 the file name, %2 a count), translated in the
// context of the thread's class.
#include "core/DataLoadThread.h"

#include <QString>

#include <atomic>

class Data;

class ThreadColorLegacyLoad : public DataLoadThread
{
    Q_OBJECT
public:
    ~ThreadColorLegacyLoad() override;

public slots:
    void slotStop() override;

protected:
    // The end texts with their "%1", translated by the class.
    struct EndTexts
    {
        QString loadEnd;
        QString loadMissing; // "%2": the count
        QString loadAbort;
        QString failedOpen;
        QString unSupport;
    };

    // mode: the collection class the thread reads into (modeId).
    ThreadColorLegacyLoad(Data *data, const QString &dataFilePath, int mode, const EndTexts &texts);
    void run() override;

private:
    void end(DataFileOutcome::Kind kind, int missing = 0);

    EndTexts endTexts;

    Data *pData;
    QString strDataPath;
    int nMode;
    std::atomic<bool> bStopLoad{false};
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
