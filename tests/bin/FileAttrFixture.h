#pragma once
// Forcing move failures as root: the immutable flag on a file or folder (it
// can be neither renamed nor removed, a folder takes no new entries) and the
// append-only flag on a folder (entries can be added, none renamed or
// removed), set with the ioctl that chattr uses. Where the file system or the
// process does not allow it, set() says so and the test skips that part.
// Emulated, no flag is set: the file-fault layer refuses what the flag would
// (FaultRules), which works for any user on any file system.
#include "support/FaultRules.h"

#include <QList>
#include <QPair>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <map>

namespace BinFixture {

class FileAttrs
{
public:
    enum Flag { Immutable = FS_IMMUTABLE_FL, AppendOnly = FS_APPEND_FL };

    FileAttrs() = default;
    explicit FileAttrs(bool emulate) : emulated(emulate) {}
    FileAttrs(const FileAttrs &) = delete;
    FileAttrs &operator=(const FileAttrs &) = delete;
    ~FileAttrs() { clearAll(); }

    // Sets the flag on path; false when it could not be set.
    bool set(const QString &path, Flag flag)
    {
        if (emulated) {
            FaultRules &rules = this->rules[{path, flag}];
            if (flag == Immutable)
                rules.immutable(path);
            else
                rules.appendOnly(path);
        } else if (!change(path, flag, true)) {
            return false;
        }
        held.append({path, flag});
        return true;
    }
    bool clear(const QString &path, Flag flag)
    {
        held.removeAll(QPair<QString, int>(path, flag));
        if (emulated)
            return rules.erase({path, flag}) > 0;
        return change(path, flag, false);
    }
    void clearAll()
    {
        while (!held.isEmpty()) {
            const QPair<QString, int> h = held.takeLast();
            if (emulated)
                rules.erase({h.first, h.second});
            else
                change(h.first, h.second, false);
        }
    }

    // Whether the flags can be set in this folder at all.
    static bool available(const QString &dir)
    {
        FileAttrs probe;
        return probe.set(dir, Immutable);
    }

private:
    static bool change(const QString &path, int flag, bool on)
    {
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | flag) : (flags & ~flag);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QList<QPair<QString, int>> held;
    bool emulated = false;
    std::map<std::pair<QString, int>, FaultRules> rules;
};

} // namespace BinFixture
