#pragma once
// Families of generated pictures for the colour search tests and benchmarks:
// a photo-like base picture (soft colour areas over a gradient, grain)
// and its resized, recompressed and brightened copies. Pictures of other
// seeds are unrelated.
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace ImageFamilies {

inline QImage basePicture(quint32 seed, int width, int height)
{
    QRandomGenerator rnd(seed);
    auto colour = [&] { return QColor(rnd.bounded(256), rnd.bounded(256), rnd.bounded(256)); };
    // Drawn small and enlarged smoothly: soft edges as in a photo.
    const int w = 64, h = 48;
    QImage small(w, h, QImage::Format_RGB32);
    {
        QPainter p(&small);
        QLinearGradient bg(0, 0, w, h);
        bg.setColorAt(0, colour());
        bg.setColorAt(1, colour());
        p.fillRect(small.rect(), bg);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            const QPointF c(rnd.bounded(w), rnd.bounded(h));
            const double r = 6 + rnd.bounded(18);
            QRadialGradient g(c, r);
            const QColor col = colour();
            g.setColorAt(0, col);
            g.setColorAt(1, QColor(col.red(), col.green(), col.blue(), 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
    }
    QImage img = small.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(rnd.bounded(33u)) - 16;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return img;
}

// The base picture of the seed encoded as format ("PNG", "JPG"): small
// files whose pictures have keypoints, for the local-feature fixtures.
inline QByteArray encodedPicture(quint32 seed, int width, int height, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    basePicture(seed, width, height).save(&buffer, format, 90);
    return bytes;
}

inline QImage brightened(const QImage &img, int by)
{
    QImage out = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgb(std::min(255, qRed(c) + by), std::min(255, qGreen(c) + by), std::min(255, qBlue(c) + by));
        }
    }
    return out;
}

// Writes one family into folder: the base ("png" or "jpg"), a copy at 60 %
// of its size, a strongly recompressed JPEG and a brightened copy. Returns
// the four paths (empty when a file could not be written).
inline QStringList writeFamily(const QString &folder, const QString &name, quint32 seed, int width, int height,
                               const char *format, int scalePercent = 60, bool withCrop = false)
{
    QDir().mkpath(folder);
    const QImage base = basePicture(seed, width, height);
    const QString stem = folder + QLatin1Char('/') + name;
    const QString ext = QString::fromLatin1(format);
    QStringList paths{stem + "_a." + ext, stem + "_b." + ext, stem + "_c.jpg", stem + "_d." + ext};
    bool ok = base.save(paths[0], format, 90)
              && base.scaled(width * scalePercent / 100, height * scalePercent / 100, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation)
                     .save(paths[1], format, 90)
              && base.save(paths[2], "JPG", 30) && brightened(base, 5).save(paths[3], format, 90);
    if (withCrop) {
        paths << stem + "_e." + ext;
        ok = ok && base.copy(width / 10, height / 10, width * 4 / 5, height * 4 / 5).save(paths[4], format, 90);
    }
    return ok ? paths : QStringList();
}

// The family of the keypoint benchmarks: as writeFamily with a copy at half
// the size, and a fifth picture, the middle 80 % of each side of the base.
inline QStringList writeFamilyWithCrop(const QString &folder, const QString &name, quint32 seed, int width,
                                       int height, const char *format)
{
    return writeFamily(folder, name, seed, width, height, format, 50, true);
}

} // namespace ImageFamilies
