#pragma once
// A collection of each folder and group mode by its number, for tests that
// make the same items in several modes; the local-feature ones detect with
// FAST (parameter set 2). Null for a mode without folder items.
#include "bin/DataBinDirFull.h"
#include "bin/DataBinDirPlain.h"
#include "bin/DataBinGroup.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVGroup.h"

#include <memory>

namespace ModeCollections {

inline std::unique_ptr<Data> collectionOf(int mode)
{
    auto withDetector = [](auto *d) {
        d->setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release());
        return std::unique_ptr<Data>(d);
    };
    switch (mode) {
    case 2: return std::make_unique<DataBinDirPlain>();
    case 3: return std::make_unique<DataBinDirFull>();
    case 5: return std::make_unique<DataColorDirPlain>();
    case 6: return std::make_unique<DataColorDirFull>();
    case 14: return withDetector(new DataOpenCVDirPlain);
    case 15: return withDetector(new DataOpenCVDirFull);
    case 17: return std::make_unique<DataBinGroup>();
    case 19: return withDetector(new DataOpenCVGroup);
    default: return nullptr;
    }
}

} // namespace ModeCollections
