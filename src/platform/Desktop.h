#pragma once
// Starting outside programs (file explorer, browser, text editor) without a shell.
#include <QString>
#include <QStringList>

namespace Platform {

// The program that opens folders, pages and text files on this desktop.
QString defaultOpener(); // "xdg-open"

// Starts program with the given arguments, each passed as it is (no shell).
// An empty program means defaultOpener(). Returns false when it did not start.
bool startDetached(const QString &program, const QStringList &arguments);

} // namespace Platform
