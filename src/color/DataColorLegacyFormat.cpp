/*
 * Looks up the layout of an older colour data file from its mode number and magic string. Each
 * mode has its own table of four formats, and an unknown mode or magic gives null.
 */
#include "color/DataColorLegacyFormat.h"

#include <QList>

namespace {

using F = DataColorLegacyFormat;

QList<F> formatsOf(const QString &code)
{
    // The values below are positional, in the order the next comment lists; the code "CDF" gives
    // magics such as "KIVO_CDF_3_0".
    const QString p = QStringLiteral("KIVO_") + code;
    // magic, total, cells, placeholders, triples, keep ids
    return {
        {p + QStringLiteral("_4_0"), true, false, true, true, true},
        {p + QStringLiteral("_3_0"), true, false, false, false, false},
        {p + QStringLiteral("_2_0"), false, false, false, false, false},
        {p + QStringLiteral("_1_0"), false, true, false, false, false},
    };
}

const F *findIn(const QList<F> &formats, const QString &magic)
{
    for (const F &f : formats) {
        if (f.strMagic == magic)
            return &f;
    }
    return nullptr;
}

} // namespace

const DataColorLegacyFormat *DataColorLegacyFormat::find(int mode, const QString &magic)
{
    // Static because find() returns a pointer into these lists; it stays valid after the call and
    // must not be deleted.
    static const QList<F> file = formatsOf(QStringLiteral("CF"));
    static const QList<F> plain = formatsOf(QStringLiteral("CDP"));
    static const QList<F> full = formatsOf(QStringLiteral("CDF"));
    switch (mode) {
    case 4: return findIn(file, magic);
    case 5: return findIn(plain, magic);
    case 6: return findIn(full, magic);
    default: return nullptr;
    }
}

bool DataColorLegacyFormat::hasMode(int mode)
{
    // Has to cover the same modes as the switch in find().
    return mode >= 4 && mode <= 6;
}
