/*
 * Routes program starts and path openings to a process-wide hook when one is set, and to Qt's own
 * launchers otherwise.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace Platform {

namespace {

LaunchHook &launchHook()
{
    static LaunchHook hook;
    return hook;
}

} // namespace

QString defaultOpener()
{
    return QStringLiteral("xdg-open");
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    // A blank program, spaces included, becomes xdg-open before the hook sees it; other names pass
    // untrimmed.
    const QString prog = program.trimmed().isEmpty() ? defaultOpener() : program;
    if (launchHook())
        return launchHook()(prog, arguments);
    return QProcess::startDetached(prog, arguments);
}

bool openLocalPath(const QString &path)
{
    if (launchHook())
        return launchHook()(QString(), {path});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setLaunchHook(const LaunchHook &hook)
{
    launchHook() = hook;
}

} // namespace Platform
