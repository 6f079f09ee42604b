#include "platform/Desktop.h"

#include <QProcess>

namespace Platform {

QString defaultOpener()
{
    return QStringLiteral("xdg-open");
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    const QString prog = program.trimmed().isEmpty() ? defaultOpener() : program;
    return QProcess::startDetached(prog, arguments);
}

} // namespace Platform
