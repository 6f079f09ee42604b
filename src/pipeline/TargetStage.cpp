/*
 * Starts a search by settling the collection's base folder, if there is a collection, before the
 * first target goes out.
 */
#include "pipeline/TargetStage.h"

#include "core/Data.h"
#include "pipeline/CommonFolder.h"
#include "pipeline/SearchMaster.h"

void TargetStage::body()
{
    auto &m = master<SearchMaster>();
    if (m.pData) {
        QStringList paths = m.listTarget;
        const QString base = m.pData->dirBase();
        if (!base.isEmpty())
            paths.append(base);
        if (!paths.isEmpty())
            m.pData->setDirBase(commonLeadingFolder(paths));
    }
    for (const QString &target : std::as_const(m.listTarget)) {
        // When put() fails on a stop, this target is dropped; run() still ends the output after
        // the early return.
        if (isStopped() || !put(target))
            return;
    }
}
