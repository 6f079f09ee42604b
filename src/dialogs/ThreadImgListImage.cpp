/*
 * Runs the two stages that turn a list of paths into thumbnails. Both reach the loader through
 * master(): the first reads its paths, the second its box size, and results leave through
 * emitImage(), which checks for a stop.
 */
#include "dialogs/ThreadImgListImage.h"

#include "tableview/PictureFile.h"
#include "tableview/ThumbnailDecode.h"

#include <QImageReader>

ThreadImgListImage::ThreadImgListImage(const QStringList &paths, int width, int height)
    : listFile(paths), nWidth(width), nHeight(height)
{
    setSource(KIVO_HERE);
}

ThreadImgListImage::~ThreadImgListImage()
{
    stopAndWait();
}

void ThreadImgListImage::emitImage(const QString &path, const QImage &image)
{
    if (!isStopRequested())
        emit sig_image(path, image);
}

void ThreadImgListImage::runPipeline()
{
    // One place: at most one path is read ahead of the picture in work.
    runChain<TIL_List2Path, TIL_Path2Image>(1);
}

// A false from put() ends the feed, so the remaining paths are not offered.
void TIL_List2Path::body()
{
    for (const QString &path : master<ThreadImgListImage>().paths())
        if (!put(path))
            return;
}

QImage TIL_Path2Image::load(const QString &path, const QSize &box)
{
    QImageReader reader;
    if (!PictureFile::setReaderFile(reader, path))
        return QImage();
    // Lets a picture with a misleading file ending be decoded by what it contains.
    reader.setDecideFormatFromContent(true);
    return readScaledImage(reader, box);
}

void TIL_Path2Image::handle(QString &path)
{
    ThreadImgListImage &owner = master<ThreadImgListImage>();
    // A failed load is emitted as well, as a null picture, so the receiver still hears about that
    // path.
    const QImage image = load(path, owner.boxSize());
    owner.emitImage(path, image);
}

void TIL_Path2Image::handleEndMarker() { master<ThreadImgListImage>().emitImage(QString(), QImage()); }
