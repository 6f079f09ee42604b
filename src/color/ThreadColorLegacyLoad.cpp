#include "color/ThreadColorLegacyLoad.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/LogMng.h"
#include "color/DataColor.h"
#include "color/DataColorLegacyAccess.h"
#include "color/DataColorLegacyFormat.h"
#include "color/DataColorLegacyReader.h"
#include "core/DataFile.h"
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

void ThreadColorLegacyLoad::end(Outcome o)
{
    result = o;
    QString text;
    switch (o) {
    case Outcome::Done: text = endTexts.loadEnd; break;
    case Outcome::Stopped: text = endTexts.loadAbort; break;
    case Outcome::FailedOpen: text = endTexts.failedOpen; break;
    case Outcome::Refused: text = endTexts.unSupport; break;
    }
    emit sig_StatusProgressEnd(text.arg(lastPathComponent(strDataPath)));
}

void ThreadColorLegacyLoad::run()
{
    auto *data = dynamic_cast<DataColor *>(pData);
    if (!data || modeId(pData) != nMode) {
        end(Outcome::Refused);
        return;
    }
    QMutexLocker colour(&DataColorLegacyAccess::mutexOf(*data));
    QFile file(strDataPath);
    if (!file.open(QIODevice::ReadOnly)) {
        end(Outcome::FailedOpen);
        return;
    }
    QString magic;
    const DataColorLegacyFormat *format =
        readDataFileMagic(&file, &magic) ? DataColorLegacyFormat::find(nMode, magic) : nullptr;
    if (!format) {
        end(Outcome::Refused);
        return;
    }

    DataFileProgress progress;
    progress.isStopped = [this] { return bStopLoad.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };

    DataColorLegacyReader::Result r = DataColorLegacyReader::Result::Unsupported;
    QString why;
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
            if (reader.missingCount() > 0)
                LogMng::warning(QStringLiteral("load %1: %2 items missing from the cache folder")
                                    .arg(strDataPath)
                                    .arg(reader.missingCount()));
            reader.commit();
            data->sortEdges_unlock(SetAll);
        }
    } catch (const std::bad_alloc &) {
        r = DataColorLegacyReader::Result::Unsupported;
        why = QStringLiteral("out of memory");
    }

    switch (r) {
    case DataColorLegacyReader::Result::Done:
        end(Outcome::Done);
        break;
    case DataColorLegacyReader::Result::Stopped:
        end(Outcome::Stopped);
        break;
    case DataColorLegacyReader::Result::Unsupported:
        LogMng::warning(QStringLiteral("load %1 refused: %2").arg(strDataPath, why));
        end(Outcome::Refused);
        break;
    }
}

ThreadColorFileLoad::ThreadColorFileLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 4,
                            {tr("%1 load end"), tr("%1 load abort"), tr("ERR Failed Open File %1"),
                             tr("ERR UnSupport Format %1")})
{
}

ThreadColorDirPlainLoad::ThreadColorDirPlainLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 5,
                            {tr("%1 load end"), tr("%1 load abort"), tr("ERR Failed Open File %1"),
                             tr("ERR UnSupport Format %1")})
{
}

ThreadColorDirFullLoad::ThreadColorDirFullLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 6,
                            {tr("%1 load end"), tr("%1 load abort"), tr("ERR Failed Open File %1"),
                             tr("ERR UnSupport Format %1")})
{
}

ThreadColorLegacyLoad *createColorLegacyLoad(Data *data, const QString &dataFilePath)
{
    switch (modeId(data)) {
    case 4: return new ThreadColorFileLoad(data, dataFilePath);
    case 5: return new ThreadColorDirPlainLoad(data, dataFilePath);
    case 6: return new ThreadColorDirFullLoad(data, dataFilePath);
    default: return nullptr;
    }
}
