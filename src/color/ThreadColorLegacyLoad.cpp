/*
 * Runs the load of an older colour data file on a thread, one subclass per mode code, and
 * registers those subclasses as readers. The run first checks the collection, then hands the
 * collection's mutex to the shared readWith, which uses the colour format and reader.
 */
#include "color/ThreadColorLegacyLoad.h"

#include "color/DataColor.h"
#include "color/DataColorLegacyAccess.h"
#include "color/DataColorLegacyFormat.h"
#include "color/DataColorLegacyReader.h"
#include "core/DataLoadChoice.h"

ThreadColorLegacyLoad::~ThreadColorLegacyLoad()
{
    slotStop();
    wait();
}

void ThreadColorLegacyLoad::run()
{
    auto *colour = dynamic_cast<DataColor *>(data());
    // A collection of another class or mode ends as Foreign before its mutex is asked for.
    if (!colour || !isOwnMode()) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }
    readWith<DataColorLegacyFormat, DataColorLegacyReader>(DataColorLegacyAccess::mutexOf(*colour), *colour);
}

ThreadColorFileLoad::ThreadColorFileLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 4)
{
}

ThreadColorDirPlainLoad::ThreadColorDirPlainLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 5)
{
}

ThreadColorDirFullLoad::ThreadColorDirFullLoad(Data *data, const QString &dataFilePath)
    : ThreadColorLegacyLoad(data, dataFilePath, 6)
{
}

void registerColorOlderDataReaders()
{
    // The static's initialiser runs once, so later calls register nothing again.
    static const bool once = [] {
        registerOlderDataReader(4, newOlderDataReader<ThreadColorFileLoad>);
        registerOlderDataReader(5, newOlderDataReader<ThreadColorDirPlainLoad>);
        registerOlderDataReader(6, newOlderDataReader<ThreadColorDirFullLoad>);
        return true;
    }();
    Q_UNUSED(once);
}
