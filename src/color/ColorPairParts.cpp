/*
 * Fits a pipeline master with the histogram collection face and pair rule for its colour
 * collection.
 */
#include "color/ColorPairParts.h"

#include "app/IniMng.h"
#include "color/DataColorDirPlain.h"
#include "pipeline/HistogramPairParts.h"
#include "pipeline/PipelineMaster.h"
#include "pipeline/PipelineTypes.h"

void useColorPairParts(PipelineMaster &master, Data *data)
{
    registerPipelineTypes();
    auto *colors = dynamic_cast<DataColor *>(data);
    if (!colors)
        return;
    // Both conditions are needed, so the setting has no effect on CF or CDF. It is read once, when
    // the master is set up.
    const bool firstDecides = dynamic_cast<DataColorDirPlain *>(data) && IniMng::getBool(DP_SIM_VAL_SINGLE);
    master.setPairParts(std::make_unique<HistogramPairCollection<KDTreeColor>>(*colors),
                        std::make_unique<HistogramPairPolicy<KDTreeColor>>(*colors, firstDecides));
}
