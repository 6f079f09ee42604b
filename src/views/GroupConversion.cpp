#include "views/GroupConversion.h"

#include "app/AuxDir.h"
#include "app/AuxZip.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QSet>

namespace {

// The files below a folder by their path relative to it, with their sizes
// (the listing testCreate packs).
QHash<QString, qint64> filesBelow(const QString &folder)
{
    QStringList files;
    fileList(folder, &files, true, false);
    const QDir dir(folder);
    QHash<QString, qint64> out;
    for (const QString &f : files)
        out.insert(dir.relativeFilePath(f), QFileInfo(f).size());
    return out;
}

// Every file entry of the archive once, read completely, with the size of
// the file of the same name: the archive and the folder hold the same files.
bool sameFiles(const QString &archive, const QString &folder)
{
    QList<ZipEntry> entries;
    if (!zipEntryList(archive, &entries, true, false))
        return false;
    const QHash<QString, qint64> files = filesBelow(folder);
    if (entries.size() != files.size())
        return false;
    QSet<QString> seen;
    for (const ZipEntry &e : entries) {
        const auto it = files.constFind(e.strName);
        if (it == files.constEnd() || seen.contains(e.strName) || qint64(e.baData.size()) != it.value()
            || qint64(e.uSize) != it.value())
            return false;
        seen.insert(e.strName);
    }
    return true;
}

} // namespace

void convertGroupOnDisk(GroupConversion *c)
{
    c->bDone = false;
    c->strTarget.clear();
    QString target;
    bool made;
    if (c->bToZip)
        made = testCreate(c->strSource, &target);
    else
        made = extractZip(c->strSource, &target, true, nullptr);
    if (!target.isEmpty() && QFileInfo::exists(target))
        c->strTarget = target;
    const QString archive = c->bToZip ? target : c->strSource;
    const QString folder = c->bToZip ? c->strSource : target;
    if (!made || c->strTarget.isEmpty() || !sameFiles(archive, folder)) {
        removeConversionTarget(*c);
        c->strTarget.clear();
        return;
    }
    const QStringList images = c->bToZip ? QStringList() : fileListFiltered(c->strTarget, true);
    c->content = readGroup(c->strTarget, images, c->nSimType);
    c->bDone = true;
}

bool removeConversionTarget(const GroupConversion &c)
{
    if (c.strTarget.isEmpty() || c.strTarget == c.strSource)
        return true;
    if (c.bToZip)
        return !QFileInfo::exists(c.strTarget) || QFile::remove(c.strTarget);
    return removeDirRecursive(c.strTarget);
}
