// Reading and writing the settings file.
#include "app/IniMng.h"

#include "app/IniStored.h"
#include "app/LogMng.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

#include <iostream>

namespace {

const char kIniFileName[] = "kivo.ini";

// A settings file is a few kilobytes; anything far larger, or anything that
// is no regular file (a device, a pipe), is not the user's settings file and
// is neither read (it would be read whole into memory, /dev/zero forever)
// nor saved over.
constexpr qint64 kMaxSettingsFileBytes = qint64(16) << 20;

// Keys that describe this run only. A settings file (an old one, or one
// edited by hand) must not override the program's version or folder, nor
// make the one-run switches permanent.
bool isRunTimeKey(int key)
{
    return key == VERSION || key == BIN_DIR || key == B_LOG || key == ZUD;
}

bool isRealKey(int key)
{
    return key > INI_KEY_BEGIN && key < INI_KEY_END;
}

bool isSameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty()
           && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QString IniMng::defaultIniPath(const QString &programDir)
{
    const QString file = programDir + QLatin1Char('/') + QLatin1String(kIniFileName);
    const QFileInfo fileInfo(file);
    const bool writable = fileInfo.exists() ? fileInfo.isWritable()
                                            : QFileInfo(programDir).isWritable();
    if (writable)
        return file;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QLatin1Char('/') + QLatin1String(kIniFileName);
}

IniMng::FileFormat IniMng::detectFormat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FormatNone;
    // Raw bytes: a byte-order mark is part of the first line, as it always was.
    // Bounded: a file without line breaks is not read whole for this.
    QByteArray first = file.readLine(4096);
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    const QByteArray line = first.toLower();
    if (line == "[general]")
        return FormatIni;
    if (line.startsWith("lang\ts"))
        return FormatOldText;
    return FormatNone;
}

bool IniMng::load(const QString &path)
{
    QString file;
    if (!path.isEmpty()) {
        file = path;
        strIniPath = path;
    } else if (!strIniPath.isEmpty()) {
        file = strIniPath;
    } else {
        const QString programDir = valString(BIN_DIR);
        file = defaultIniPath(programDir);
        if (!QFileInfo(file).isFile())
            file = programDir + QLatin1Char('/') + QLatin1String(kIniFileName);
    }
    const QFileInfo info(file);
    if (!info.isFile()) {
        if (info.exists())
            markUnread(file);
        return false;
    }
    if (info.size() > kMaxSettingsFileBytes) {
        markUnread(file);
        return false;
    }

    // detectFormat cannot tell a file it cannot open from one of no known
    // form; only the second is the user's own business.
    QFile probe(file);
    bool read = probe.open(QIODevice::ReadOnly);
    probe.close();
    const FileFormat format = read ? detectFormat(file) : FormatNone;
    if (format == FormatIni)
        read = loadIni(file);
    else if (format == FormatOldText)
        read = loadOldText(file);

    QMutexLocker lock(&mutex);
    bModified = false;
    if (!read) {
        lock.unlock();
        markUnread(file);
        return false;
    }
    if (isSameFile(file, strUnreadPath))
        strUnreadPath.clear();
    return format != FormatNone;
}

void IniMng::markUnread(const QString &path)
{
    {
        QMutexLocker lock(&mutex);
        strUnreadPath = path;
    }
    const QString text =
        QStringLiteral("Settings file could not be read, it will not be saved over: %1").arg(path);
    std::cerr << text.toLocal8Bit().constData() << std::endl;
}

bool IniMng::isUnread(const QString &path) const
{
    QMutexLocker lock(&mutex);
    return isSameFile(path, strUnreadPath);
}

void IniMng::storeLoaded(int key, const QVariant &loaded)
{
    QMutexLocker lock(&mutex);
    const QVariant def = mValues.value(key);
    if (def.typeId() == QMetaType::QVariantList) {
        const QVariantList defList = def.toList();
        const QVariantList list = loaded.typeId() == QMetaType::QString ? QVariantList{loaded}
                                                                        : loaded.toList();
        if (list.isEmpty())
            return; // nothing to take the element type from: keep the current value
        if (defList.isEmpty()) {
            mValues.insert(key, list);
            return;
        }
        const QMetaType type = defList.first().metaType();
        if (list.first().metaType() == type) {
            mValues.insert(key, list);
            return;
        }
        QVariantList converted;
        for (QVariant e : list) {
            if (e.convert(type))
                converted.append(e);
        }
        mValues.insert(key, converted);
        return;
    }
    if (loaded.metaType() == def.metaType()) {
        mValues.insert(key, loaded);
        return;
    }
    QVariant converted = loaded;
    if (def.isValid() && converted.convert(def.metaType()))
        mValues.insert(key, converted);
}

bool IniMng::loadIni(const QString &path)
{
    // QSettings reads a copy in which no value begins with "@", so that it
    // never decodes a stored variant stream itself (see IniStored).
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();
    const QByteArray hidden = IniStored::hideAtSigns(bytes);
    QTemporaryFile copy;
    if (!copy.open() || copy.write(hidden) != hidden.size() || !copy.flush())
        return false;
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    // A format error only means lines that are no "key=value"; those are passed over.
    if (settings.status() == QSettings::AccessError)
        return false;
    for (int key = INI_KEY_BEGIN + 1; key < INI_KEY_END; ++key) {
        if (isRunTimeKey(key))
            continue;
        const QVariant loaded =
            IniStored::decodeRead(settings.value(QLatin1String(iniKeyName(key))));
        if (!loaded.isValid())
            continue;
        storeLoaded(key, loaded);
    }
    repairModeLists();
    return true;
}

bool IniMng::loadOldText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::System);
    static const QRegularExpression oneSpace(QStringLiteral("\\s"));
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList fields = line.split(oneSpace, Qt::KeepEmptyParts);
        const QString name = fields.value(0);
        const int key = iniKeyFromName(name);
        if (!isRealKey(key) || isRunTimeKey(key))
            continue;
        const QString code = fields.value(1);
        QVariant value;
        if (code == QLatin1String("I")) {
            value = fields.value(2).toInt();
        } else if (code == QLatin1String("D")) {
            value = fields.value(2).toDouble();
        } else if (code == QLatin1String("S")) {
            const int at = line.indexOf(QLatin1Char('S'), name.size());
            value = line.mid(at + 1).trimmed();
        } else if (code == QLatin1String("B")) {
            value = fields.value(2).toInt() != 0;
        } else if (code == QLatin1String("C")) {
            value = QColor(fields.value(2));
        } else if (code == QLatin1String("SL")) {
            value = fields.mid(2);
        } else if (code == QLatin1String("CL")) {
            QVariantList colours;
            for (const QString &field : fields.mid(2))
                colours.append(QColor(field));
            value = colours;
        } else {
            continue;
        }
        QMutexLocker lock(&mutex);
        mValues.insert(key, value);
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();
    repairModeLists();
    return true;
}

