/*
 * Works out where image folders should go, reading the disk without changing it. findLeafFolders
 * walks the targets and its list feeds planMoves, which picks a wanted path for each leaf and has
 * freeDestination turn it into one that clashes neither with the disk nor with moves planned
 * earlier. commonPrefix, replacePathPrefix and isPathWithin compare paths as text, by whole
 * components. The walk and the planning loop poll an optional stop flag and hand back what they
 * have so far.
 */
#include "category/CategoryPlan.h"

#include "app/AuxPath.h"
#include "category/CategoryTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

bool stopped(const std::atomic_bool *stop) { return stop && stop->load(); }

bool holdsImageFile(const QString &dir)
{
    // Unsorted, as only whether one exists matters; no dot-files (QDir's
    // hidden entries are not listed without QDir::Hidden).
    const QStringList files = QDir(dir).entryList(QDir::Files, QDir::Unsorted);
    return std::any_of(files.cbegin(), files.cend(), [&dir](const QString &name) {
        return isImageFile(dir + QLatin1Char('/') + name);
    });
}

} // namespace

QString commonPrefix(const QStringList &targets)
{
    if (targets.isEmpty())
        return QString();
    QStringList shared = targets.first().split(QLatin1Char('/'));
    for (int i = 1; i < targets.size() && !shared.isEmpty(); ++i) {
        const QStringList parts = targets.at(i).split(QLatin1Char('/'));
        int n = 0;
        while (n < shared.size() && n < parts.size() && shared.at(n) == parts.at(n))
            ++n;
        shared = shared.mid(0, n);
    }
    // Only whole components count: "/pics/ab" and "/pics/ac" give "/pics", not "/pics/a". "/a" and
    // "/b" share just the empty part before the first slash, which joins to "" and is refused by
    // isUsableCommonFolder.
    return shared.join(QLatin1Char('/'));
}

bool isUsableCommonFolder(const QString &dir)
{
    // cleanPath catches other spellings of the root, such as "/x/..".
    return !dir.isEmpty() && QDir::cleanPath(dir) != QLatin1String("/");
}

QStringList findLeafFolders(const QStringList &targets, const std::atomic_bool *stop)
{
    QStringList leaves;
    for (const QString &target : targets) {
        QStringList queue{target};
        // The queue grows while it is walked, so the loop goes by index, and dir is a copy because
        // an append may move the elements.
        for (int i = 0; i < queue.size() && !stopped(stop); ++i) {
            const QString dir = queue.at(i);
            if (holdsImageFile(dir)) {
                leaves.append(dir);
                continue;
            }
            // Skipping links keeps the walk finite: a link to a parent folder would queue the same
            // folders again and again.
            const QStringList subs =
                QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
            for (const QString &name : subs)
                queue.append(dir + QLatin1Char('/') + name);
        }
        if (stopped(stop))
            break;
    }
    return leaves;
}

QString freeDestination(const QString &wanted, const QSet<QString> &planned)
{
    QString candidate = wanted;
    int n = 1;
    while (QFile::exists(candidate) || planned.contains(candidate)) {
        // Each try starts from wanted again, so numbers do not pile up as in "x(1)(2)".
        candidate = uniqueNameFrom(wanted, &n);
        ++n;
    }
    return candidate;
}

MovePlan planMoves(const QStringList &leaves, const CategoryTable *table, const QString &strDirTo,
                   const QString &strDirTarget, const std::atomic_bool *stop,
                   const std::function<void(int)> &progress)
{
    MovePlan plan;
    QSet<QString> planned;
    const bool useCategories = table && !table->lRegExp.isEmpty();
    const QString base = strDirTo.isEmpty() ? strDirTarget : strDirTo;
    for (int k = 0; k < leaves.size(); ++k) {
        if (progress)
            progress(k);
        if (stopped(stop)) {
            // The rest keeps its rows, without plans.
            plan.leaves += leaves.mid(k);
            break;
        }
        const QString &leaf = leaves.at(k);
        QString wanted;
        if (useCategories) {
            const int line = table->matchIndex(leaf);
            if (line >= 0)
                wanted = strDirTo + QLatin1Char('/') + table->slGroup.at(line) + QLatin1Char('/')
                         + lastPathComponent2(leaf);
        } else {
            if (parentPath(leaf) == base)
                continue; // already where it would go: no row
            wanted = base + QLatin1Char('/') + lastPathComponent2(leaf);
        }
        plan.leaves.append(leaf);
        if (wanted.isEmpty())
            continue;
        // With base "/pics", "/pics/a/x" is planned as "/pics/x"; "/pics/b/x" then finds that name
        // in planned, though the disk does not have it yet, and gets "/pics/x(1)".
        const QString destination = freeDestination(wanted, planned);
        planned.insert(destination);
        plan.mDirTo.insert(leaf, destination);
    }
    return plan;
}

QString replacePathPrefix(const QString &path, const QString &from, const QString &to)
{
    if (from.isEmpty())
        return path;
    if (path == from)
        return to;
    // The added "/" keeps "/a/bc" from counting as below "/a/b". mid starts at that slash, so
    // renaming "/a/b" to "/a/c" turns "/a/b/x" into "/a/c/x".
    if (path.startsWith(from + QLatin1Char('/')))
        return to + path.mid(from.size());
    return path;
}

bool isPathWithin(const QString &path, const QString &folder)
{
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    // A cleaned root already ends in "/"; a second one would give "//" and nothing would count as
    // below it.
    return p == f || p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

QString resolveDestination(const QString &answer, const QString &base, const QString &source)
{
    const bool absolute = QDir::isAbsolutePath(answer);
    if (!absolute && base.isEmpty())
        return QString(); // never against the process's current folder
    const QString resolved = absoluteCleanPath(absolute ? answer : base + QLatin1Char('/') + answer);
    // A relative answer names a place below base; ".." must not lead out of
    // it, nor onto base itself (a free name for that is one beside it).
    if (!absolute && (!isPathWithin(resolved, base) || resolved == absoluteCleanPath(base)))
        return QString();
    // Checked for absolute answers too: a folder cannot move into its own subtree.
    if (isPathWithin(resolved, source))
        return QString();
    return resolved;
}
