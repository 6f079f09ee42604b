#pragma once
// Small image trees made by the view tests: PNG files of a given colour, so
// that equal colours give byte-equal files (duplicates) and others differ.
#include "app/AuxZip.h"
#include "support/ImageFamilies.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QString>

namespace ImageTree {

inline bool writePng(const QString &path, const QColor &color, int w = 40, int h = 30)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return img.save(path, "PNG");
}

// A colour from a number, distinct for every n below 2^24.
inline QColor colorOf(int n) { return QColor::fromRgb(QRgb(0xff000000u | quint32(n * 2654435761u >> 8))); }

// An archive holding the given files (names relative to the folder packed).
inline QString makeZip(const QString &folder)
{
    QString archive;
    if (!testCreate(folder, &archive))
        return QString();
    return archive;
}

// The bytes of a small PNG of the colour of n.
inline QByteArray png(int n)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(colorOf(n));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The bytes of a small PNG picture with keypoints, one per n (the
// local-feature views find nothing in a flat colour).
inline QByteArray texturedPng(int n)
{
    return ImageFamilies::encodedPicture(quint32(9001 + 31 * n), 80, 64, "PNG");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace ImageTree
