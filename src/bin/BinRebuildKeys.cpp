#include "bin/BinRebuildKeys.h"

#include "bin/DataBinFile.h"
#include "bin/DataBinKeyed.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

using Lister = std::function<bool(Data &, QList<QByteArray> &)>;

struct Registry
{
    QMutex mutex;
    QList<Lister> listers;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void registerBinKeyLister(Lister lister)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.listers.append(std::move(lister));
}

QList<QByteArray> binRebuildKeys(Data &data)
{
    // The folder, plain-folder and group collections share their index.
    if (auto *keyed = dynamic_cast<DataBinKeyed *>(&data))
        return keyed->uniqueKeys();
    if (auto *files = dynamic_cast<DataBinFile *>(&data))
        return files->uniqueKeys();
    QList<Lister> listers;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        listers = r.listers;
    }
    QList<QByteArray> out;
    for (const Lister &l : std::as_const(listers)) {
        if (l(data, out))
            return out;
    }
    return {};
}
