/*
 * Turns the version in a file's magic into a reader kind, and that kind into a mode code or an
 * unstarted load thread. Both go through dataReaderFor, so they agree on which versions are
 * current. Readers for versions below 5 come from a mutex-guarded table, which must hold the
 * mode's entry before its load thread is created.
 */
#include "core/DataLoadChoice.h"

#include "app/AuxFile.h"
#include "app/ModeMng.h"
#include "core/DataFile.h"
#include "core/DataMode.h"
#include "core/ThreadDataLoad.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Registry
{
    QMutex mutex;
    QHash<int, OlderDataReader> readers;
};

Registry &registry()
{
    // Built on the first call, so a registration made while another source file's statics are
    // initialised finds the table ready.
    static Registry r;
    return r;
}

OlderDataReader olderReaderOf(int mode)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // The pointer is copied out under the lock; the reader function itself runs after its release.
    return r.readers.value(mode, nullptr);
}

} // namespace

DataReaderKind dataReaderFor(float version)
{
    // Small whole numbers are exact in a float, so == is reliable: 4.5 gives Older, 5.5 gives
    // None.
    if (version == 6.0f)
        return DataReaderKind::Version6;
    if (version == 5.0f)
        return DataReaderKind::Version5;
    if (version < 5.0f)
        return DataReaderKind::Older;
    return DataReaderKind::None;
}

int dataFileModeOf(const QString &magic)
{
    const DataReaderKind kind = dataReaderFor(dataFileVersionOf(magic));
    if (kind != DataReaderKind::Version6 && kind != DataReaderKind::Version5)
        return 0;
    const QString version = kind == DataReaderKind::Version6 ? QStringLiteral("6_0") : QStringLiteral("5_0");
    // The codes 1..19; the mode table holds no more.
    for (int mode = 1; mode < 20; ++mode) {
        // The whole magic must match, so a current version with an unknown code still gives 0.
        if (!ModeMng::modeCode(mode).isEmpty() && dataFileMagic(mode, version) == magic)
            return mode;
    }
    return 0;
}

int dataFileMode(const QString &path)
{
    // Never opened: a FIFO (blocks without a writer) or a device.
    if (!AuxFile::isRegularFile(path))
        return 0;
    return dataFileModeOf(readDataFileMagic(path));
}

bool registerOlderDataReader(int mode, OlderDataReader reader)
{
    if (!reader)
        return false;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Registering the same reader again succeeds and changes nothing.
    if (r.readers.contains(mode))
        return r.readers.value(mode) == reader;
    r.readers.insert(mode, reader);
    return true;
}

std::unique_ptr<DataLoadThread> createDataLoadThread(Data *data, const QString &path)
{
    switch (dataReaderFor(dataFileVersion(path))) {
    case DataReaderKind::Version5:
        return std::make_unique<ThreadDataLoad_5_0>(data, path);
    case DataReaderKind::Older:
        if (const OlderDataReader older = olderReaderOf(modeId(data)))
            return std::unique_ptr<DataLoadThread>(older(data, path));
        break;
    case DataReaderKind::Version6:
    case DataReaderKind::None:
        break;
    }
    return std::make_unique<ThreadDataLoad>(data, path);
}
