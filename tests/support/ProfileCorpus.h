#pragma once
// A corpus for the accuracy benchmark ("-prof"): families of one generated
// picture and its copies, with the answer files that say which pairs belong
// together. Each family holds
//   fNN_base.png   the picture
//   fNN_copy.png   a byte copy of it
//   fNN_half.png   at half its size
//   fNN_jpeg.jpg   recompressed as a rough JPEG
//   fNN_bright.png brightened
//   fNN_crop.png   its middle 80 %
// every second family in a sub-folder "sub". Beside them lie a zero-byte
// "empty.jpg" and a text file "notimage.jpg", which no search may pair.
//
// Answer files, names relative to the corpus folder:
//   right.txt      every two of base, copy, half, jpeg, bright of a family
//   similar.txt    the crop with each of those five
//   identical.txt  base and copy (the only pairs of equal bytes)
#include "support/ImageFamilies.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace ProfileCorpus {

struct Corpus
{
    QStringList right;     // keys "a,b" of the answer files, as relative names
    QStringList similar;
    QStringList identical;
    int nImages = 0;       // picture files written (the two decoys not counted)
};

inline QString familyFolder(int family)
{
    return family % 2 ? QStringLiteral("sub/") : QString();
}

inline bool writeAnswers(const QString &path, const QStringList &pairs)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write("# pairs of one family, names relative to this folder\n");
    for (const QString &p : pairs)
        f.write(p.toUtf8() + '\n');
    return true;
}

// Writes `families` families into folder (created); false when a file could
// not be written. Sizes cycle through 320x240, 240x180 and 400x300.
inline bool write(const QString &folder, int families, quint32 seed, Corpus *out)
{
    static const int sizes[][2] = {{320, 240}, {240, 180}, {400, 300}};
    QDir().mkpath(folder + QStringLiteral("/sub"));
    for (int f = 0; f < families; ++f) {
        const int w = sizes[f % 3][0];
        const int h = sizes[f % 3][1];
        const QImage base = ImageFamilies::basePicture(seed + quint32(f), w, h);
        const QString stem = familyFolder(f) + QStringLiteral("f%1_").arg(f, 2, 10, QLatin1Char('0'));
        auto at = [&](const char *member) { return folder + QLatin1Char('/') + stem + QLatin1String(member); };
        const bool ok = base.save(at("base.png")) && QFile::copy(at("base.png"), at("copy.png"))
                        && base.scaled(w / 2, h / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .save(at("half.png"))
                        && base.save(at("jpeg.jpg"), "JPG", 40) && ImageFamilies::brightened(base, 12).save(at("bright.png"))
                        && base.copy(w / 10, h / 10, w * 8 / 10, h * 8 / 10).save(at("crop.png"));
        if (!ok)
            return false;
        const QStringList same{stem + "base.png", stem + "copy.png", stem + "half.png", stem + "jpeg.jpg",
                               stem + "bright.png"};
        for (int i = 0; i < same.size(); ++i) {
            for (int j = i + 1; j < same.size(); ++j)
                out->right << same[i] + QLatin1Char(',') + same[j];
            out->similar << stem + "crop.png," + same[i];
        }
        out->identical << stem + "base.png," + stem + "copy.png";
        out->nImages += 6;
    }
    QFile empty(folder + QStringLiteral("/empty.jpg"));
    QFile text(folder + QStringLiteral("/notimage.jpg"));
    if (!empty.open(QIODevice::WriteOnly) || !text.open(QIODevice::WriteOnly) || text.write("no picture\n") < 0)
        return false;
    return writeAnswers(folder + QStringLiteral("/right.txt"), out->right)
           && writeAnswers(folder + QStringLiteral("/similar.txt"), out->similar)
           && writeAnswers(folder + QStringLiteral("/identical.txt"), out->identical);
}

} // namespace ProfileCorpus
