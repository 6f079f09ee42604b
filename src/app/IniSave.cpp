// Writing the settings file.
//
// QSettings never opens the old file: it would decode every stored value of
// every group with Qt's own reader (a crafted "@Variant(" crashes it), and its
// status would carry the old file's format errors into the save's result. So
// the keys of the old file that are no setting are read from a copy in which
// no value begins with "@" (IniStored), a second QSettings writes them and the
// settings into a new file of its own, and that file replaces the old one
// only once it was written whole.
#include "app/IniMng.h"

#include "app/AuxLeftover.h"
#include "app/IniStored.h"
#include "app/LogMng.h"
#include "app/StartUp.h"
#include "platform/FaultingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <iostream>

namespace {

// Keys of the general section that the store writes, or removes (the
// program's version and folder, the log switch); ZUD is neither written nor
// removed, so a ZUD line of the file is carried like any other key.
bool isStoreKey(const QString &name)
{
    if (name.contains(QLatin1Char('/')))
        return false;
    const int key = iniKeyFromName(name);
    return key > INI_KEY_BEGIN && key < INI_KEY_END && key != ZUD;
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    Platform::FaultingFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size()
           && f.flush();
}

// The keys of the old file that are no setting, with their carried values.
// False when the file is there but cannot be read (*unreadable set), or when
// its copy cannot be written beside it (a full disk: a write failure).
bool readCarried(const QString &path, const QString &workDir, QList<QPair<QString, QVariant>> *out,
                 bool *unreadable)
{
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    *unreadable = true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    *unreadable = false;
    const QString copy = workDir + QStringLiteral("/read.ini");
    if (!writeAll(copy, IniStored::hideAtSigns(bytes)))
        return false;
    QSettings old(copy, QSettings::IniFormat);
    if (old.status() == QSettings::AccessError)
        return false;
    const QStringList keys = old.allKeys();
    for (const QString &key : keys) {
        if (!isStoreKey(key))
            out->append({key, IniStored::carriedValue(old.value(key))});
    }
    return true;
}

// The work folders of settings writes beside the file ("<folder>/.kivo-ini-"
// and six letters) and what is written in them: the copy of the old file,
// the new file and what QSettings makes beside those.
const QString kWorkPrefix = QStringLiteral(".kivo-ini-");

bool isWorkFolderName(const QString &name)
{
    static const QRegularExpression own(QStringLiteral("^\\.kivo-ini-[A-Za-z0-9]{6}$"));
    return own.match(name).hasMatch();
}

bool isWorkEntryName(const QString &name)
{
    return name.startsWith(QLatin1String("read.ini")) || name.startsWith(QLatin1String("write.ini"));
}

} // namespace

bool IniMng::saveIni(const QString &path, bool *unreadable)
{
    if (unreadable)
        *unreadable = false;
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // Beside the target: the temp folder may be unwritable, the target's
    // folder must be writable for the replacement anyway.
    // Work folders that no write holds are what killed runs left.
    removeStaleLeftovers(info.absolutePath(), isWorkFolderName, isWorkEntryName);
    QTemporaryDir work(info.absolutePath() + QLatin1Char('/') + kWorkPrefix + QStringLiteral("XXXXXX"));
    if (!work.isValid())
        return false;
    const WriteLock writing(work.path());
    QList<QPair<QString, QVariant>> carried;
    bool oldUnreadable = false;
    if (!readCarried(path, work.path(), &carried, &oldUnreadable)) {
        if (unreadable)
            *unreadable = oldUnreadable;
        return false;
    }

    const QString fresh = work.filePath(QStringLiteral("write.ini"));
    {
        QSettings out(fresh, QSettings::IniFormat);
        for (const auto &entry : std::as_const(carried))
            out.setValue(entry.first, entry.second);
        for (int key = INI_KEY_BEGIN + 1; key < INI_KEY_END; ++key) {
            if (key == VERSION || key == BIN_DIR || key == B_LOG || key == ZUD)
                continue;
            QMutexLocker lock(&mutex);
            out.setValue(QLatin1String(iniKeyName(key)), value_unlock(key));
        }
        out.sync();
        if (out.status() != QSettings::NoError)
            return false;
    }
    QFile written(fresh);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = written.readAll();
    if (written.error() != QFileDevice::NoError)
        return false;
    // QSaveFile keeps the old file's permissions and writes through a link.
    Platform::SaveFile target(path);
    return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.commit();
}

bool IniMng::save(const QString &path)
{
    if (!isModified())
        return true;
    QString file;
    if (!path.isEmpty()) {
        file = path;
        strIniPath = path;
    } else if (!strIniPath.isEmpty()) {
        file = strIniPath;
    } else {
        file = defaultIniPath(StartUp::programFolder());
    }
    bool unreadable = isUnread(file);
    if (!unreadable && saveIni(file, &unreadable)) {
        QMutexLocker lock(&mutex);
        bModified = false;
        return true;
    }
    if (unreadable) {
        const QString text =
            QStringLiteral("Settings not saved: %1 could not be read and is left as it is").arg(file);
        std::cerr << text.toLocal8Bit().constData() << std::endl;
        LogMng::warning(text);
    } else {
        reportSaveFailure(file);
    }
    return false;
}

void IniMng::reportSaveFailure(const QString &path)
{
    const QString text = QStringLiteral("ERR Failed Write File %1").arg(path);
    std::cerr << text.toLocal8Bit().constData() << std::endl;
    LogMng::warning(text);
}
