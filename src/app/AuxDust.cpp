/*
 * Works out from the settings which dust folder serves a given path, and lists or recognises those
 * folders. Destinations, the listing and the recognition test build a per-drive folder through the
 * same two helpers, so they agree on its path. Nothing is moved here: callers get a path or a
 * yes/no, and the only change to the disk is creating a missing folder through prepareProgramDir.
 */
#include "app/AuxDust.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace {

// DRIVE_DUST_PATH cleaned, or empty when it is not a plain relative path
// (absolute, empty, or climbing out of the drive with "..").
QString cleanDriveDustPath()
{
    // Cleaning comes first because it folds inner steps: "a/../../b" becomes "../b", so testing
    // the start of the text is enough to catch a climb.
    const QString rel = QDir::cleanPath(IniMng::getString(DRIVE_DUST_PATH).trimmed());
    if (rel.isEmpty() || rel == QLatin1String(".") || QDir::isAbsolutePath(rel) || rel == QLatin1String("..")
        || rel.startsWith(QLatin1String("../")))
        return QString();
    return rel;
}

QString driveDustDir(const QString &path, const QString &rel)
{
    const QString root = Platform::driveRoot(path);
    // A root of "/" is dropped before the separator is added, giving "/rel" rather than "//rel";
    // isDustDir compares this text.
    return (root == QLatin1String("/") ? QString() : root) + QLatin1Char('/') + rel;
}

QString commonDustDir()
{
    const QString dust = IniMng::getString(DUST_PATH);
    if (isRefusedProgramDir(dust))
        return QString();
    return QDir::cleanPath(dust);
}

} // namespace

QString dustPathFor(const QString &path)
{
    // Cleaning drops a trailing slash, so "/a/b/" still yields the name "b".
    const QString name = lastPathComponent(QDir::cleanPath(path));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    QString dir;
    if (!IniMng::getBool(B_UNION_DUST)) {
        const QString rel = cleanDriveDustPath();
        if (!rel.isEmpty()) {
            dir = driveDustDir(path, rel);
            if (isRefusedProgramDir(dir)
                || (!Platform::existsNoFollow(dir) && !prepareProgramDir(dir)))
                dir.clear();
        }
    }
    // Reached with dir empty for the union setting, an unusable relative path, or a refused or
    // uncreatable drive folder.
    if (dir.isEmpty())
        dir = commonDustDir();
    if (dir.isEmpty())
        return QString();
    return dir + QLatin1Char('/') + name;
}

QString dustDirPathFor(const QString &path)
{
    return dustPathFor(path);
}

QString driveDustPathFrom(const QString &dustPath)
{
    // With a mount point "/mnt/a", "/mnt/a/x/dust" gives "x/dust".
    const QString p = absoluteCleanPath(dustPath);
    const QString rel = QDir(Platform::driveRoot(p)).relativeFilePath(p);
    if (rel.isEmpty() || rel == QLatin1String(".") || rel.startsWith(QLatin1String("..")))
        return QString();
    return rel;
}

bool prepareDustDir(const QString &dustPath)
{
    return prepareProgramDir(dustPath);
}

QStringList dustDirList()
{
    QStringList dirs;
    auto add = [&dirs](const QString &dir) {
        if (!dir.isEmpty() && Platform::isRealDir(dir) && !dirs.contains(dir))
            dirs.append(dir);
    };
    add(commonDustDir());
    if (!IniMng::getBool(B_UNION_DUST)) {
        const QString rel = cleanDriveDustPath();
        if (!rel.isEmpty()) {
            for (const QString &root : Platform::mountedDrives()) {
                const QString dir = driveDustDir(root, rel);
                if (!isRefusedProgramDir(dir))
                    add(dir);
            }
        }
    }
    return dirs;
}

bool isDustDir(const QString &dir)
{
    // Asked for every move: the text tests come before the disk is asked.
    const QString d = absoluteCleanPath(dir);
    if (absoluteCleanPath(IniMng::getString(DUST_PATH)) == d)
        return !commonDustDir().isEmpty();
    if (IniMng::getBool(B_UNION_DUST))
        return false;
    const QString rel = cleanDriveDustPath();
    // The suffix alone is not enough: with rel "dust" and mount point "/mnt/a", "/mnt/a/b/dust"
    // matches it, but the rebuilt "/mnt/a/dust" differs.
    return !rel.isEmpty() && d.endsWith(QLatin1Char('/') + rel) && QDir::cleanPath(driveDustDir(d, rel)) == d;
}

bool makeDustParent(const QString &dustPath)
{
    if (dustPath.isEmpty())
        return false;
    const QString parent = QFileInfo(dustPath).absolutePath();
    // A dangling link counts as existing here, then fails isDir, so no folder is created in its
    // place.
    if (Platform::existsNoFollow(parent))
        return QFileInfo(parent).isDir();
    return prepareProgramDir(parent);
}
