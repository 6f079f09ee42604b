#include "core/ThreadDataSave.h"

#include "app/AuxDir.h"
#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/LogMng.h"
#include "core/Data.h"
#include "core/DataFileAccess.h"
#include "core/DataFileCache.h"
#include "platform/FaultingFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One rename puts the complete file in the target's place: there is no moment
// without a whole file under the target name. The target's permissions carry
// over.
bool replaceTarget(const QString &fresh, const QString &target, QString *why)
{
    if (fresh == target)
        return true;
    // The mode bits themselves: Qt's permissions count what this user may
    // do, so for root a read-only file would come back writable.
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        ::chmod(QFile::encodeName(fresh).constData(), st.st_mode & 0777);
    if (!Platform::fileOpFails(Platform::FileOp::Rename, fresh, target)
        && std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *why = QStringLiteral("rename to %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// The fresh file of a save: the target's name, this run's process id and
// ".part", so that it is never taken for a data file and two runs saving to
// one target do not meet. A name too long for the file system with them is
// cut before them.
QString partTail()
{
    return QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part");
}

QString partName(const QString &target)
{
    const QFileInfo info(target);
    return info.path() + QLatin1Char('/') + nameWithin(info.fileName(), partTail(), fileNameLimit(info.path()));
}

// Fresh files of earlier saves to the target whose run was killed: they bear
// the target's part name (of any process id) and no run writes them any more.
void removeStaleParts(const QString &target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const qsizetype limit = fileNameLimit(info.path());
    static const QRegularExpression tail(QStringLiteral("\\.[0-9]+\\.part$"));
    removeStaleLeftovers(info.path(), [&](const QString &entry) {
        const QRegularExpressionMatch m = tail.match(entry);
        if (!m.hasMatch())
            return false;
        const QString stem = entry.left(m.capturedStart());
        return stem == name
               || (!stem.isEmpty() && name.startsWith(stem)
                   && nameWithin(name, m.captured(), limit) == entry);
    });
}

} // namespace

ThreadDataSave::ThreadDataSave(Data *data, const QString &path, bool complete)
    : pData(data), strPath(path), bStop(false), bComplete(complete)
{
}

ThreadDataSave::~ThreadDataSave()
{
    wait();
}

QString ThreadDataSave::endText(const DataFileOutcome &o)
{
    const QString name = lastPathComponent(o.strPath);
    switch (o.kind) {
    case DataFileOutcome::Kind::Done:
        return tr("%1 save end").arg(name);
    case DataFileOutcome::Kind::Stopped:
        return tr("%1 save abort").arg(name);
    default:
        return tr("ERR Failed Write File %1").arg(name);
    }
}

void ThreadDataSave::finish(DataFileOutcome::Kind kind)
{
    result.kind = kind;
    result.strPath = strPath;
    emit sig_StatusProgressEnd(endText(result));
}

void ThreadDataSave::slotStop()
{
    bStop = true;
}

DataFileResult ThreadDataSave::writeFresh(const QString &fresh, bool *opened, QString *why)
{
    Platform::FaultingFile file(fresh);
    // NewOnly: a file that appeared under the fresh name meanwhile is not ours.
    *opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!*opened) {
        *why = file.errorString();
        return DataFileResult::Failed;
    }
    // Held while the file is written: a later save that finds the file
    // unlocked knows this run was killed before it was done.
    const WriteLock writing(fresh);
    DataFileProgress progress;
    progress.isStopped = [this] { return bStop.load(); };
    progress.range = [this](int min, int max) { emit sig_progRange(min, max); };
    progress.value = [this](int count) { emit sig_progVal(count); };
    DataFileResult r = writeDataFile(&file, *pData, bComplete, progress, why);
    if (r == DataFileResult::Done
        && (!file.flush() || Platform::fileOpFails(Platform::FileOp::Sync, fresh) || ::fsync(file.handle()) != 0
            || file.error() != QFileDevice::NoError || file.writeFailed())) {
        *why = file.writeFailed() || file.error() != QFileDevice::NoError ? file.errorString()
                                                                          : qt_error_string(errno);
        r = DataFileResult::Failed;
    }
    file.close();
    if (r == DataFileResult::Done && file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        r = DataFileResult::Failed;
    }
    return r;
}

void ThreadDataSave::run()
{
    removeStaleParts(strPath);
    const QString fresh = partName(strPath);
    QString why;
    DataFileResult r = DataFileResult::Failed;
    bool opened = false;
    DataCacheSave cache(*pData, strPath);
    try {
        r = writeFresh(fresh, &opened, &why);
        if (r == DataFileResult::Done && bStop)
            r = DataFileResult::Stopped;
        if (r == DataFileResult::Done && !bComplete && !cache.swapIn(&why))
            r = DataFileResult::Failed;
        if (r == DataFileResult::Done && !replaceTarget(fresh, strPath, &why))
            r = DataFileResult::Failed;
        if (r == DataFileResult::Done && !bComplete)
            cache.commit();
    } catch (const std::bad_alloc &) {
        r = DataFileResult::Failed;
        why = QStringLiteral("out of memory");
    } catch (...) {
        r = DataFileResult::Failed;
        why = QStringLiteral("unexpected error");
    }

    if (r != DataFileResult::Done) {
        cache.restore();
        if (opened)
            QFile::remove(fresh);
        if (r != DataFileResult::Stopped)
            LogMng::warning(QStringLiteral("save %1 failed: %2").arg(strPath, why));
        finish(r == DataFileResult::Stopped ? DataFileOutcome::Kind::Stopped
                                            : DataFileOutcome::Kind::FailedWrite);
        return;
    }
    {
        const DataFileAccess::Fields f = DataFileAccess::fields(*pData);
        QMutexLocker lock(&f.mutex);
        f.bModified = false;
    }
    finish(DataFileOutcome::Kind::Done);
}
