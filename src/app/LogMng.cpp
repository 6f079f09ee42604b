/*
 * Keeps one log object behind static functions and appends prefixed UTF-8 lines to its file. The
 * level functions all pass through write, which shares a mutex with close. That mutex guards the
 * stream and the file but not the instance pointer, so create must come before, and destroy after,
 * any writing by other threads.
 */
#include "app/LogMng.h"

#include "app/IniMng.h"
#include "platform/ProcessInfo.h"

#include <QDateTime>
#include <QMutexLocker>

LogMng *LogMng::pInstance = nullptr;

LogMng::LogMng(const QString &fileName)
    : strPath(fileName), file(fileName)
{
    // If the open fails, the stream gets no device and the file stays closed, which write tests
    // for.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        stream.setDevice(&file);
        stream.setEncoding(QStringConverter::Utf8);
    }
}

void LogMng::create(const QString &fileName)
{
    // A second call keeps the first file, even when given another name.
    if (!pInstance)
        pInstance = new LogMng(fileName);
}

void LogMng::destroy()
{
    // close releases the mutex before it returns, so the delete does not destroy a locked one.
    close();
    delete pInstance;
    pInstance = nullptr;
}

void LogMng::close()
{
    if (!pInstance)
        return;
    QMutexLocker lock(&pInstance->mutex);
    pInstance->stream.flush();
    pInstance->stream.setDevice(nullptr);
    pInstance->file.close();
}

bool LogMng::exists() { return pInstance != nullptr; }

QString LogMng::filePath() { return pInstance ? pInstance->strPath : QString(); }

void LogMng::write(const char *prefix, const QString &text)
{
    if (!pInstance || !IniMng::getBool(B_LOG))
        return;
    QMutexLocker lock(&pInstance->mutex);
    // Tested under the lock, because another thread may have run close since the checks above.
    if (!pInstance->file.isOpen())
        return;
    pInstance->stream << prefix << text << '\n';
    // Flushing per line leaves little to lose if the program dies.
    pInstance->stream.flush();
}

void LogMng::info(const QString &text) { write("INFO     ", text); }
void LogMng::warning(const QString &text) { write("WARNING  ", text); }
void LogMng::error(const QString &text) { write("ERROR    ", text); }
void LogMng::plain(const QString &text) { write("", text); }

void LogMng::writeStartLines()
{
    plain(QString());
    info(QStringLiteral("----------------------------------------"));
    info(QStringLiteral("Kivo Ver. %1").arg(IniMng::getString(VERSION)));
    info(QStringLiteral("start at %1").arg(logTimestamp()));
}

void LogMng::writeEndLines()
{
    // One snapshot, taken before any line is written, feeds all eight counter lines.
    const Platform::ProcessMemoryCounters c = Platform::processMemoryCounters();
    info(QStringLiteral("end at %1").arg(logTimestamp()));
    info(QStringLiteral("  WorkingSetSize            :%1").arg(c.workingSetSize));
    info(QStringLiteral("  PeakWorkingSetSize        :%1").arg(c.peakWorkingSetSize));
    info(QStringLiteral("  QuotaPeakPagedPoolUsage   :%1").arg(c.quotaPeakPagedPoolUsage));
    info(QStringLiteral("  QuotaPagedPoolUsage       :%1").arg(c.quotaPagedPoolUsage));
    info(QStringLiteral("  QuotaPeakNonPagedPoolUsage:%1").arg(c.quotaPeakNonPagedPoolUsage));
    info(QStringLiteral("  QuotaNonPagedPoolUsage    :%1").arg(c.quotaNonPagedPoolUsage));
    info(QStringLiteral("  PagefileUsage             :%1").arg(c.pagefileUsage));
    info(QStringLiteral("  PeakPagefileUsage         :%1").arg(c.peakPagefileUsage));
}

QString logTimestamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
}
