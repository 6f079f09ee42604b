#pragma once
// Loads a data file into a collection on a worker thread: a plain load into
// an empty collection or a load-add into one that holds items already.
// ThreadDataLoad reads "6_0" files, ThreadDataLoad_5_0 "5_0" files;
// createDataLoadThread (DataLoadChoice.h) picks the reader by the file's
// version.
//
// The file is read whole before the collection changes (DataFileReader.h): a
// damaged or foreign file or a stop while reading leaves the collection as it
// was, its cache key included. Once the file has been read, the items are
// filed and indexed completely; a stop request arriving then is too late. The
// outcome's end text, emitted once and last: "%1 load end", "%1 load end (%2
// items missing)", "%1 load abort", "ERR Failed Open File %1" or
// "ERR UnSupport Format %1" (%1 the file name, %2 a count).
#include "core/DataLoadThread.h"

#include <QMutex>
#include <QString>

#include <atomic>

class Data;
struct DataFileFormat;

class ThreadDataLoad : public DataLoadThread
{
    Q_OBJECT
public:
    // Clears the collection's stop request.
    ThreadDataLoad(Data *data, const QString &path);
    // Stops and waits here, in the class that owns the run: a run that had
    // not begun by the time a base's destructor ran would find run() gone
    // and run the thread's event loop, which nothing ends. The collection's
    // stop request is not touched, so none is left behind.
    ~ThreadDataLoad() override;

    // The end text of an outcome, translated in this class's context.
    static QString endText(const DataFileOutcome &o);

public slots:
    // Also asks the collection to stop (Data::setAbort), until the filing
    // has begun.
    void slotStop() override;

protected:
    // The layout the run reads by.
    using FormatOf = DataFileFormat (*)();
    ThreadDataLoad(Data *data, const QString &path, FormatOf format);

    // The one run of every reader of current data files; a reader of
    // another version gives its layout, not a run of its own.
    void run() final;

private:
    void load(const DataFileFormat &format);
    // False when a stop came first; else the stop requests end here.
    bool beginCommit();

    Data *pData;
    QString strPath;
    FormatOf formatOf;
    std::atomic<bool> bStop;
    QMutex mutexStop;
    bool bCommitting = false;
};

class ThreadDataLoad_5_0 : public ThreadDataLoad
{
    Q_OBJECT
public:
    ThreadDataLoad_5_0(Data *data, const QString &path);
};
