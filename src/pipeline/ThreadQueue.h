#pragma once
// The locked list between two pipeline stages. Every operation takes the
// queue's own mutex for its own duration only; a queue never owns what its
// pointers point to. Bounding and waiting are the channel's job (Channel.h).
#include <QList>
#include <QMutex>
#include <QMutexLocker>

template <class T>
class ThreadQueue
{
public:
    ThreadQueue() = default;
    ThreadQueue(const ThreadQueue &) = delete;
    ThreadQueue &operator=(const ThreadQueue &) = delete;

    void push(const T &element)
    {
        QMutexLocker lock(&mutex);
        list.append(element);
    }

    // Takes the first element if there is one. Checking and taking under one
    // lock: several workers may take from the same queue.
    bool tryPop(T &out)
    {
        QMutexLocker lock(&mutex);
        if (list.isEmpty())
            return false;
        out = list.takeFirst();
        return true;
    }

    // Appends values[from, from + count) under one lock.
    void pushSome(const QList<T> &values, qsizetype from, qsizetype count)
    {
        QMutexLocker lock(&mutex);
        list.append(values.constBegin() + from, values.constBegin() + from + count);
    }

    // Takes up to max first elements into out (appended); how many it took.
    qsizetype popUpTo(QList<T> &out, qsizetype max)
    {
        QMutexLocker lock(&mutex);
        const qsizetype n = qMin(max, list.size());
        out.append(list.constBegin(), list.constBegin() + n);
        list.remove(0, n);
        return n;
    }

    T at(int i) const
    {
        QMutexLocker lock(&mutex);
        return list.at(i);
    }

    int size() const
    {
        QMutexLocker lock(&mutex);
        return int(list.size());
    }

    bool isEmpty() const { return size() == 0; }

private:
    mutable QMutex mutex;
    QList<T> list;
};
