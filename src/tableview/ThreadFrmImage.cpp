/*
 * Queues picture requests under one mutex and serves them on a worker thread. push adds a request
 * and wakes the worker, takeRequest hands it over, load finds and decodes the picture, and
 * emitImage passes it on unless a stop came first. Decoding runs without the mutex, so adding or
 * clearing requests does not wait for a picture.
 */
#include "tableview/ThreadFrmImage.h"

#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "tableview/PictureFile.h"
#include "tableview/ThumbnailDecode.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>

ThreadFrmImage::ThreadFrmImage(int width, int height) : nWidth(width), nHeight(height) {}

ThreadFrmImage::~ThreadFrmImage()
{
    // The stop must come before the wait, since run() ends only once the worker has seen it; the
    // mutex and queues must outlive both threads.
    slotStop();
    wait();
}

void ThreadFrmImage::setSize(int width, int height)
{
    QMutexLocker lock(&mutex);
    nWidth = width;
    nHeight = height;
}

void ThreadFrmImage::push(const QString &container, const QString &entry, const QString &key)
{
    // qRequest and qKey match by index and sKey mirrors qKey, so all three change under the same
    // lock.
    QMutexLocker lock(&mutex);
    if (sKey.contains(key))
        return;
    qRequest.append({container, entry});
    qKey.append(key);
    sKey.insert(key);
    condRequest.wakeAll();
}

void ThreadFrmImage::addPath(const QString &path) { push(path, QString(), path); }

void ThreadFrmImage::addZipEntry(const QString &archive, const QString &entry)
{
    // With an empty entry the waiting key is "a.zip/", while the picture is answered under
    // "a.zip/dummy".
    push(archive, entry, archive + "/" + entry);
}

void ThreadFrmImage::clearRequested()
{
    QMutexLocker lock(&mutex);
    qRequest.clear();
    qKey.clear();
    sKey.clear();
}

int ThreadFrmImage::requestCount() const
{
    QMutexLocker lock(&mutex);
    return qRequest.size();
}

bool ThreadFrmImage::takeRequest(Request *out)
{
    QMutexLocker lock(&mutex);
    // Waits once, without a loop: an early wake-up with nothing queued returns false, and the
    // worker's loop calls again.
    if (!bStop && qRequest.isEmpty())
        condRequest.wait(&mutex, 200);
    if (bStop || qRequest.isEmpty())
        return false;
    *out = qRequest.takeFirst();
    // The key is released as the request is taken, so the same picture can be queued again while
    // this one is still decoding.
    sKey.remove(qKey.takeFirst());
    return true;
}

QSize ThreadFrmImage::targetSize() const
{
    QMutexLocker lock(&mutex);
    return QSize(nWidth, nHeight);
}

bool ThreadFrmImage::isStopped() const
{
    QMutexLocker lock(&mutex);
    return bStop;
}

void ThreadFrmImage::emitImage(const QString &key, const QImage &image)
{
    // Emitting under the lock means nothing is emitted once slotStop() has returned. The mutex is
    // not recursive, so a directly connected slot must not call back into the loader.
    QMutexLocker lock(&mutex);
    if (!bStop)
        emit sig_image(key, image);
}

void ThreadFrmImage::slotStop()
{
    QMutexLocker lock(&mutex);
    bStop = true;
    condRequest.wakeAll();
}

void ThreadFrmImage::run()
{
    TFI_FPList2Image worker(this);
    worker.start(QThread::InheritPriority);
    const int p = IniMng::getInt(THREAD_PRIORITY);
    // setPriority acts only on a running thread, so it follows start(). A setting outside 0 to 7
    // falls back to 2, QThread::LowPriority.
    worker.setPriority(p >= 0 && p <= 7 ? QThread::Priority(p) : QThread::Priority(2));
    worker.wait();
}

TFI_FPList2Image::TFI_FPList2Image(ThreadFrmImage *owner) : pOwner(owner) {}

void TFI_FPList2Image::run()
{
    while (!pOwner->isStopped()) {
        ThreadFrmImage::Request req;
        if (!pOwner->takeRequest(&req))
            continue;
        QString key;
        const QImage image = load(req, &key);
        if (!image.isNull())
            pOwner->emitImage(key, image);
    }
}

QImage TFI_FPList2Image::decode(QImageReader &reader) const
{
    return readScaledImage(reader, pOwner->targetSize());
}

QImage TFI_FPList2Image::load(const ThreadFrmImage::Request &req, QString *key)
{
    const QString &c = req.strContainer;
    if (isImageFile(c)) {
        *key = c;
        QImageReader reader;
        if (!PictureFile::setReaderFile(reader, c))
            return QImage();
        // The content decides the format, so a PNG named .jpg still decodes.
        reader.setDecideFormatFromContent(true);
        return decode(reader);
    }
    if (!hasSuffix(c, "zip"))
        return QImage();

    if (!mZipEntries.contains(c)) {
        // Thumbnails need no huge entries: bound what one archive may hold.
        ZipLimits limits;
        // 64 MiB for one entry and 256 MiB for an archive.
        limits.maxEntryBytes = 64 << 20;
        limits.maxTotalBytes = 256 << 20;
        QList<ZipEntry> entries;
        zipEntryList(c, &entries, true, true, limits);
        QList<CachedEntry> kept;
        for (const ZipEntry &e : entries)
            kept.append({e.strName, e.baData});
        // Stored even when empty, so an archive that gave nothing is not read again while it is
        // cached.
        mZipEntries.insert(c, kept);
        lZipOrder.append(c);
        // The fifth archive pushes out the one read first; a later hit does not renew an archive's
        // place.
        if (lZipOrder.size() > 4)
            mZipEntries.remove(lZipOrder.takeFirst());
    }
    // found points into this list, so it must stay in scope until the decode is done.
    const QList<CachedEntry> entries = mZipEntries.value(c);
    QString e = req.strEntry;
    const CachedEntry *found = nullptr;
    for (const CachedEntry &entry : entries)
        if (e.isEmpty() ? isImageFile(entry.strName) : entry.strName == e) {
            found = &entry;
            break;
        }
    if (!found)
        return QImage();
    if (e.isEmpty())
        e = "dummy";
    *key = c + "/" + e;
    // Declared before the reader, which keeps a pointer to it and must be destroyed first.
    QBuffer buffer;
    buffer.setData(found->baData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, suffixLower(found->strName).toLatin1());
    return decode(reader);
}
