/*
 * Translates between settings key numbers and names through one table built from KIVO_INI_KEYS.
 * The reverse lookup is filled from that table on first use, so the two directions agree.
 */
#include "app/IniKey.h"

#include <QHash>

namespace {

const char *const kNames[INI_KEY_COUNT] = {
    "_INI",
#define KIVO_INI_KEY_NAME(name) #name,
    KIVO_INI_KEYS(KIVO_INI_KEY_NAME)
#undef KIVO_INI_KEY_NAME
    "_END"
};

} // namespace

const char *iniKeyName(int id)
{
    // The two end markers have names as well; numbers outside the table give null.
    if (id < 0 || id >= INI_KEY_COUNT)
        return nullptr;
    return kNames[id];
}

int iniKeyFromName(const QString &name)
{
    static const QHash<QString, int> lookup = [] {
        QHash<QString, int> h;
        for (int i = 0; i < INI_KEY_COUNT; ++i)
            h.insert(QString::fromLatin1(kNames[i]), i);
        return h;
    }();
    return lookup.value(name, -1);
}
