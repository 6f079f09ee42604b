#pragma once
// Starting outside programs (file explorer, browser, text editor) without a shell.
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

// The program that opens folders, pages and text files on this desktop.
QString defaultOpener(); // "xdg-open"

// Starts program with the given arguments, each passed as it is (no shell).
// An empty program means defaultOpener(). Returns false when it did not start.
bool startDetached(const QString &program, const QStringList &arguments);

// Opens a local file or folder with the desktop's handler for its type
// (QDesktopServices). False when no handler took it.
bool openLocalPath(const QString &path);

// Tests: every startDetached and openLocalPath goes to hook instead of
// starting anything (openLocalPath passes an empty program and the path as
// the one argument). A null hook restores the real launches.
using LaunchHook = std::function<bool(const QString &program, const QStringList &arguments)>;
void setLaunchHook(const LaunchHook &hook);

} // namespace Platform
