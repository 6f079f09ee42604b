#pragma once
// Picture handling of the image viewer: loading from a file or from a zip
// entry's bytes, the turn-then-mirror transformation, size matching on
// painted canvases, zoomed sizes and the outline that marks a region.
//
// Every picture the viewer makes goes through newImage or scaledImage, which
// refuse a size beyond the allocation limit (a null image, reported as "Out
// of memory: %1 x %2" by the caller): on Linux a huge allocation may seem to
// succeed and end the program only when its pages are written.
#include "app/AuxZip.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTransform>

// Zoom modes of the viewer, with the codes of its menu.
enum class ZoomMode { Normal = 1, FitWindow = 2, FitImageA = 3, FitImageB = 4 };

namespace ViewerImage {

// A decoded picture, or a null image and the text that says why.
struct Loaded
{
    QImage image;
    QString error; // empty when image is not null
    // The picture's own size, also of one refused for its size; 0 x 0 when
    // the file states none.
    QSize size = QSize(0, 0);
};

// Decodes entry's bytes when the entry has a name (format from the name's
// suffix, Qt's detection without one), else reads the file at path. A missing
// file, or a stand-in path that names none (PictureFile.h), gives the error
// "File Not Found", an undecodable one the reader's text, one whose stated
// size is beyond the limit "Out of memory: %1 x %2" without being decoded.
// Safe on any thread.
Loaded loadImage(const QString &path, const ZipEntry &entry);
// Pictures whose pixels loadImage has decoded so far (those refused
// undecoded not counted): the tests and the benchmark count decodes by it.
quint64 decodeCount();

// size x factor, each dimension rounded to the nearest integer, halves up.
QSize zoomedSize(const QSize &size, double factor);
QPoint zoomedPoint(const QPoint &point, double factor);

// The picture turned clockwise by rotation (0, 90, 180, 270), then mirrored
// left-right and/or upside-down; the identity leaves the transform plain.
QTransform viewerTransform(int rotation, bool mirrorLR, bool mirrorUD);
// The picture under that transformation, placed at the origin (fast mode);
// the picture itself when nothing is set, null when it cannot be made.
QImage transformedImage(const QImage &image, int rotation, bool mirrorLR, bool mirrorUD);

// The most pictures the viewer holds at once: both sides as loaded and as
// turned or matched, their shown copies, the difference picture and its
// shown copy.
constexpr int kPicturesHeld = 8;
// Bytes all pictures of the viewer may take together: twice the bound of one
// decoded picture (half of APP_MAX_SIZE).
qint64 viewerMemoryBound();
// Bytes one picture may take: its share of viewerMemoryBound, so that the
// pictures held at once stay within it together.
qint64 allocationLimit();
// Test hook: bytes > 0 replaces the limit of one picture, 0 restores the share.
void setAllocationLimit(qint64 bytes);
// A picture of that size (at 32 bits per pixel) stays within the limit.
bool fits(const QSize &size);
// A new picture, null when the size is empty, beyond the limit or cannot be allocated.
QImage newImage(const QSize &size, QImage::Format format);
// The picture scaled to (or into, keeping its aspect ratio) target, fast
// mode; null when the result would not fit or cannot be made.
QImage scaledImage(const QImage &image, const QSize &target, Qt::AspectRatioMode mode);

// Turns, canvases, scalings and differences made so far (by the functions
// here and in ImageDiff), in all and on the application's main thread: the
// tests prove by it that the viewer makes none on the GUI thread.
struct PictureWork
{
    quint64 all = 0;
    quint64 guiThread = 0;
};
PictureWork pictureWork();
// Counts one such piece of work on the calling thread.
void notePictureWork();

// The colour of a canvas where no picture lies (the viewer's background).
QColor canvasColor();
// A Format_RGB32 canvas of size, painted in canvasColor, with the picture at
// its top left; null when the canvas cannot be made.
QImage onCanvas(const QImage &image, const QSize &size);

// Brings two pictures to one common size for the mode and returns it; a null
// picture takes no part (the size is then the other one's). A picture whose
// canvas or fitted copy cannot be made becomes null.
QSize matchSizes(QImage *a, QImage *b, ZoomMode mode);

// A copy of the picture with a one-pixel outline just outside the region
// (from topLeft - (1, 1) to topLeft + size), in the inverse colour of the
// pixel at topLeft.
QImage markedImage(const QImage &image, const QPoint &topLeft, const QSize &size);

} // namespace ViewerImage
