#pragma once
// A chain of folders below a folder, made and removed by descriptors, whose
// last folder's path is PATH_MAX bytes or more (no such path can be opened),
// with one file in that last folder.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class DeepFolder
{
public:
    DeepFolder() = default;
    DeepFolder(const DeepFolder &) = delete;
    DeepFolder &operator=(const DeepFolder &) = delete;
    ~DeepFolder() { remove(); }

    // Folders of 200 bytes each below base (which must exist); false when
    // any step fails.
    bool make(const QString &base, const QByteArray &fileName, const QByteArray &bytes)
    {
        baBase = QFile::encodeName(base);
        baFile = fileName;
        int fd = ::open(baBase.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QByteArray path = baBase;
        while (fd >= 0 && path.size() < PATH_MAX) {
            const QByteArray seg = QByteArray::number(segments.size()) + QByteArray(196, 'd');
            if (::mkdirat(fd, seg.constData(), 0700) != 0) {
                ::close(fd);
                return false;
            }
            segments.append(seg);
            const int next = ::openat(fd, seg.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
            path += '/' + seg;
        }
        if (fd < 0)
            return false;
        const int file = ::openat(fd, fileName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ::close(fd);
        if (file < 0)
            return false;
        const bool ok = ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(file) == 0 && ok;
    }

    // The path of the last folder: the first on the chain that is too long.
    QByteArray lastFolder() const
    {
        QByteArray path = baBase;
        for (const QByteArray &seg : segments)
            path += '/' + seg;
        return path;
    }
    QByteArray filePath() const { return lastFolder() + '/' + baFile; }

    void remove()
    {
        if (segments.isEmpty())
            return;
        QList<int> fds{::open(baBase.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        for (const QByteArray &seg : segments)
            fds.append(fds.last() < 0 ? -1 : ::openat(fds.last(), seg.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fds.last() >= 0)
            ::unlinkat(fds.last(), baFile.constData(), 0);
        for (qsizetype i = segments.size() - 1; i >= 0; --i) {
            if (fds.at(i) >= 0)
                ::unlinkat(fds.at(i), segments.at(i).constData(), AT_REMOVEDIR);
        }
        for (int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
        segments.clear();
    }

private:
    QByteArray baBase;
    QByteArray baFile;
    QList<QByteArray> segments;
};
