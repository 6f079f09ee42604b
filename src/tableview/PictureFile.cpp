#include "tableview/PictureFile.h"

#include "app/AuxFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

bool isThere(const QString &path)
{
    return !path.isEmpty() && !AuxFile::isStandInPath(path) && QFileInfo::exists(path);
}

bool setReaderFile(QImageReader &reader, const QString &path)
{
    // Only a regular file is opened: opening a FIFO put where a picture was
    // listed would block the decoding thread until a writer came.
    if (!isThere(path) || !AuxFile::isRegularFile(path))
        return false;
    reader.setFileName(path);
    return true;
}

} // namespace PictureFile
