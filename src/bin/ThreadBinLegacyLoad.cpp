#include "bin/ThreadBinLegacyLoad.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/LogMng.h"
#include "bin/DataBinLegacyAccess.h"
#include "bin/DataBinLegacyFormat.h"
#include "bin/DataBinLegacyReader.h"
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/DataLoadChoice.h"
#include "core/DataMode.h"

#include <QDataStream>
#include <QFile>
#include <QMutexLocker>

#include <new>

ThreadBinLegacyLoad::ThreadBinLegacyLoad(Data *data, const QString &dataFilePath, int mode,
                                         const EndTexts &texts)
    : endTexts(texts), pData(data), strDataPath(dataFilePath), nMode(mode)
{
}

ThreadBinLegacyLoad::~ThreadBinLegacyLoad()
{
    // A thread object is freed only after its run.
    bStopLoad = true;
    wait();
}

void ThreadBinLegacyLoad::slotStop()
{
    bStopLoad = true;
}

void ThreadBinLegacyLoad::end(DataFileOutcome::Kind kind, int missing)
{
    DataFileOutcome o;
    o.kind = kind;
    o.strPath = strDataPath;
    o.nMissing = missing;
    const QString name = lastPathComponent(strDataPath);
    QString text;
    switch (kind) {
    case DataFileOutcome::Kind::Done:
        text = missing > 0 ? endTexts.loadMissing.arg(name, QString::number(missing))
                           : endTexts.loadEnd.arg(name);
        break;
    case DataFileOutcome::Kind::Stopped:
        text = endTexts.loadAbort.arg(name);
        break;
    case DataFileOutcome::Kind::FailedOpen:
        text = endTexts.failedOpen.arg(name);
        break;
    default:
        text = endTexts.unSupport.arg(name);
        break;
    }
    finish(o, text);
}

void ThreadBinLegacyLoad::run()
{
    const DataBinLegacyAccess access = pData ? DataBinLegacyAccess::of(*pData) : DataBinLegacyAccess();
    if (!access.mutexSub || modeId(pData) != nMode) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }
    QMutexLocker sub(access.mutexSub);
    QFile file(strDataPath);
    if (!file.open(QIODevice::ReadOnly)) {
        end(DataFileOutcome::Kind::FailedOpen);
        return;
    }
    QString magic;
    const DataBinLegacyFormat *format =
        readDataFileMagic(&file, &magic) ? DataBinLegacyFormat::find(nMode, magic) : nullptr;
    if (!format) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }

    DataFileProgress progress;
    progress.isStopped = [this] { return bStopLoad.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };

    DataBinLegacyReader::Result r = DataBinLegacyReader::Result::Unsupported;
    QString why;
    int missing = 0;
    try {
        DataBinLegacyReader reader(*pData, strDataPath, progress);
        QDataStream in(&file);
        AuxStream::setup(in);
        r = reader.read(in, *format);
        why = reader.reason();
        file.close();
        // Once the file is read, the filing runs to its end: a stop coming
        // now is too late.
        if (r == DataBinLegacyReader::Result::Done) {
            missing = reader.missingCount();
            reader.commit();
            pData->sortEdges_unlock(SetAll);
        }
    } catch (const std::bad_alloc &) {
        r = DataBinLegacyReader::Result::Unsupported;
        why = QStringLiteral("out of memory");
    }

    switch (r) {
    case DataBinLegacyReader::Result::Done:
        if (missing > 0)
            LogMng::warning(QStringLiteral("load %1: %2 items missing from the cache folder")
                                .arg(strDataPath).arg(missing));
        end(DataFileOutcome::Kind::Done, missing);
        break;
    case DataBinLegacyReader::Result::Stopped:
        end(DataFileOutcome::Kind::Stopped);
        break;
    case DataBinLegacyReader::Result::Unsupported:
        LogMng::warning(QStringLiteral("load %1 refused: %2").arg(strDataPath, why));
        end(DataFileOutcome::Kind::Damaged);
        break;
    }
}

ThreadBinFileLoad::ThreadBinFileLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 1,
                          {tr("%1 load end"), tr("%1 load end (%2 items missing)"),
                           tr("%1 load abort"), tr("ERR Failed Open File %1"),
                           tr("ERR UnSupport Format %1")})
{
}

ThreadBinDirFullLoad::ThreadBinDirFullLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 3,
                          {tr("%1 load end"), tr("%1 load end (%2 items missing)"),
                           tr("%1 load abort"), tr("ERR Failed Open File %1"),
                           tr("ERR UnSupport Format %1")})
{
}

ThreadBinDirPlainLoad::ThreadBinDirPlainLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 2,
                          {tr("%1 load end"), tr("%1 load end (%2 items missing)"),
                           tr("%1 load abort"), tr("ERR Failed Open File %1"),
                           tr("ERR UnSupport Format %1")})
{
}

ThreadBinGroupLoad::ThreadBinGroupLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 17,
                          {tr("%1 load end"), tr("%1 load end (%2 items missing)"),
                           tr("%1 load abort"), tr("ERR Failed Open File %1"),
                           tr("ERR UnSupport Format %1")})
{
}

void registerBinOlderDataReaders()
{
    static const bool once = [] {
        registerOlderDataReader(1, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadBinFileLoad(d, p);
        });
        registerOlderDataReader(2, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadBinDirPlainLoad(d, p);
        });
        registerOlderDataReader(3, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadBinDirFullLoad(d, p);
        });
        registerOlderDataReader(17, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadBinGroupLoad(d, p);
        });
        return true;
    }();
    Q_UNUSED(once);
}
