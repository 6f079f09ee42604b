#pragma once
// The local-feature group view as the tests use it: FAST keypoints (the
// detector of the default entry's family), photo-like pictures that give
// keypoints (equal seeds give equal files), and the folder-pair fixture of
// the other folder view tests with such pictures in place of its plain ones.
#include "FolderLinkCheck.h"
#include "features/ImgFeatureOpenCV.h"
#include "support/ImageFamilies.h"
#include "views/localfeature/FrmOpenCVGroupResultBase.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace OpenCVGroupViews {

constexpr int kFast = 2;

inline std::unique_ptr<ImgFeatureOpenCV> fastConfig()
{
    auto config = std::make_unique<ImgFeatureOpenCV>();
    config->selectDetector(kFast);
    return config;
}

inline bool writePicture(const QString &path, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ImageFamilies::basePicture(seed, 160, 120).save(path, "PNG");
}

// a & b share x.png and y.png (a has z.png besides), c & d share p.png (d
// has q.png besides), as in FolderLinkCheck::Fixture.
struct PictureFixture : FolderLinkCheck::Fixture
{
    PictureFixture()
    {
        const QList<QPair<QString, quint32>> files = {{"/a/x.png", 11}, {"/a/y.png", 12}, {"/a/z.png", 15},
                                                      {"/b/x.png", 11}, {"/b/y.png", 12}, {"/c/p.png", 13},
                                                      {"/d/p.png", 13}, {"/d/q.png", 14}};
        for (const auto &[name, seed] : files)
            writePicture(root + name, seed);
    }
};

} // namespace OpenCVGroupViews
