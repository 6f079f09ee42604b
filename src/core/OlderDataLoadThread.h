#pragma once
// The common run of every mode's reader of data files that older versions
// wrote: open, find the file's layout by its magic, read it whole with the
// family's reader, then file it and sort the pairs. The family supplies its
// layout table (Format::find(mode, magic)), its reader (constructed from the
// collection, the path and a progress; read(), reason(), missingCount(),
// commit(), Result Done/Stopped/Unsupported) and the lock it holds for the
// whole run.
//
// A damaged file, a refused one or a stop leaves the collection as it was
// (the readers read everything before they commit). The end text is the one
// of the current readers (ThreadDataLoad::endText), emitted once, last.
#include "app/AuxStream.h"
#include "app/LogMng.h"
#include "core/DataFile.h"
#include "core/DataFileWriter.h"
#include "core/DataLoadThread.h"
#include "core/Data.h"

#include <QDataStream>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>
#include <new>


class OlderDataLoadThread : public DataLoadThread
{
    Q_OBJECT
public:
    ~OlderDataLoadThread() override;

public slots:
    void slotStop() override;

protected:
    // mode: the collection class the thread reads into (modeId).
    OlderDataLoadThread(Data *data, const QString &dataFilePath, int mode);

    Data *data() const { return pData; }
    // The collection is of the thread's mode.
    bool isOwnMode() const;
    void end(DataFileOutcome::Kind kind, int missing = 0);

    template <class Format, class Reader, class Coll>
    void readWith(QMutex &lock, Coll &coll);

private:
    Data *pData;
    QString strDataPath;
    int nMode;
    std::atomic<bool> bStopLoad{false};
};

template <class Format, class Reader, class Coll>
void OlderDataLoadThread::readWith(QMutex &lock, Coll &coll)
{
    QMutexLocker locker(&lock);
    QFile file(strDataPath);
    if (!file.open(QIODevice::ReadOnly)) {
        end(DataFileOutcome::Kind::FailedOpen);
        return;
    }
    QString magic;
    const Format *format = readDataFileMagic(&file, &magic) ? Format::find(nMode, magic) : nullptr;
    if (!format) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }

    DataFileProgress progress;
    progress.isStopped = [this] { return bStopLoad.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };

    typename Reader::Result r = Reader::Result::Unsupported;
    QString why;
    int missing = 0;
    try {
        Reader reader(coll, strDataPath, progress);
        QDataStream in(&file);
        AuxStream::setup(in);
        r = reader.read(in, *format);
        why = reader.reason();
        file.close();
        // Once the file is read, the filing runs to its end: a stop coming
        // now is too late.
        if (r == Reader::Result::Done) {
            missing = reader.missingCount();
            reader.commit();
            coll.sortEdges_unlock(SetAll);
        }
    } catch (const std::bad_alloc &) {
        r = Reader::Result::Unsupported;
        why = QStringLiteral("out of memory");
    }

    switch (r) {
    case Reader::Result::Done:
        if (missing > 0)
            LogMng::warning(
                QStringLiteral("load %1: %2 items missing from the cache folder").arg(strDataPath).arg(missing));
        end(DataFileOutcome::Kind::Done, missing);
        break;
    case Reader::Result::Stopped:
        end(DataFileOutcome::Kind::Stopped);
        break;
    case Reader::Result::Unsupported:
        LogMng::warning(QStringLiteral("load %1 refused: %2").arg(strDataPath, why));
        end(DataFileOutcome::Kind::Damaged);
        break;
    }
}
