/*
 * Runs the older-file readers of the local-feature modes on one shared run(), with a thin class
 * per mode that supplies its mode number. The same number keys the class in the registration, so
 * the two places must agree.
 */
#include "localfeature/ThreadOpenCVLegacyLoad.h"

#include "core/DataLoadChoice.h"
#include "core/DataModeBase.h"
#include "localfeature/DataOpenCVLegacyAccess.h"
#include "localfeature/DataOpenCVLegacyFormat.h"
#include "localfeature/DataOpenCVLegacyReader.h"

ThreadOpenCVLegacyLoad::~ThreadOpenCVLegacyLoad()
{
    // The stop request goes first, as wait() alone would last until the reading ended by itself.
    slotStop();
    wait();
}

void ThreadOpenCVLegacyLoad::run()
{
    auto *mode = dynamic_cast<DataModeBase *>(data());
    // A collection of another type or mode ends as Foreign before its mutex is asked for.
    if (!mode || !isOwnMode()) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }
    readWith<DataOpenCVLegacyFormat, DataOpenCVLegacyReader>(DataOpenCVLegacyAccess::mutexOf(*mode), *mode);
}

ThreadOpenCVFileLoad::ThreadOpenCVFileLoad(Data *data, const QString &path) : ThreadOpenCVLegacyLoad(data, path, 13) {}

ThreadOpenCVDirPlainLoad::ThreadOpenCVDirPlainLoad(Data *data, const QString &path)
    : ThreadOpenCVLegacyLoad(data, path, 14)
{
}

ThreadOpenCVDirFullLoad::ThreadOpenCVDirFullLoad(Data *data, const QString &path)
    : ThreadOpenCVLegacyLoad(data, path, 15)
{
}

ThreadOpenCVGroupLoad::ThreadOpenCVGroupLoad(Data *data, const QString &path) : ThreadOpenCVLegacyLoad(data, path, 19)
{
}

void registerOpenCVOlderDataReaders()
{
    // The static initialiser runs once, even with several threads calling, so each new collection
    // may call this without registering the readers again.
    static const bool once = [] {
        registerOlderDataReader(13, newOlderDataReader<ThreadOpenCVFileLoad>);
        registerOlderDataReader(14, newOlderDataReader<ThreadOpenCVDirPlainLoad>);
        registerOlderDataReader(15, newOlderDataReader<ThreadOpenCVDirFullLoad>);
        registerOlderDataReader(19, newOlderDataReader<ThreadOpenCVGroupLoad>);
        return true;
    }();
    Q_UNUSED(once);
}
