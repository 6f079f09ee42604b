#include "localfeature/DataOpenCVLegacyFormat.h"

#include <QList>

#include <memory>

namespace {

using F = DataOpenCVLegacyFormat;
using R = DataLegacyReader::Rules;

// The smallest item records: a qint32 id, a null path, an empty histogram
// (folders: two empty lists) and a qint8 level.
constexpr qint64 minFileItemBytes = 13;
constexpr qint64 minDirItemBytes = 17;

enum Version { V4, V2, V1 };

// The rules every version of a mode shares, then the version's own.
// folder: with LOAD_SAFE folders without histograms go too, and a 4_0 link
// naming an item the file never held drops its pair.
R rulesOf(Version v, bool folder, bool total)
{
    R r;
    r.bTotal = total;
    r.bRepairBase = true;
    r.bLoadSafe = true;
    r.bSafeNeedsKey = folder;
    r.bPlaceholders = v == V4;
    r.bTriples = v == V4;
    r.bKeepIds = v == V4;
    r.order = v == V4 ? DataLegacyReader::FirstLink : DataLegacyReader::StoredId;
    r.bRangeBeforeIndex = total;
    r.bUnknownEndClosesPair = folder;
    return r;
}

struct Table
{
    QList<F> formats;
    // The colour layouts of the shared magics, pointed to by formats.
    std::unique_ptr<F> colour2, colour1;
};

// magic4: the 4_0 magic; code: the magic's code of 2_0 and 1_0; shared:
// those two are also the colour mode's magics.
Table *tableOf(const QString &magic4, const QString &code, bool folder, bool shared)
{
    auto *t = new Table;
    const QString two = QStringLiteral("KIVO_") + code + QStringLiteral("_2_0");
    const QString one = QStringLiteral("KIVO_") + code + QStringLiteral("_1_0");
    t->formats = {
        {magic4, rulesOf(V4, folder, true)},
        {two, rulesOf(V2, folder, true)},
        {one, rulesOf(V1, folder, false)},
    };
    if (shared) {
        t->colour2 = std::make_unique<F>(F{two, rulesOf(V2, folder, false)});
        t->colour1 = std::make_unique<F>(F{one, rulesOf(V1, folder, false), true});
        t->formats[1].pOther = t->colour2.get();
        t->formats[2].pOther = t->colour1.get();
    }
    return t;
}

const F *findIn(const Table &t, const QString &magic)
{
    for (const F &f : t.formats) {
        if (f.strMagic == magic)
            return &f;
    }
    return nullptr;
}

} // namespace

const DataOpenCVLegacyFormat *DataOpenCVLegacyFormat::find(int mode, const QString &magic)
{
    static const std::unique_ptr<Table> file(
        tableOf(QStringLiteral("KIVO_OPENCVF_4_0"), QStringLiteral("CF"), false, true));
    static const std::unique_ptr<Table> plain(
        tableOf(QStringLiteral("KIVO_OPENCVDP_4_0"), QStringLiteral("OpenCVDP"), true, false));
    static const std::unique_ptr<Table> full(
        tableOf(QStringLiteral("KIVO_OPENCVDF_4_0"), QStringLiteral("CDF"), true, true));
    switch (mode) {
    case 13: return findIn(*file, magic);
    case 14: return findIn(*plain, magic);
    case 15: return findIn(*full, magic);
    default: return nullptr; // 19: the Group mode's only older magic is version 5, read elsewhere
    }
}

qint64 DataOpenCVLegacyFormat::minItemBytes(int mode)
{
    return mode == 13 ? minFileItemBytes : minDirItemBytes;
}
