#pragma once
// Decoding a picture straight into a small box, shared by the thumbnail
// loaders of the views and of the image list.
#include <QImage>
#include <QSize>

class QImageReader;

// The reader's picture scaled into box keeping its aspect ratio (fast
// transformation); null when it cannot be read or box is empty. A format
// that decodes straight to a smaller size (JPEG, PNG) does so: only the
// picture as shown is held, so a picture whose full size is beyond the
// reader's allocation limit still gets its thumbnail.
QImage readScaledImage(QImageReader &reader, const QSize &box);
