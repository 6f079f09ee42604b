#include "core/ThreadDataLoad.h"

#include "app/AuxPath.h"
#include "app/LogMng.h"
#include "core/Data.h"
#include "core/DataFileReader.h"

#include <QFile>
#include <QMutexLocker>

#include <new>

ThreadDataLoad::ThreadDataLoad(Data *data, const QString &path)
    : pData(data), strPath(path), bStop(false)
{
    pData->setAbort(false);
}

void ThreadDataLoad::slotStop()
{
    QMutexLocker lock(&mutexStop);
    bStop = true;
    if (!bCommitting)
        pData->setAbort(true);
}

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
    load(DataFileFormat::version6());
}

void ThreadDataLoad_5_0::run()
{
    load(DataFileFormat::version5());
}

void ThreadDataLoad::load(const DataFileFormat &format)
{
    const QString name = lastPathComponent(strPath);
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        emit sig_StatusProgressEnd(tr("ERR Failed Open File %1").arg(name));
        return;
    }
    DataFileProgress progress;
    progress.isStopped = [this] { return bStop.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };

    DataFileReader::Result r = DataFileReader::Result::Unsupported;
    QString why;
    try {
        DataFileReader reader(*pData, strPath, format, progress);
        r = reader.read(&file);
        why = reader.reason();
        file.close();
        if (r == DataFileReader::Result::Done && !beginCommit())
            r = DataFileReader::Result::Stopped;
        if (r == DataFileReader::Result::Done)
            reader.commit();
    } catch (const std::bad_alloc &) {
        r = DataFileReader::Result::Unsupported;
        why = QStringLiteral("out of memory");
    } catch (...) {
        r = DataFileReader::Result::Unsupported;
        why = QStringLiteral("unexpected error");
    }
    pData->setAbort(false);

    switch (r) {
    case DataFileReader::Result::Done:
        emit sig_StatusProgressEnd(tr("%1 load end").arg(name));
        break;
    case DataFileReader::Result::Stopped:
        emit sig_StatusProgressEnd(tr("%1 load abort").arg(name));
        break;
    case DataFileReader::Result::Unsupported:
        LogMng::warning(QStringLiteral("load %1 refused: %2").arg(strPath, why));
        emit sig_StatusProgressEnd(tr("ERR UnSupport Format %1").arg(name));
        break;
    }
}
