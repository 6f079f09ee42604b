#pragma once
// The colour family's side of the shared search, recheck and rebuild
// stages: the histogram collection face and pair rule (HistogramPairParts.h)
// over the colour collections. CDP with DP_SIM_VAL_SINGLE decides by the
// first images and stores the folder text "s1/s2".
class Data;
class PipelineMaster;

// Gives a colour master its collection face and pair rule; nothing for a
// collection that is not a colour one (its stages then refuse to run).
void useColorPairParts(PipelineMaster &master, Data *data);
