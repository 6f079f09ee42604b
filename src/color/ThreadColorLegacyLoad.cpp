#include "color/ThreadColorLegacyLoad.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/LogMng.h"
#include "color/DataColor.h"
#include "color/DataColorLegacyAccess.h"
#include "color/DataColorLegacyFormat.h"
#include "color/DataColorLegacyReader.h"
#include "core/DataFile.h"
#include "core/DataLoadChoice.h"
#include "core/DataMode.h"

#include <QDataStream>
#include <QFile>
#include <QMutexLocker>

#include <new>

ThreadColorLegacyLoad::ThreadColorLegacyLoad(Data *data, const QString &dataFilePath, int mode,
                                             const EndTexts &texts)
    : endTexts(texts), pData(data), strDataPath(dataFilePath), nMode(mode)
{
}

ThreadColorLegacyLoad::~ThreadColorLegacyLoad()
{
    // A thread object is freed only after its run.
    bStopLoad = true;
    wait();
}

void ThreadColorLegacyLoad::slotStop()
{
    bStopLoad = true;
}

void ThreadColorLegacyLoad::end(DataFileOutcome::Kind kind, int missing)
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

void ThreadColorLegacyLoad::run()
{
    auto *data = dynamic_cast<DataColor *>(pData);
    if (!data || modeId(pData) != nMode) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }
    QMutexLocker colour(&DataColorLegacyAccess::mutexOf(*data));
    QFile file(strDataPath);
    if (!file.open(QIODevice::ReadOnly)) {
        end(DataFileOutcome::Kind::FailedOpen);
        return;
    }
    QString magic;
    const DataColorLegacyFormat *format =
        readDataFileMagic(&file, &magic) ? DataColorLegacyFormat::find(nMode, magic) : nullptr;
    if (!format) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }

    DataFileProgress progress;
    progress.isStopped = [this] { return bStopLoad.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };

    DataColorLegacyReader::Result r = DataColorLegacyReader::Result::Unsupported;
    QString why;
    int missing = 0;
    try {
        DataColorLegacyReader reader(*data, strDataPath, progress);
        QDataStream in(&file);
        AuxStream::setup(in);
        r = reader.read(in, *format);
        why = reader.reason();
        file.close();
        // Once the file is read, the filing runs to its end: a stop coming
        // now is too late.
        if (r == DataColorLegacyReader::Result::Done) {
            missing = reader.missingCount();
            if (missing > 0)
                LogMng::warning(QStringLiteral("load %1: %2 items missing from the cache folder")
                                    .arg(strDataPath)
                                    .arg(missing));
            reader.commit();
            data->sortEdges_unlock(SetAll);
        }
    } catch (const std::bad_alloc &) {
        r = DataColorLegacyReader::Result::Unsupported;
        why = QStringLiteral("out of memory");
    }

    switch (r) {
    case DataColorLegacyReader::Result::Done:
        end(DataFileOutcome::Kind::Done, missing);
        break;
    case DataColorLegacyReader::Result::Stopped:
        end(DataFileOutcome::Kind::Stopped);
        break;
    case DataColorLegacyReader::Result::Unsupported:
        LogMng::warning(QStringLiteral("load %1 refused: %2").arg(strDataPath, why));
        end(DataFileOutcome::Kind::Damaged);
        break;
    }
}

ThreadColorFileLoad::ThreadColorFileLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 4,
                            {tr("%1 load end"), tr("%1 load end (%2 items missing)"), tr("%1 load abort"),
                             tr("ERR Failed Open File %1"), tr("ERR UnSupport Format %1")})
{
}

ThreadColorDirPlainLoad::ThreadColorDirPlainLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 5,
                            {tr("%1 load end"), tr("%1 load end (%2 items missing)"), tr("%1 load abort"),
                             tr("ERR Failed Open File %1"), tr("ERR UnSupport Format %1")})
{
}

ThreadColorDirFullLoad::ThreadColorDirFullLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 6,
                            {tr("%1 load end"), tr("%1 load end (%2 items missing)"), tr("%1 load abort"),
                             tr("ERR Failed Open File %1"), tr("ERR UnSupport Format %1")})
{
}

void registerColorOlderDataReaders()
{
    static const bool once = [] {
        registerOlderDataReader(4, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadColorFileLoad(d, p);
        });
        registerOlderDataReader(5, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadColorDirPlainLoad(d, p);
        });
        registerOlderDataReader(6, [](Data *d, const QString &p) -> DataLoadThread * {
            return new ThreadColorDirFullLoad(d, p);
        });
        return true;
    }();
    Q_UNUSED(once);
}
