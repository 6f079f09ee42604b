#pragma once
// What a picture loader sent by its sig_image(QString, QImage): the pictures
// queued onto the receiving thread, where the test reads them, and a count
// kept on the thread that sends them (atomics, so the test may read them
// while the loader runs).
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

struct RecordedPicture
{
    QString key;
    QImage image;
};

class PictureRecorder : public QObject
{
public:
    template <class Loader>
    explicit PictureRecorder(Loader *loader)
    {
        connect(
            loader, &Loader::sig_image, this,
            [this](const QString &key, const QImage &image) { got.append({key, image}); }, Qt::QueuedConnection);
        connect(
            loader, &Loader::sig_image, this,
            [this](const QString &, const QImage &) {
                ++nEmitted;
                if (QThread::currentThread() == thread())
                    ++nSentHere;
            },
            Qt::DirectConnection);
    }
    // Sent so far, also what has not arrived yet.
    int emitted() const { return nEmitted.load(); }
    // Sent from this thread: what the loader made here instead of on its own.
    int sentHere() const { return nSentHere.load(); }
    // Arrived on this thread.
    int count() const { return int(got.size()); }
    QList<RecordedPicture> got;

private:
    std::atomic<int> nEmitted{0};
    std::atomic<int> nSentHere{0};
};
