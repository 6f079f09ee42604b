/*
 * Runs one load from opening the file to its end text: a DataFileReader reads everything first,
 * and only then does commit() change the collection. A stop and the start of the commit compete
 * for mutexStop, and whichever comes first wins: the stop discards what was read, or the commit
 * goes ahead and the collection is no longer told to abort. bStop is atomic because the reader
 * polls it through the progress callbacks without that lock.
 */
#include "core/ThreadDataLoad.h"

#include "app/AuxPath.h"
#include "app/LogMng.h"
#include "core/Data.h"
#include "core/DataFileReader.h"

#include <QFile>
#include <QMutexLocker>

#include <new>

ThreadDataLoad::ThreadDataLoad(Data *data, const QString &path)
    : ThreadDataLoad(data, path, &DataFileFormat::version6)
{
}

ThreadDataLoad::ThreadDataLoad(Data *data, const QString &path, FormatOf format)
    : pData(data), strPath(path), formatOf(format), bStop(false)
{
    pData->setAbort(false);
}

ThreadDataLoad::~ThreadDataLoad()
{
    bStop = true;
    wait();
}

ThreadDataLoad_5_0::ThreadDataLoad_5_0(Data *data, const QString &path)
    : ThreadDataLoad(data, path, &DataFileFormat::version5)
{
}

void ThreadDataLoad::slotStop()
{
    QMutexLocker lock(&mutexStop);
    bStop = true;
    if (!bCommitting)
        pData->setAbort(true);
}

// Testing bStop and setting bCommitting under one lock leaves no gap in which slotStop could still
// raise the collection's abort flag once the commit is decided.
bool ThreadDataLoad::beginCommit()
{
    QMutexLocker lock(&mutexStop);
    if (bStop)
        return false;
    bCommitting = true;
    pData->setAbort(false);
    return true;
}

void ThreadDataLoad::run()
{
    load(formatOf());
}

QString ThreadDataLoad::endText(const DataFileOutcome &o)
{
    const QString name = lastPathComponent(o.strPath);
    switch (o.kind) {
    case DataFileOutcome::Kind::Done:
        // The two-argument arg() fills both places in one pass, so a file name that itself
        // contains "%2" is left intact.
        if (o.nMissing > 0)
            return tr("%1 load end (%2 items missing)").arg(name, QString::number(o.nMissing));
        return tr("%1 load end").arg(name);
    case DataFileOutcome::Kind::Stopped:
        return tr("%1 load abort").arg(name);
    case DataFileOutcome::Kind::FailedOpen:
        return tr("ERR Failed Open File %1").arg(name);
    // Foreign and damaged files share the text below the switch; what sets them apart reaches only
    // the log.
    case DataFileOutcome::Kind::Foreign:
    case DataFileOutcome::Kind::Damaged:
    case DataFileOutcome::Kind::FailedWrite:
        break;
    }
    return tr("ERR UnSupport Format %1").arg(name);
}

void ThreadDataLoad::load(const DataFileFormat &format)
{
    DataFileOutcome o;
    o.strPath = strPath;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        o.kind = DataFileOutcome::Kind::FailedOpen;
        finish(o, endText(o));
        return;
    }
    DataFileProgress progress;
    progress.isStopped = [this] { return bStop.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };

    DataFileReader::Result r = DataFileReader::Result::Damaged;
    QString why;
    // An exception that left run() would end the whole program, so each one becomes a failed load
    // with a reason for the log.
    try {
        DataFileReader reader(*pData, strPath, format, progress);
        r = reader.read(&file);
        why = reader.reason();
        file.close();
        // A stop that arrives after the last byte was read still counts here: Done turns into
        // Stopped and commit() is not called.
        if (r == DataFileReader::Result::Done && !beginCommit())
            r = DataFileReader::Result::Stopped;
        if (r == DataFileReader::Result::Done) {
            reader.commit();
            o.nMissing = reader.missingCount();
        }
    } catch (const std::bad_alloc &) {
        r = DataFileReader::Result::Damaged;
        why = QStringLiteral("out of memory");
    } catch (...) {
        r = DataFileReader::Result::Damaged;
        why = QStringLiteral("unexpected error");
    }
    // A stop during the read may have raised this flag. It is lowered on success and failure alike
    // before finish() tells the end, or it would outlast this load.
    pData->setAbort(false);

    switch (r) {
    case DataFileReader::Result::Done:
        o.kind = DataFileOutcome::Kind::Done;
        if (o.nMissing > 0)
            LogMng::warning(QStringLiteral("load %1: %2 items missing from the cache folder")
                                .arg(strPath).arg(o.nMissing));
        break;
    case DataFileReader::Result::Stopped:
        o.kind = DataFileOutcome::Kind::Stopped;
        break;
    case DataFileReader::Result::Foreign:
    case DataFileReader::Result::Damaged:
        o.kind = r == DataFileReader::Result::Foreign ? DataFileOutcome::Kind::Foreign
                                                      : DataFileOutcome::Kind::Damaged;
        LogMng::warning(QStringLiteral("load %1 refused: %2").arg(strPath, why));
        break;
    }
    finish(o, endText(o));
}
