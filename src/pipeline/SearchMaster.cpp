#include "pipeline/SearchMaster.h"

SearchMaster::SearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : PipelineMaster(parent), pData(data), listTarget(targets), bUpdateKnown(updateKnown)
{
}
