/*
 * Holds the settings map and converts values on their way in and out. A static getter goes through
 * instance() to its member twin, which locks mutex and converts what value_unlock finds. A setter
 * compares old and new under the same lock and passes the result to store. The _unlock methods and
 * store take no lock themselves: their caller must hold mutex, which is not recursive, so calling
 * a locking getter from there would deadlock.
 */
#include "app/IniMng.h"

#include <QMutexLocker>

QAtomicPointer<IniMng> IniMng::pInstance = nullptr;
QString IniMng::strIniPath;

namespace {
// Guards creation and deletion of the store, not its values. QBasicMutex needs no constructor at
// run time, so it works even during static initialisation.
QBasicMutex instanceMutex;
}

IniMng *IniMng::instance()
{
    // main creates the store before any other thread exists; the lock only
    // keeps a first use from two threads (as in tests) to one store.
    IniMng *ini = pInstance.loadAcquire();
    // The acquire load pairs with storeRelease below: whoever sees the pointer also sees the
    // filled defaults.
    if (ini)
        return ini;
    QMutexLocker lock(&instanceMutex);
    // Another thread may have created the store while this one waited for the lock, so look again.
    ini = pInstance.loadRelaxed();
    if (!ini) {
        ini = new IniMng;
        // Must run before the pointer is published, and must not reach instance(), which would
        // lock instanceMutex a second time and hang.
        ini->setDefaults();
        pInstance.storeRelease(ini);
    }
    return ini;
}

void IniMng::destroy()
{
    QMutexLocker lock(&instanceMutex);
    // Deleting null does nothing, so a repeated call is harmless. Pointers obtained from
    // instance() earlier dangle afterwards.
    delete pInstance.fetchAndStoreOrdered(nullptr);
}

QString IniMng::iniPath() { return strIniPath; }
void IniMng::clearIniPath() { strIniPath.clear(); }

bool IniMng::isModified() const
{
    QMutexLocker lock(&mutex);
    return bModified;
}

// ---- getters ---------------------------------------------------------------

QString IniMng::getString(int key) { return instance()->valString(key); }
bool IniMng::getBool(int key) { return instance()->valBool(key); }
int IniMng::getInt(int key) { return instance()->valInt(key); }
quint64 IniMng::getUInt64(int key) { return instance()->valUInt64(key); }
double IniMng::getDouble(int key) { return instance()->valDouble(key); }
QStringList IniMng::getStringList(int key) { return instance()->valStringList(key); }
QList<int> IniMng::getIntList(int key) { return instance()->valIntList(key); }
QList<double> IniMng::getDoubleList(int key) { return instance()->valDoubleList(key); }

QVariant IniMng::value_unlock(int key) const
{
    return mValues.value(key);
}

QString IniMng::valString(int key) const
{
    QMutexLocker lock(&mutex);
    return value_unlock(key).toString();
}

bool IniMng::valBool(int key) const
{
    QMutexLocker lock(&mutex);
    return value_unlock(key).toBool();
}

int IniMng::valInt(int key) const
{
    QMutexLocker lock(&mutex);
    return value_unlock(key).toInt();
}

quint64 IniMng::valUInt64(int key) const
{
    QMutexLocker lock(&mutex);
    return value_unlock(key).toULongLong();
}

double IniMng::valDouble(int key) const
{
    QMutexLocker lock(&mutex);
    return value_unlock(key).toDouble();
}

QStringList IniMng::valStringList(int key) const
{
    QMutexLocker lock(&mutex);
    return value_unlock(key).toStringList();
}

QList<int> IniMng::valIntList(int key) const
{
    QMutexLocker lock(&mutex);
    return intList_unlock(key);
}

QList<double> IniMng::valDoubleList(int key) const
{
    QMutexLocker lock(&mutex);
    return doubleList_unlock(key);
}

QList<bool> IniMng::boolList_unlock(int key) const
{
    QList<bool> out;
    const QVariantList list = value_unlock(key).toList();
    for (const QVariant &e : list)
        out.append(e.canConvert<bool>() ? e.toBool() : false);
    return out;
}

QList<int> IniMng::intList_unlock(int key) const
{
    QList<int> out;
    const QVariantList list = value_unlock(key).toList();
    for (const QVariant &e : list) {
        bool ok = false;
        const int v = e.toInt(&ok);
        // A bad element keeps its place as 0, so "5", "abc", "7" reads as 5, 0, 7 and later
        // entries do not shift.
        out.append(ok ? v : 0);
    }
    return out;
}

QList<double> IniMng::doubleList_unlock(int key) const
{
    QList<double> out;
    const QVariantList list = value_unlock(key).toList();
    for (const QVariant &e : list) {
        bool ok = false;
        const double v = e.toDouble(&ok);
        out.append(ok ? v : 0.0);
    }
    return out;
}

// ---- setters ---------------------------------------------------------------

void IniMng::store(int key, const QVariant &value, bool changed)
{
    // The flag is only ever raised here: changing 4 to 5 and back to 4 still counts as modified.
    if (changed)
        bModified = true;
    // Needed even without a change: setInt with 4 over the loaded text "4" replaces the text by an
    // int.
    mValues.insert(key, value);
}

void IniMng::setString(int key, const QString &value)
{
    QMutexLocker lock(&mutex);
    store(key, value, value_unlock(key).toString() != value);
}

void IniMng::setBool(int key, bool value)
{
    QMutexLocker lock(&mutex);
    store(key, value, value_unlock(key).toBool() != value);
}

void IniMng::setInt(int key, int value)
{
    QMutexLocker lock(&mutex);
    store(key, value, value_unlock(key).toInt() != value);
}

void IniMng::setUInt64(int key, quint64 value)
{
    QMutexLocker lock(&mutex);
    store(key, QVariant::fromValue<quint64>(value), value_unlock(key).toULongLong() != value);
}

void IniMng::setDouble(int key, double value)
{
    QMutexLocker lock(&mutex);
    store(key, value, value_unlock(key).toDouble() != value);
}

void IniMng::setStringList(int key, const QStringList &value)
{
    QMutexLocker lock(&mutex);
    store(key, value, value_unlock(key).toStringList() != value);
}

namespace {
template <typename T>
QVariantList toVariantList(const QList<T> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const T &v : list)
        out.append(QVariant::fromValue<T>(v));
    return out;
}
} // namespace

void IniMng::setBoolList(int key, const QList<bool> &value)
{
    QMutexLocker lock(&mutex);
    store(key, toVariantList(value), boolList_unlock(key) != value);
}

void IniMng::setIntList(int key, const QList<int> &value)
{
    QMutexLocker lock(&mutex);
    // The old list is converted before comparing, so loaded texts "1", "2" equal the ints 1, 2.
    store(key, toVariantList(value), intList_unlock(key) != value);
}

void IniMng::setDoubleList(int key, const QList<double> &value)
{
    QMutexLocker lock(&mutex);
    store(key, toVariantList(value), doubleList_unlock(key) != value);
}

// The lock ends on return and does not cover use of the reference. Writing through it bypasses
// store, so bModified stays as it was.
QVariant &IniMng::valueRef(int key)
{
    QMutexLocker lock(&mutex);
    return mValues[key];
}
