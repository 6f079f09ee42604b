#pragma once
// The picture the image list shows for one file: decoded afresh, turned,
// then zoomed by the zoom code for the image area's size. Pure work on a
// copy of its inputs, so it runs on a worker thread.
#include <QImage>
#include <QSize>
#include <QString>

struct ImageListPicture
{
    QImage image; // null when nothing can be shown
    QString text; // why, when image is null

    // A file that cannot be decoded gives its reader's text and the file
    // name; a picture too large to turn or scale "Out of memory: %1 x %2"
    // with the size it would have had.
    static ImageListPicture render(const QString &path, int rotation, int zoomCode, const QSize &area);
};
