#pragma once
// Picture files read for display: the thumbnails of the views and of the
// image list, the image viewer. A stand-in path (AuxFile::isStandInPath, the
// name a folder listing gives an entry whose name is not UTF-8) names no
// file, yet Qt would open one for it: QFile::encodeName turns its lone
// surrogates into the bytes of U+FFFD, the name of a real file that may lie
// beside it. Every display decode by path goes through here, so a stand-in
// shows as a picture that cannot be read, as a missing file does.
class QImageReader;
class QString;

namespace PictureFile {

// Something of that name is there to read: the path is not empty, not a
// stand-in, and names an existing file or folder.
bool isThere(const QString &path);
// Points reader at the file at path when it is a regular file (after
// following links) and not a stand-in. False otherwise, the reader left
// without a file, so it reads nothing: a FIFO, socket or device is never
// opened.
bool setReaderFile(QImageReader &reader, const QString &path);

} // namespace PictureFile
