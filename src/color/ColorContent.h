#pragma once
// What a colour mode's searches and rechecks read of an item on disk and how
// they tell and write a change: CF one image file and its histogram, CDF a
// folder with the names and histograms of all its images, CDP the same with
// the first image's histogram only until a comparison needs the rest.
#include "pipeline/ItemContent.h"

#include <memory>

class Data;

namespace ColorContent {

// The content for the collection's run-time class (CF, CDP or CDF); null
// for any other collection.
std::unique_ptr<ItemContent> forCollection(const Data *data);

} // namespace ColorContent
