/*
 * Finds the distinct digests of a collection by its run-time class: a DataBin answers from its own
 * index, and another collection is offered to the registered listers in turn until one accepts it.
 */
#include "bin/BinRebuildKeys.h"

#include "bin/DataBin.h"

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
    // Every byte collection keeps its digests in the index of the base.
    if (auto *bytes = dynamic_cast<DataBin *>(&data))
        return bytes->uniqueKeys();
    // The listers are copied so that they run without the registry's mutex; a lister that
    // registers another one would otherwise deadlock.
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
