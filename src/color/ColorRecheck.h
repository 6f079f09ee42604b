#pragma once
// The colour item rechecks (CF, CDP, CDF) on the shared content recheck
// (ContentRecheck.h). An item whose content changed (CF: its histogram;
// CDF: its names or histograms; CDP: its names or its first image) leaves
// with its pairs, takes the new content (CDP: every image's histogram),
// comes back as an own item and is paired with its candidates.
#include "pipeline/ContentRecheck.h"

class ColorRecheckMaster : public ContentRecheckMaster
{
    Q_OBJECT
public:
    // An empty list rechecks every item, from the highest index down,
    // skipping startIndex of them.
    ColorRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent = nullptr);
};
