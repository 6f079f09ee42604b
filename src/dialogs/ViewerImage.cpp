/*
 * Loads, turns, scales and combines the viewer's pictures under a common memory limit. Sizes are
 * tested with fits() before the large allocations, and a refusal comes back as a null image, which
 * callers must check. Atomic counters record decodes and picture operations, the latter also
 * separately for the GUI thread, so the functions can count from worker threads. Nothing else is
 * shared except the limit override.
 */
#include "dialogs/ViewerImage.h"

#include "app/AuxMemory.h"
#include "dialogs/ViewerTexts.h"
#include "tableview/PictureFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <atomic>
#include <cmath>

namespace ViewerImage {

namespace {

// In bytes; 0 means no override, and allocationLimit() then computes the limit.
std::atomic<qint64> g_limitOverride{0};
std::atomic<quint64> g_decodes{0};
std::atomic<quint64> g_work{0};
std::atomic<quint64> g_guiWork{0};

// Halves go upwards for negative values too: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }

// QPainter cannot draw on indexed and 1-bit pictures.
bool paintable(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

Loaded readImage(QImageReader &reader)
{
    Loaded out;
    const QSize stated = reader.size();
    if (stated.isValid())
        out.size = stated;
    // The size is read before the pixels, so an oversized picture is refused without decoding it.
    // out.size stays set, so the caller still knows the dimensions.
    if (stated.isValid() && !fits(stated)) {
        out.error = ViewerTexts::outOfMemory(stated);
        return out;
    }
    // Counted before the read, so failed decodes count while pictures refused above do not.
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    out.image = reader.read();
    if (out.image.isNull())
        out.error = reader.errorString();
    else
        out.size = out.image.size();
    return out;
}

} // namespace

Loaded loadImage(const QString &path, const ZipEntry &entry)
{
    // An entry with a name is decoded from its bytes in memory, and path is then not used.
    if (!entry.strName.isEmpty()) {
        QBuffer buffer;
        buffer.setData(entry.baData);
        buffer.open(QIODevice::ReadOnly);
        const int dot = entry.strName.lastIndexOf(QLatin1Char('.'));
        // The name's ending serves as the format hint, "PNG" for "page.PNG". Without a dot the
        // hint is empty and QImageReader detects the format itself.
        const QByteArray format = dot < 0 ? QByteArray() : entry.strName.mid(dot + 1).toLatin1();
        QImageReader reader(&buffer, format);
        return readImage(reader);
    }
    QImageReader reader;
    if (!PictureFile::setReaderFile(reader, path)) {
        Loaded out;
        out.error = ViewerTexts::fileNotFound();
        return out;
    }
    return readImage(reader);
}

quint64 decodeCount() { return g_decodes.load(std::memory_order_relaxed); }

PictureWork pictureWork()
{
    // The counters are loaded one after the other, so the pair may not match exactly while workers
    // are counting.
    PictureWork work;
    work.all = g_work.load(std::memory_order_relaxed);
    work.guiThread = g_guiWork.load(std::memory_order_relaxed);
    return work;
}

void notePictureWork()
{
    g_work.fetch_add(1, std::memory_order_relaxed);
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no GUI thread to compare with, and only the total
    // grows.
    if (app && QThread::currentThread() == app->thread())
        g_guiWork.fetch_add(1, std::memory_order_relaxed);
}

QSize zoomedSize(const QSize &size, double factor)
{
    return QSize(roundHalfUp(size.width() * factor), roundHalfUp(size.height() * factor));
}

QPoint zoomedPoint(const QPoint &point, double factor)
{
    return QPoint(roundHalfUp(point.x() * factor), roundHalfUp(point.y() * factor));
}

QTransform viewerTransform(int rotation, bool mirrorLR, bool mirrorUD)
{
    QTransform t(mirrorLR ? -1 : 1, 0, 0, mirrorUD ? -1 : 1, 0, 0);
    if (rotation == 90 || rotation == 180 || rotation == 270)
        t.rotate(rotation); // applied to a point before the mirror
    return t;
}

QImage transformedImage(const QImage &image, int rotation, bool mirrorLR, bool mirrorUD)
{
    // Any other angle, 45 for example, counts as no turn.
    const bool turned = rotation == 90 || rotation == 180 || rotation == 270;
    // Returns the shared image before the work is noted, so an unchanged picture costs and counts
    // nothing.
    if (!turned && !mirrorLR && !mirrorUD)
        return image;
    notePictureWork();
    // Quarter turns and mirrors keep the number of pixels, so testing the source size covers the
    // result too.
    if (!fits(image.size()))
        return QImage();
    // The same as image.transformed(viewerTransform(...)), by the lossless
    // paths that keep the picture's format.
    QImage out = turned ? image.transformed(QTransform().rotate(rotation), Qt::FastTransformation) : image;
    if (mirrorLR || mirrorUD)
        out = out.mirrored(mirrorLR, mirrorUD);
    return out;
}

qint64 viewerMemoryBound() { return 2 * pictureMemoryBound(); }

qint64 allocationLimit()
{
    const qint64 override = g_limitOverride.load();
    if (override > 0)
        return override;
    return viewerMemoryBound() / kPicturesHeld;
}

// Zero or a negative value removes the override and brings the computed limit back.
void setAllocationLimit(qint64 bytes) { g_limitOverride.store(qMax<qint64>(0, bytes)); }

bool fits(const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    // Counts 4 bytes per pixel whatever the format: 4000 x 3000 needs 48,000,000. The cast comes
    // first because 40000 x 30000 x 4 would overflow an int.
    return qint64(size.width()) * size.height() * 4 <= allocationLimit();
}

QImage newImage(const QSize &size, QImage::Format format)
{
    if (!fits(size))
        return QImage();
    return QImage(size, format); // null when the allocation fails
}

QImage scaledImage(const QImage &image, const QSize &target, Qt::AspectRatioMode mode)
{
    notePictureWork();
    // The test is on target, which bounds the result when the ratio is ignored or kept inside the
    // box, but not when it expands beyond it.
    if (image.isNull() || !fits(target))
        return QImage();
    return image.scaled(target, mode, Qt::FastTransformation);
}

QColor canvasColor() { return QColor(Qt::gray); }

QImage onCanvas(const QImage &image, const QSize &size)
{
    QImage canvas = newImage(size, QImage::Format_RGB32);
    if (canvas.isNull())
        return canvas;
    canvas.fill(canvasColor());
    QPainter painter(&canvas);
    // Drawn unscaled at the top left: a smaller picture leaves canvas colour to its right and
    // below, a larger one is cut off.
    painter.drawImage(0, 0, image);
    return canvas;
}

// With A 100 x 50 and B 200 x 200, FitImageA leaves A alone, scales B to 50 x 50 and sets it on a
// 100 x 50 canvas. Normal scales neither and sets A on a 200 x 200 canvas. If one picture is null,
// the other is left as it is and its size returned. A failed allocation makes that picture null,
// although the common size is still returned.
QSize matchSizes(QImage *a, QImage *b, ZoomMode mode)
{
    if (a->isNull())
        return b->size();
    if (b->isNull() || a->size() == b->size())
        return a->size();
    QSize common;
    switch (mode) {
    case ZoomMode::FitImageA: common = a->size(); break;
    case ZoomMode::FitImageB: common = b->size(); break;
    default: common = a->size().expandedTo(b->size()); break;
    }
    notePictureWork();
    const bool fit = mode != ZoomMode::Normal;
    for (QImage *picture : {a, b}) {
        if (picture->size() == common)
            continue;
        const QImage source = fit ? scaledImage(*picture, common, Qt::KeepAspectRatio) : *picture;
        *picture = source.isNull() ? QImage() : onCanvas(source, common);
    }
    return common;
}

QImage markedImage(const QImage &image, const QPoint &topLeft, const QSize &size)
{
    if (image.isNull())
        return image;
    // Held inside the picture so that a mark starting outside it still has a pixel to take its
    // colour from.
    const QPoint at(qBound(0, topLeft.x(), image.width() - 1), qBound(0, topLeft.y(), image.height() - 1));
    const QColor under = image.pixelColor(at);
    const QColor inverse(255 - under.red(), 255 - under.green(), 255 - under.blue());
    QImage marked = paintable(image.format()) ? image.copy() : image.convertToFormat(QImage::Format_RGB32);
    if (marked.isNull())
        return marked;
    QPainter painter(&marked);
    painter.setPen(QPen(inverse, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size, so the frame lies just
    // outside the marked area. For 8 x 8 at (8, 8) it runs along rows and columns 7 and 16,
    // leaving 8 to 15 visible.
    painter.drawRect(QRect(topLeft - QPoint(1, 1), size + QSize(1, 1)));
    return marked;
}

} // namespace ViewerImage
