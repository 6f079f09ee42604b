#pragma once
// The changes a writer makes to a file after a program has looked at it,
// for the tests of what may be erased or removed after such a look.
#include "support/TestFiles.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LateChange {

// Changes the file at path as how says: "rewrite" (new bytes, same size, in
// place), "rewrite, times kept" (its times set back after that), "append",
// "add" (a new file), "remove", "replace" (a new file of the same size
// renamed over it) or "replace longer". False when it could not be done.
inline bool change(const QString &path, const QString &how)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray was = how == "add" ? QByteArray() : TestFiles::readFile(path);
    const QByteArray other(was.size(), was.startsWith('n') ? 'm' : 'n');
    struct stat before;
    if (how != "add" && ::lstat(name.constData(), &before) != 0)
        return false;
    if (how == "add")
        return TestFiles::writeFile(path, "new");
    if (how == "remove")
        return ::unlink(name.constData()) == 0;
    if (how.startsWith("rewrite") || how == "append") {
        QFile f(path);
        if (!f.open(how == "append" ? QIODevice::Append : QIODevice::ReadWrite)
            || f.write(how == "append" ? QByteArray("+") : other) <= 0)
            return false;
        f.close();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        return how != "rewrite, times kept" || ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
    }
    return TestFiles::writeFile(path + ".new", how == "replace" ? other : was + "+")
           && ::rename(QFile::encodeName(path + ".new").constData(), name.constData()) == 0;
}

} // namespace LateChange
