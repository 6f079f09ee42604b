#pragma once
// The slow part of a file view's fill (pairing the files of two folders,
// listing and re-reading an archive) on a thread of the view's own, so the
// window shows its lists at once and keeps answering while the rest is made.
//
// The newest fill wins: a start asks the running job to stop, a job that
// was superseded before it began is passed over, and only the newest job's
// result is applied, on the owner's thread through its event loop. A job
// reads only what it captured, never the dialog; what it returns (the
// apply step) runs on the owner's thread. stop() drops the running job's
// result without waiting; the destructor stops and waits for the thread.
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class FileViewWork : public QObject
{
    Q_OBJECT

public:
    // What a running job sees of its owner: whether to give up, and where
    // to tell how far it is.
    class Control
    {
    public:
        bool stopRequested() const { return pStop->load(); }
        // done of total parts made; reaches the owner (progress) when the
        // percentage changed.
        void setProgress(qint64 done, qint64 total);
        // A part of unknown length begins (reaches the owner as busy).
        void setBusy();

    private:
        friend class FileViewWork;
        Control(FileViewWork *owner, quint64 generation, std::shared_ptr<std::atomic_bool> stop)
            : pOwner(owner), nGeneration(generation), pStop(std::move(stop))
        {
        }
        FileViewWork *pOwner;
        quint64 nGeneration;
        std::shared_ptr<std::atomic_bool> pStop;
        int nPercent = -1;
    };
    using Apply = std::function<void()>;
    using Job = std::function<Apply(Control &)>;

    explicit FileViewWork(QObject *parent = nullptr);
    ~FileViewWork() override;

    // Runs job on the view's thread and its apply step here afterwards,
    // unless a newer start or a stop came first.
    void start(Job job);
    // The running job's result is dropped; it gives up at its next check.
    void stop();
    // Stops and waits for the thread (a view going away).
    void stopAndWait();
    // Waits for the thread, then applies what reached this object (tests).
    void waitAndApply();
    // A job was started whose result has been neither applied nor dropped.
    bool isPending() const { return bPending; }

signals:
    // The newest job's progress, done of total.
    void progress(qint64 done, qint64 total);
    // The newest job began a part of unknown length.
    void busy();
    // The newest job's result was applied.
    void applied();

private:
    void finish(quint64 generation, const Apply &apply);
    // Runs report here when generation's job is still the newest.
    void post(quint64 generation, const std::function<void()> &report);

    QThreadPool pool; // one thread
    quint64 nGeneration = 0;
    bool bPending = false;
    std::shared_ptr<std::atomic_bool> pStopRunning;
};
