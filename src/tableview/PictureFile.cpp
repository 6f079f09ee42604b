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
    if (!isThere(path))
        return false;
    reader.setFileName(path);
    return true;
}

} // namespace PictureFile
