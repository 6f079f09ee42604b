#pragma once
// The seeded edit walk (support/EditWalk.h) over a colour collection: file,
// full or plain. Its files are small generated JPEG pictures; items agree
// with the disk as support/HistogramEditWalk.h says.
#include "support/EditWalk.h"
#include "support/HistogramEditWalk.h"

#include <memory>

namespace ColorWalk {

using HistogramWalk::Kind;

// The walk's collection of the kind (no colour group kind: GroupKind gives
// null).
std::unique_ptr<EditWalk::Subject> subject(Kind kind);

// Why the walk's pictures cannot tell files apart by their colour
// histograms; empty when they can.
QString contentsFault();

} // namespace ColorWalk
