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

#include <unistd.h>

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

// A PNG large enough that decoding it takes a while: 6000x4000 pixels of a
// pattern, so each decode is the full one and the file stays small.
inline bool writeSlowPng(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255);
    }
    return img.save(path, "PNG", 0);
}

// n more names in folder for the file at path ("<i>.png"), as hard links:
// many pictures for the space of one.
inline bool linkPictures(const QString &path, const QString &folder, int n)
{
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i) {
        const QByteArray name = QFile::encodeName(QStringLiteral("%1/%2.png").arg(folder).arg(i, 4, 10, QChar('0')));
        if (::link(QFile::encodeName(path).constData(), name.constData()) != 0)
            return false;
    }
    return true;
}

} // namespace ImageTree
