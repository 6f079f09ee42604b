#include "core/DataLoadChoice.h"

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
    static Registry r;
    return r;
}

OlderDataReader olderReaderOf(int mode)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.readers.value(mode, nullptr);
}

} // namespace

DataReaderKind dataReaderFor(float version)
{
    if (version == 6.0f)
        return DataReaderKind::Version6;
    if (version == 5.0f)
        return DataReaderKind::Version5;
    if (version < 5.0f)
        return DataReaderKind::Older;
    return DataReaderKind::None;
}

bool registerOlderDataReader(int mode, OlderDataReader reader)
{
    if (!reader)
        return false;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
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
