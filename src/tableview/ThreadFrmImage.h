#pragma once
// The thumbnail loader of the result views and file views: loads small
// pictures of image files and of image entries of zip archives on its own
// threads and hands each back by sig_image, keyed by a text the requester
// chose. It never touches a view.
//
// Requests are served one at a time in request order; a key still waiting
// is refused (views may ask whenever their visible rows change). A request
// is a promise of at most one picture: nothing comes for a file that is not
// an image, cannot be read (a stand-in path among them, PictureFile.h) or
// scales to nothing, for an archive without the entry, or after slotStop().
//
// A stop is final: a stopped loader (also one stopped before start) ends its
// run and emits nothing more; users delete it and make a new one. The
// destructor stops the loader and waits for it.
//
// Two threads: this one only starts the worker (TFI_FPList2Image) and waits
// for it; the worker takes requests, decodes, scales and emits through
// emitImage, which refuses after a stop.
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class QImageReader;

class ThreadFrmImage : public QThread
{
    Q_OBJECT
public:
    ThreadFrmImage(int width, int height);
    ~ThreadFrmImage() override;

    // The size of pictures taken from now on.
    void setSize(int width, int height);
    // An image file, answered under its path.
    void addPath(const QString &path);
    // An entry of a zip archive, answered under archive + "/" + entry; an
    // empty entry asks for the archive's first image, answered under
    // archive + "/dummy".
    void addZipEntry(const QString &archive, const QString &entry);
    // Drops every waiting request; a picture in hand still comes.
    void clearRequested();
    int requestCount() const;

    // ---- for the worker ----
    struct Request
    {
        QString strContainer;
        QString strEntry;
    };
    // Waits up to 200 ms for a request; false when none came or on stop.
    bool takeRequest(Request *out);
    QSize targetSize() const;
    bool isStopped() const;
    // Emits sig_image unless a stop was requested.
    void emitImage(const QString &key, const QImage &image);

signals:
    void sig_image(QString key, QImage image);

public slots:
    void slotStop();

protected:
    void run() override;

private:
    void push(const QString &container, const QString &entry, const QString &key);

    int nWidth;
    int nHeight;
    QList<Request> qRequest;
    QList<QString> qKey;
    QSet<QString> sKey; // the keys of qKey
    bool bStop = false;
    mutable QMutex mutex;
    QWaitCondition condRequest;
};

// The worker: serves the owner's requests until it stops. Entry lists of the
// four archives read last are kept for the run.
class TFI_FPList2Image : public QThread
{
    Q_OBJECT
public:
    explicit TFI_FPList2Image(ThreadFrmImage *owner);

    // One request; the picture or a null image, and the key it answers to.
    // Used by run() and by tests.
    QImage load(const ThreadFrmImage::Request &req, QString *key);
    QStringList cachedArchives() const { return lZipOrder; }

protected:
    void run() override;

private:
    // The reader's picture at the target size (aspect ratio kept).
    QImage decode(QImageReader &reader) const;

    ThreadFrmImage *pOwner;
    struct CachedEntry
    {
        QString strName;
        QByteArray baData;
    };
    QHash<QString, QList<CachedEntry>> mZipEntries;
    QStringList lZipOrder;
};
