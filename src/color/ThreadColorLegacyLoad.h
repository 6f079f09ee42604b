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
// Exactly one end text is emitted, last: "%1 load end", "%1 load abort",
// "ERR Failed Open File %1" or "ERR UnSupport Format %1" (%1 the file name),
// translated in the context of the thread's class.
#include <QString>
#include <QThread>

#include <atomic>

class Data;

class ThreadColorLegacyLoad : public QThread
{
    Q_OBJECT
public:
    ~ThreadColorLegacyLoad() override;

    enum class Outcome { Done, Stopped, FailedOpen, Refused };
    // Valid once the thread has finished.
    Outcome outcome() const { return result; }

signals:
    void sig_progVal(int count);
    void sig_progRange(int min, int max);
    void sig_StatusProgressEnd(QString text);

public slots:
    void slotStop();

protected:
    // The end texts with their "%1", translated by the class.
    struct EndTexts
    {
        QString loadEnd;
        QString loadAbort;
        QString failedOpen;
        QString unSupport;
    };

    // mode: the collection class the thread reads into (modeId).
    ThreadColorLegacyLoad(Data *data, const QString &dataFilePath, int mode, const EndTexts &texts);
    void run() override;

private:
    void end(Outcome o);

    EndTexts endTexts;
    Outcome result = Outcome::Refused;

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

// The mode's reader of older files for a colour collection (not started);
// null for another mode.
ThreadColorLegacyLoad *createColorLegacyLoad(Data *data, const QString &dataFilePath);
