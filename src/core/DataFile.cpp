#include "core/DataFile.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/ModeMng.h"
#include "core/Node.h"
#include "platform/FaultingFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The longest magic the program writes is some thirty characters; anything
// much longer is not a data file, and is not read into memory to find out.
constexpr qint64 maxMagicBytes = 512;

const QLatin1Char sep('/');

} // namespace

QString dataFileMagic(int mode, const QString &version)
{
    return QStringLiteral("KIVO_") + ModeMng::modeCode(mode) + QLatin1Char('_') + version;
}

bool readDataFileMagic(QIODevice *device, QString *magic)
{
    *magic = QString();
    const QByteArray head = device->peek(4 + maxMagicBytes);
    QDataStream in(head);
    AuxStream::setup(in);
    QString text;
    in >> text;
    if (in.status() != QDataStream::Ok)
        return false;
    const qint64 used = in.device()->pos();
    if (device->read(used).size() != used)
        return false;
    *magic = text;
    return true;
}

QString readDataFileMagic(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString magic;
    if (!readDataFileMagic(&f, &magic))
        return QStringLiteral("");
    return magic;
}

float dataFileVersionOf(const QString &magic)
{
    if (magic.isEmpty())
        return 0;
    QStringList parts = magic.split(QLatin1Char('_'));
    if (parts.size() < 3)
        return 0;
    parts.erase(parts.begin(), parts.begin() + 2);
    bool ok = false;
    const float v = parts.join(QLatin1Char('.')).toFloat(&ok);
    return ok ? v : 0;
}

float dataFileVersion(const QString &path)
{
    return dataFileVersionOf(readDataFileMagic(path));
}

QByteArray dataFileCacheKey(const QString &path)
{
    return toHexKey(textMd5(path));
}

QString dataFileSigPath(const QString &cacheDir)
{
    return cacheDir + QStringLiteral("/.sig");
}

bool writeDataFileSig(const QString &cacheDir, const QString &dataPath)
{
    Platform::SaveFile f(dataFileSigPath(cacheDir));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(dataPath.toLocal8Bit() + '\n');
    return f.commit();
}

bool isDataFileSigValid(const QString &cacheDir, const QString &dataPath)
{
    const QString sigPath = dataFileSigPath(cacheDir);
    const QFileInfo sig(sigPath);
    if (!sig.isFile())
        return false;
    QFile f(sigPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString line = QString::fromLocal8Bit(f.readLine(4 * 4096)).trimmed();
    return line == dataPath && sig.lastModified() >= QFileInfo(dataPath).lastModified();
}

QString repairedDirBase(const QString &dataPath, const QString &base)
{
    const QString dataDir = parentPath(dataPath);
    const QStringList f = dataDir.split(sep);
    const QStringList b = base.split(sep);
    // Empty parts (the root before a leading "/") name no folder: every
    // absolute path would share them.
    for (int i = int(f.size()) - 1; i >= 0; --i) {
        if (f.at(i).isEmpty())
            continue;
        for (int j = int(b.size()) - 1; j >= 0; --j) {
            if (f.at(i) == b.at(j))
                return (f.mid(0, i + 1) + b.mid(j + 1)).join(sep);
        }
    }
    return dataDir;
}

QString storedItemPath(const QString &base, const QString &path)
{
    if (base.isEmpty())
        return path;
    // Most items lie below the base, both paths clean: the rest of the path
    // is what QDir gives, without the file-system look-ups it makes for
    // each (a save of 50,000 items spent half its time there).
    if (path.size() > base.size() + 1 && path.at(base.size()) == QLatin1Char('/') && path.startsWith(base)
        && isCleanAbsolute(base) && isCleanAbsolute(path))
        return path.mid(base.size() + 1);
    return QDir(base).relativeFilePath(path);
}

QString loadedItemPath(const QString &base, const QString &stored)
{
    // Qt takes a path beginning with ':' for one of its resources, which it
    // leaves as it is; on disk it is a relative name like any other.
    const QString relative = stored.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + stored : stored;
    if (base.isEmpty())
        return absoluteCleanPath(relative);
    return absoluteCleanPath(QDir(base).absoluteFilePath(relative));
}

bool hasSafeItemNames(const Node *item)
{
    const QStringList names = item->fileNames();
    return std::all_of(names.cbegin(), names.cend(), isNameInside);
}
