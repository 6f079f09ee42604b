#pragma once
// One long step of a view: a function on the thread pool, then the step
// that applies its result on the GUI thread, reached through a signal. No
// event loop waits for it.
#include <QFutureWatcher>
#include <QObject>

#include <functional>

class WorkStep : public QObject
{
    Q_OBJECT

public:
    explicit WorkStep(QObject *parent = nullptr);
    // Waits for a running worker; its apply step is dropped.
    ~WorkStep() override;

    // Runs work on the pool and then apply on this object's thread; apply
    // may start the next step. False, nothing started, while one runs.
    bool start(std::function<void()> work, std::function<void()> apply);
    bool isRunning() const { return pWatcher != nullptr; }
    // Waits for the worker and drops its apply step (a view being deleted).
    void waitAndDrop();

private:
    QFutureWatcher<void> *pWatcher = nullptr;
    std::function<void()> fnApply;
};
