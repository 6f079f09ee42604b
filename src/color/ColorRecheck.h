#pragma once
// The colour item rechecks (CF, CDP, CDF) on the shared recheck shape: the
// feed settles the items the collection no longer holds and those whose
// path is gone; the recheck stage reads every other item from disk again.
// A folder without image files left, or a file or folder gone meanwhile,
// leaves the collection with its pairs. An item whose content changed (CF:
// its histogram; CDF: its names or histograms; CDP: its names or its first
// image) leaves with its pairs, takes the new content (CDP: every image's
// histogram), comes back as an own item and is paired with its candidates.
#include "color/ColorContent.h"
#include "pipeline/RecheckMaster.h"

#include <memory>

class ColorRecheckMaster : public RecheckMaster
{
    Q_OBJECT
public:
    // An empty list rechecks every item, from the highest index down,
    // skipping startIndex of them.
    ColorRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent = nullptr);

    const ColorContent *content() const { return pContent.get(); }

protected:
    void runPipeline() override;

private:
    std::unique_ptr<ColorContent> pContent;
};
