/*
 * Guards the folders that cache blocks are written to and deleted from. prepare checks the root,
 * then marks each level on the way down to a folder; clearFiles relies on those markers, testing
 * for one before it lists anything and again at each level it enters. isProgramFileName is its
 * second filter, so other files in a marked folder stay.
 */
#include "core/DataCacheFolder.h"

#include "app/AuxPath.h"
#include "app/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataCacheFolder {

bool isUsableRoot(const QString &root)
{
    return !isRefusedProgramDir(root);
}

bool prepare(const QString &root, const QString &dir, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    if (!isUsableRoot(root)) {
        *error = QStringLiteral("refused cache folder: %1").arg(root);
        return false;
    }
    const QString top = absoluteCleanPath(root);
    const QString target = absoluteCleanPath(dir);
    // The added slash refuses the root itself and siblings that share its prefix: with the root
    // /c/kivo, /c/kivo2/a fails.
    if (!target.startsWith(top + QLatin1Char('/'))) {
        *error = QStringLiteral("not below the cache folder: %1").arg(dir);
        return false;
    }
    QString current = top;
    const QStringList parts = target.mid(top.size() + 1).split(QLatin1Char('/'));
    // For /c/kivo and /c/kivo/a/b this handles /c/kivo/a, then /c/kivo/a/b. A failure leaves the
    // folders made before it in place.
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        // An existing folder with contents and no marker is someone else's.
        if (!prepareProgramDir(current) || !isMarkedProgramDir(current)) {
            *error = QStringLiteral("not a folder of the program: %1").arg(current);
            return false;
        }
    }
    return true;
}

bool isProgramFileName(const QString &name)
{
    if (name == QLatin1String(".sig"))
        return true;
    // Ten digits are enough for the largest 32-bit int, 2147483647.
    if (name.isEmpty() || name.size() > 10)
        return false;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void clearFiles(const QString &dir, const std::function<bool(const QString &)> &keep,
                const std::function<bool(const QString &)> &keepDir, QStringList *failed)
{
    // An unmarked folder ends the descent, so marked folders below it are not reached either.
    if (!isMarkedProgramDir(dir))
        return;
    const QDir d(absoluteCleanPath(dir));
    const QFileInfoList files = d.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : files) {
        if (!isProgramFileName(f.fileName()))
            continue;
        const QString path = f.absoluteFilePath();
        if (keep && keep(path))
            continue;
        if (!QFile::remove(path) && failed)
            failed->append(path);
    }
    const QFileInfoList dirs = d.entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &sub : dirs) {
        if (!keepDir || !keepDir(sub.absoluteFilePath()))
            clearFiles(sub.absoluteFilePath(), keep, keepDir, failed);
    }
}

} // namespace DataCacheFolder
