/*
 * Loads older byte mode files through one shared run(); the four subclasses differ only in the
 * mode number they pass to the base, the same number their reader is registered under. A load that
 * does not fit its collection ends as Foreign, the others go through the common reader with the
 * byte modes' format and reader types.
 */
#include "bin/ThreadBinLegacyLoad.h"

#include "bin/DataBinLegacyAccess.h"
#include "bin/DataBinLegacyFormat.h"
#include "bin/DataBinLegacyReader.h"
#include "core/DataLoadChoice.h"

ThreadBinLegacyLoad::~ThreadBinLegacyLoad()
{
    slotStop();
    wait();
}

void ThreadBinLegacyLoad::run()
{
    // Mutex and collection are both dereferenced for the read, so the check has to come first.
    const DataBinLegacyAccess access = data() ? DataBinLegacyAccess::of(*data()) : DataBinLegacyAccess();
    if (!access.mutexSub || !isOwnMode()) {
        end(DataFileOutcome::Kind::Foreign);
        return;
    }
    readWith<DataBinLegacyFormat, DataBinLegacyReader>(*access.mutexSub, *data());
}

ThreadBinFileLoad::ThreadBinFileLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 1)
{
}

ThreadBinDirFullLoad::ThreadBinDirFullLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 3)
{
}

ThreadBinDirPlainLoad::ThreadBinDirPlainLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 2)
{
}

ThreadBinGroupLoad::ThreadBinGroupLoad(Data *data, const QString &dataFilePath)
    : ThreadBinLegacyLoad(data, dataFilePath, 17)
{
}

void registerBinOlderDataReaders()
{
    // A static local is initialised once, even with concurrent callers, so repeated calls register
    // nothing twice.
    static const bool once = [] {
        registerOlderDataReader(1, newOlderDataReader<ThreadBinFileLoad>);
        registerOlderDataReader(2, newOlderDataReader<ThreadBinDirPlainLoad>);
        registerOlderDataReader(3, newOlderDataReader<ThreadBinDirFullLoad>);
        registerOlderDataReader(17, newOlderDataReader<ThreadBinGroupLoad>);
        return true;
    }();
    Q_UNUSED(once);
}
