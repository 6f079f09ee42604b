#pragma once
// The settings store: one value per settings key (IniKey), process-wide.
//
// Read with the static getters from any thread:
//     int n = IniMng::getInt(N_THREAD);
// write with the instance setters:
//     IniMng::instance()->setInt(N_THREAD, 4);
// Keys are int ids so that numbered sets can be addressed by arithmetic
// (ACT_MODE_OPENCV0_DETECTOR + 2 * n).
//
// The store is filled with defaults when created, overlaid by the settings
// file at start-up (INI form, or the old "lang\tS" text form), repaired, and
// written back at the end of the run when a setter really changed a value.

#include "app/IniKey.h"

#include <QAtomicPointer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

class IniMng
{
public:
    enum FileFormat { FormatNone = 0, FormatIni = 1, FormatOldText = 2 };

    // The singleton, created with every default on the first call.
    static IniMng *instance();
    // Deletes the singleton; the next instance() starts again from defaults.
    static void destroy();

    // Static getters: the singleton's value of key, converted.
    static QString getString(int key);
    static bool getBool(int key);
    static int getInt(int key);
    static quint64 getUInt64(int key);
    static double getDouble(int key);
    static QStringList getStringList(int key);
    static QList<int> getIntList(int key);       // non-numeric elements give 0
    static QList<double> getDoubleList(int key); // non-numeric elements give 0.0

    // Instance getters. A key without a value reads as empty / false / 0.
    QString valString(int key) const;
    bool valBool(int key) const;
    int valInt(int key) const;
    quint64 valUInt64(int key) const;
    double valDouble(int key) const;
    QStringList valStringList(int key) const;
    QList<int> valIntList(int key) const;
    QList<double> valDoubleList(int key) const;

    // Setters: mark the store modified only when the value really differs
    // (compared in the setter's own type); the value is stored in any case.
    void setString(int key, const QString &value);
    void setBool(int key, bool value);
    void setInt(int key, int value);
    void setUInt64(int key, quint64 value);
    void setDouble(int key, double value);
    void setStringList(int key, const QStringList &value);
    void setBoolList(int key, const QList<bool> &value);
    void setIntList(int key, const QList<int> &value);
    void setDoubleList(int key, const QList<double> &value);

    // Write access to the stored variant (an empty entry is made when the key
    // has none). For the loaders and savers on the GUI thread: no other
    // thread may use the store while the reference is held.
    QVariant &valueRef(int key);

    // Every key 1..265 to its default (in id order, through the setters).
    void setDefaults();
    // Only the local-feature mode sets (keys 22..61) and the detector
    // parameter sets (keys 70..109), to their defaults.
    void setModeSetDefaults();

    // Reads a settings file; an empty path means the remembered path or the
    // default file (see defaultIniPath). Returns true when a file of a known
    // form was read. A missing file leaves the values as they are. A file that
    // is there but cannot be read (it cannot be opened or read, or no
    // temporary copy can be made for the INI reader) leaves them too; the
    // store then remembers the file, says so on the error stream (the log is
    // not open at start-up) and never saves over it.
    bool load(const QString &path = QString());
    // Writes the settings when they were modified; an empty path means the
    // remembered path or the default file. A file of that path that was not
    // read (see load), or that cannot be read now, is left as it is, with a
    // line on the error stream. A write failure is reported on the error
    // stream and in the log as "ERR Failed Write File <path>". In both cases
    // the store stays modified and false is returned.
    bool save(const QString &path = QString());

    static FileFormat detectFormat(const QString &path);
    // The readers behind load: false when the file could not be read.
    bool loadIni(const QString &path);
    bool loadOldText(const QString &path);
    // Writes the file afresh (and replaces the old one only when the new one
    // was written whole): every settings key but the run-time ones, and every
    // key of the old file that is no setting, its values carried without
    // trusting their stored forms (IniStored). False when the old file could
    // not be read (*unreadable set) or the new one not written.
    bool saveIni(const QString &path, bool *unreadable = nullptr);
    // Makes the loaded values consistent (run after every file read).
    void repairModeLists();
    // The lines telling which values a repair put back to their defaults
    // while the log was not open yet (the settings are read before it is),
    // for the log once it is; the list is emptied.
    QStringList takeRepairNotes();
    // The value setDefaults gives key.
    static QVariant defaultValue(int key);

    bool isModified() const;

    // The settings file path remembered from the last load or save that was
    // given an explicit path (empty until then). Kept across destroy().
    static QString iniPath();
    static void clearIniPath();
    // The default settings file: "kivo.ini" in the given program folder when
    // it can be written there, else in the user's config folder.
    static QString defaultIniPath(const QString &programDir);

    // Computed defaults, given the machine's figures.
    static quint64 appMaxSizeFor(quint64 totalPhysicalBytes);
    static quint64 cacheAppMaxSizeFor(quint64 totalPhysicalBytes);
    static QString explorerPathFrom(const QStringList &environment);
    static QList<int> grpSimTypesFor(const QStringList &modeList);
    // The mode list used by the layout upgrade of older settings files.
    static QStringList upgradedModeList();

private:
    IniMng() = default;
    IniMng(const IniMng &) = delete;
    IniMng &operator=(const IniMng &) = delete;

    QVariant value_unlock(int key) const;
    void store(int key, const QVariant &value, bool changed);
    QList<bool> boolList_unlock(int key) const;
    QList<int> intList_unlock(int key) const;
    QList<double> doubleList_unlock(int key) const;
    void storeLoaded(int key, const QVariant &loaded);
    void reportSaveFailure(const QString &path);
    void markUnread(const QString &path);
    bool isUnread(const QString &path) const;
    // Values that size a fingerprint or compare with a similarity outside
    // the data-file header ranges (FingerprintRanges) back to their defaults.
    void repairFingerprintSettings();
    // The search rounds and the worker count back within what a search can
    // run (a round at least, at most kMaxThreadCount workers).
    void repairSearchSizes();
    void resetToDefault(int key);
    void noteRepair(const QString &line);

    QMap<int, QVariant> mValues;
    bool bModified = false;
    // A settings file that was there but could not be read: never saved over.
    QString strUnreadPath;
    QStringList lRepairNotes;
    mutable QMutex mutex;

    static QAtomicPointer<IniMng> pInstance;
    static QString strIniPath;
};
