#pragma once
// A tmpfs of a few pages, mounted for one test when the machine lets us
// (root); unmounted again however the test ends.
#include <QDir>
#include <QProcess>
#include <QString>

class SmallTmpfs
{
public:
    explicit SmallTmpfs(const QString &at) : path(at)
    {
        QDir().mkpath(at);
        mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", at}) == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted)
            QProcess::execute("umount", {"-l", path});
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;
    QString path;
    bool mounted = false;
};
