/*
 * Carries out planned moves one after another and clears away folders left empty. moveFolders
 * notes a failure and goes on with the next folder. cleanUpRoots picks the sub-folders of the
 * targets, and its list is the input for removeEmptyFoldersIn. Both working loops look at the stop
 * flag only between folders, so a step under way is not cut short.
 */
#include "category/FolderMoves.h"

#include "app/AuxDir.h"
#include "category/CategoryPlan.h"
#include "platform/FileSystem.h"

#include <QDir>

namespace {

bool stopped(const std::atomic_bool *stop) { return stop && stop->load(); }

} // namespace

FolderMoveReport moveFolders(const QList<FolderMove> &moves, const std::atomic_bool *stop,
                             const std::function<void(int)> &progress)
{
    FolderMoveReport report;
    for (int k = 0; k < moves.size(); ++k) {
        if (progress)
            progress(k);
        if (stopped(stop))
            break;
        const FolderMove &m = moves.at(k);
        QString to = m.to;
        // The failure text is kept outside this function; without the reset, an older move's
        // reason could be reported for a folder refused before moveDirUnique runs.
        clearMoveFailure();
        // A copy into itself would never end (a rename refuses it anyway).
        const bool ok = !isPathWithin(to, m.from) && Platform::isRealDir(m.from) && moveDirUnique(m.from, to);
        const QString why = lastMoveFailure();
        if (ok)
            report.moved.append(m.from);
        else
            report.failed.append(m.from + QStringLiteral(" -> ") + to + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    }
    return report;
}

QStringList cleanUpRoots(const QStringList &targets)
{
    QStringList roots;
    for (const QString &target : targets) {
        // An empty target would make QDir list the current folder, and "/" would offer the
        // system's top folders for clean-up.
        if (!isUsableCommonFolder(target))
            continue;
        const QStringList subs =
            QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : subs)
            roots.append(target + QLatin1Char('/') + name);
    }
    return roots;
}

QStringList removeEmptyFoldersIn(const QStringList &roots, const std::atomic_bool *stop,
                                 const std::function<void(int)> &progress)
{
    QStringList errors;
    for (int k = 0; k < roots.size(); ++k) {
        if (progress)
            progress(k);
        if (stopped(stop))
            break;
        removeEmptyDirs(roots.at(k), &errors, true);
    }
    return errors;
}
