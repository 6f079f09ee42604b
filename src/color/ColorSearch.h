#pragma once
// The colour searches (CF, CDP, CDF) on the shared content search
// (ContentSearch.h) with the colour contents and pair rule.
#include "pipeline/ContentSearch.h"

class DataColor;

class ColorSearchMaster : public ContentSearchMaster
{
    Q_OBJECT
public:
    // An empty target list searches nothing.
    ColorSearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);

    DataColor *colors() const;
};
