/*
 * Keeps one mutex-guarded table from exact run-time class to mode code, filled by registration and
 * read by lookups; whether a mode works on folders follows from its code and, for two codes, a
 * setting.
 */
#include "core/DataMode.h"

#include "app/IniMng.h"
#include "core/Data.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <typeindex>

namespace {

struct Registry
{
    QMutex mutex;
    QHash<std::type_index, int> codes;
};

Registry &registry()
{
    // Built on first use, so registrations run by static initialisers in other .cpp files find it
    // ready.
    static Registry r;
    return r;
}

bool isCollectionCode(int code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6:
    case 13: case 14: case 15: case 17: case 19:
        return true;
    default:
        return false;
    }
}

} // namespace

bool registerDataMode(const std::type_info &cls, int code)
{
    if (!isCollectionCode(code))
        return false;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const std::type_index key(cls);
    auto it = r.codes.constFind(key);
    // Constructors register again for each object, so a repeat must succeed: 3 after 3 gives true,
    // 2 after 3 false.
    if (it != r.codes.constEnd())
        return it.value() == code;
    r.codes.insert(key, code);
    return true;
}

int modeId(const Data *d)
{
    if (!d)
        return 0;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Dereferencing makes typeid give the object's run-time class, not Data.
    return r.codes.value(std::type_index(typeid(*d)), 0);
}

bool isDirModeCode(int code)
{
    switch (code) {
    case 2: case 3: case 6: case 15: case 17: case 19:
        return true;
    case 5: case 14:
        return !IniMng::getBool(DP_SIM_VAL_SINGLE);
    default:
        return false;
    }
}

bool isDirMode(const Data *d)
{
    return isDirModeCode(modeId(d));
}
