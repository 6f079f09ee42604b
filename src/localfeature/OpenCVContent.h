#pragma once
// What the local-feature modes' searches and rechecks read of an item on
// disk (ItemContent.h), with the collection's keypoint configuration:
//   File: one image file and its histogram;
//   Dir Full: a folder, the names of its files and one histogram per name
//     (empty ones kept);
//   Dir Plain: the same names, the first file's histogram (a full read adds
//     the non-empty histograms of the others);
//   Group: a folder or a ".zip" archive, its image or entry names and the
//     histograms of the sample GRP_SIM_TYPE picks; changed in place.
// An item without a fingerprint to go by (no histogram with a bin; Dir
// Plain: the first file's; Group: an empty sample) is not made.
#include "pipeline/ItemContent.h"

#include <memory>

class ImgFeatureOpenCV;

enum class OpenCVKind { File, DirFull, DirPlain, Group };

struct OpenCVContentSetup
{
    OpenCVKind kind = OpenCVKind::File;
    // The collection's configuration; outlives the run.
    const ImgFeatureOpenCV *config = nullptr;
    // The sample type of the groups, read once for the run.
    int grpSimType = 2;
};

std::unique_ptr<ItemContent> makeOpenCVContent(const OpenCVContentSetup &setup);
