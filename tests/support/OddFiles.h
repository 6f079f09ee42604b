#pragma once
// Files that a reader of a named file must refuse rather than read: a FIFO
// nobody writes to (its open blocks), a device that never ends, a link to
// one, and a regular file larger than the reader's bound. made() builds one
// in a folder; endsByItself() runs a read and tells whether it ended on its
// own, freeing a reader stuck on the FIFO instead of hanging the test.
#include <QFile>
#include <QString>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OddFiles {

enum class Kind { Fifo, Device, LinkToDevice, Oversized };

// The data rows: one per kind, in a column "kind".
inline void addRows()
{
    QTest::addColumn<OddFiles::Kind>("kind");
    QTest::newRow("FIFO") << Kind::Fifo;
    QTest::newRow("/dev/zero") << Kind::Device;
    QTest::newRow("link to /dev/zero") << Kind::LinkToDevice;
    QTest::newRow("over the size bound") << Kind::Oversized;
}

// A file of the kind in folder; the oversized one begins with head and is
// one byte over maxBytes (sparse, so it costs no disk). Empty on failure.
inline QString made(Kind kind, const QString &folder, qint64 maxBytes, const QByteArray &head)
{
    const QString path = folder + QStringLiteral("/odd");
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
    case Kind::Device:
        return QStringLiteral("/dev/zero");
    case Kind::LinkToDevice:
        return ::symlink("/dev/zero", native.constData()) == 0 ? path : QString();
    case Kind::Oversized: {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(head) != head.size() || !f.resize(maxBytes + 1))
            return QString();
        return path;
    }
    }
    return QString();
}

// Runs read; false when it had to be freed: it was still blocked after
// graceMs, opening the FIFO at path (nothing is watched for other files) (so the watch opened and closed the
// write end, which ends the reader's open and gives it an end of file).
inline bool endsByItself(const QString &path, const std::function<void()> &read, int graceMs = 3000)
{
    std::atomic_bool done{false};
    std::atomic_bool freed{false};
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    const bool fifo = ::stat(native.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    std::thread watch([&] {
        if (!fifo)
            return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!done) {
            // Without a reader in its open this fails (ENXIO) and frees nothing.
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                freed = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    read();
    done = true;
    watch.join();
    return !freed;
}

// A regular file at path that does not open for reading, for root as well:
// mode 000 where that denies this process, else a link to a kernel setting
// that is write-only for everyone (root's access to those ignores its
// privileges). False when neither can be had here.
inline bool makeNoOneOpens(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
        return false;
    f.close();
    if (!f.setPermissions(QFileDevice::Permissions()))
        return false;
    if (f.open(QIODevice::ReadOnly)) {
        f.close();
        if (!f.remove() || !QFile::link(QStringLiteral("/proc/sys/vm/drop_caches"), path))
            return false;
    }
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
           && !QFile(path).open(QIODevice::ReadOnly);
}

} // namespace OddFiles

Q_DECLARE_METATYPE(OddFiles::Kind)
