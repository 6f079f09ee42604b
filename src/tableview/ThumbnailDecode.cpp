/*
 * Decodes a picture and fits it into a box, asking the decoder to shrink it while reading where
 * the format allows.
 */
#include "tableview/ThumbnailDecode.h"

#include <QImageReader>

QImage readScaledImage(QImageReader &reader, const QSize &box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return QImage();
    const QSize full = reader.size();
    if (full.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize shown = full.scaled(box, Qt::KeepAspectRatio);
        // Only shrinking is left to the decoder: 4000x3000 in a 100x100 box is read as 100x75,
        // while 20x10 is read whole and enlarged to 100x50 at the end.
        if (!shown.isEmpty() && shown.width() <= full.width() && shown.height() <= full.height() && shown != full)
            reader.setScaledSize(shown);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    return image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
}
