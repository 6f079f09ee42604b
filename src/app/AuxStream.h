#pragma once
// The one place that sets up data streams. Every data file, node-list file,
// single-item file and page file is a QDataStream in the Qt 4.8 format:
// stream version 12, big-endian, floats stored as 8-byte doubles.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace AuxStream {

void setup(QDataStream &s);

// Bytes the stream can still deliver; -1 when the device cannot tell
// (sequential devices).
qint64 bytesLeft(const QDataStream &s);

// True when a count read from the stream cannot be right: each element needs
// at least minBytes, and there are fewer bytes left than that.
bool countTooLarge(const QDataStream &s, quint32 count, qint64 minBytes);

// Lists in the Qt 4 layout (quint32 count, then the elements). The readers
// clear the list, never reserve by the count read, stop after the element that
// reaches the end of the stream (as Qt 4 did) and stop at the first bad
// element, leaving the stream status failed; the bad element is not appended.
void writeStringList(QDataStream &s, const QList<QString> &list);
void readStringList(QDataStream &s, QList<QString> &list);
void writeByteArrayList(QDataStream &s, const QList<QByteArray> &list);
void readByteArrayList(QDataStream &s, QList<QByteArray> &list);

// Reads one list with any element reader readOne(stream, T&), with the same rules.
template <typename T, typename ReadOne>
void readList(QDataStream &s, QList<T> &list, ReadOne readOne)
{
    list.clear();
    quint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok)
        return;
    // No reserve by the count: the loop ends at the stream's end, so a
    // hostile count costs neither memory nor time.
    for (quint32 i = 0; i < count; ++i) {
        T t;
        readOne(s, t);
        if (s.status() != QDataStream::Ok)
            return;
        list.append(t);
        if (s.atEnd())
            break;
    }
}

// Collects what a stream writes and hands it to the target device in large
// blocks. A data file's save writes each field on its own, and a file
// device's own buffering costs far more per call than the bytes are worth
// (most of a save's time over tens of thousands of items). A failed block
// write makes every later write fail, so the stream's status shows it at
// its next field; flush() hands on what is held and tells whether all of it
// reached the target.
class BlockWriter : public QIODevice
{
public:
    explicit BlockWriter(QIODevice *target, qsizetype blockSize = 64 * 1024);
    bool flush();
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool handOn(const char *data, qint64 len);

    QIODevice *pTarget;
    QByteArray buf;
    qsizetype nUsed = 0;
    bool bFailed = false;
};

} // namespace AuxStream
