#include "pipeline/SearchMaster.h"

SearchMaster::SearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : PipelineMaster(parent), pData(data), listTarget(targets), bUpdateKnown(updateKnown)
{
}

void SearchMaster::notePassedOver(const PassedOver &entries)
{
    if (entries.isEmpty())
        return;
    QMutexLocker lock(&mutexPassed);
    passed.append(entries);
    passed.normalize();
}

void SearchMaster::noteNoFingerprint(int pictures, const NoFingerprint &named)
{
    if (pictures > 0)
        nNoFingerprint.fetch_add(pictures);
    if (named.isEmpty())
        return;
    QMutexLocker lock(&mutexPassed);
    fingerless.append(named);
    fingerless.normalize();
}

int SearchMaster::passedOver() const
{
    QMutexLocker lock(&mutexPassed);
    return passed.count();
}

void SearchMaster::runEnded()
{
    QMutexLocker lock(&mutexPassed);
    passed.report();
    fingerless.report();
}
