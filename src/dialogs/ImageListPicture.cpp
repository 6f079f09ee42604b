/*
 * Decodes, turns and scales one picture in that order, and the first step that fails ends the run
 * with a text in place of the image. The turn comes before the target size is computed, so the fit
 * codes measure the turned width and height.
 */
#include "dialogs/ImageListPicture.h"

#include "app/AuxPath.h"
#include "dialogs/ImageListRules.h"
#include "dialogs/ViewerImage.h"
#include "dialogs/ViewerTexts.h"

ImageListPicture ImageListPicture::render(const QString &path, int rotation, int zoomCode, const QSize &area)
{
    ImageListPicture out;
    const ViewerImage::Loaded loaded = ViewerImage::loadImage(path, ZipEntry());
    if (loaded.image.isNull()) {
        out.text = loaded.error + QLatin1Char('\n') + lastPathComponent(path);
        return out;
    }
    QImage image = ViewerImage::transformedImage(loaded.image, rotation, false, false);
    if (image.isNull()) {
        // A quarter turn swaps the sides: a 4000 x 3000 picture turned by 90 is reported as 3000 x
        // 4000.
        out.text = ViewerTexts::outOfMemory(rotation == 90 || rotation == 270 ? loaded.image.size().transposed()
                                                                              : loaded.image.size());
        return out;
    }
    const QSize target = ImageListRules::zoomedSize(zoomCode, image.size(), area);
    // An invalid target means no scaling. The ratio was settled when target was computed, so the
    // scaling itself may ignore it.
    if (target.isValid() && target != image.size()) {
        image = ViewerImage::scaledImage(image, target, Qt::IgnoreAspectRatio);
        if (image.isNull()) {
            out.text = ViewerTexts::outOfMemory(target);
            return out;
        }
    }
    out.image = image;
    return out;
}
