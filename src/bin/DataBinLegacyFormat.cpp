/*
 * Picks the reading rules for an older data file by the collection's mode first and then by an
 * exact match of the magic. The rule tables are built once and live until the program ends, so
 * callers may keep the pointer they get and must not free it.
 */
#include "bin/DataBinLegacyFormat.h"

#include <QList>

namespace {

using F = DataBinLegacyFormat;

// magic, total, repair, load safe, placeholders, triples, keep ids, order, safe needs key, range
const QList<F> &fileFormats()
{
    // Values go by the member order of DataBinLegacyFormat; two swapped bools would still compile.
    static const QList<F> formats{
        {QStringLiteral("KIVO_BF_4_0"), true, true, true, true, true, true, F::FirstLink, false, false},
        {QStringLiteral("KIVO_BF_2_0"), true, true, true, false, false, false, F::FirstLink, false, false},
        {QStringLiteral("KIVO_BF_1_1"), false, true, true, false, false, true, F::FirstLink, false, false},
        {QStringLiteral("KIVO_BF_1_0"), false, false, false, false, false, true, F::Record, false, false},
        // A file of file items under the folder mode's magic, read as 1_0.
        {QStringLiteral("KIVO_BDF_1_0"), false, false, false, false, false, true, F::Record, false, false},
    };
    return formats;
}

QList<F> folderFormats(const QString &code)
{
    const QString p = QStringLiteral("KIVO_") + code;
    return {
        {p + QStringLiteral("_4_0"), true, true, true, true, true, true, F::FirstLink, true, true},
        {p + QStringLiteral("_2_0"), true, true, true, false, false, false, F::StoredId, true, true},
        {p + QStringLiteral("_1_1"), false, true, true, false, false, false, F::StoredId, true, false},
        {p + QStringLiteral("_1_0"), false, false, false, false, false, false, F::Record, true, false},
    };
}

// The result points into formats, so a temporary list must not be passed here.
const F *findIn(const QList<F> &formats, const QString &magic)
{
    for (const F &f : formats) {
        if (f.strMagic == magic)
            return &f;
    }
    return nullptr;
}

} // namespace

// The magic alone does not decide: KIVO_BDF_1_0 keeps stored ids in mode 1 but gives new ones in
// mode 3.
const DataBinLegacyFormat *DataBinLegacyFormat::find(int mode, const QString &magic)
{
    static const QList<F> full = folderFormats(QStringLiteral("BDF"));
    static const QList<F> plain = folderFormats(QStringLiteral("BDP"));
    switch (mode) {
    case 1: return findIn(fileFormats(), magic);
    case 2: return findIn(plain, magic);
    case 3: return findIn(full, magic);
    default: return nullptr;
    }
}
