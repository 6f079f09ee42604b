#pragma once
// A test-side writer of the data files older versions wrote for the
// local-feature modes, built from their layout with a Qt 4.8 stream:
//   File      "KIVO_OPENCVF_4_0", "KIVO_CF_2_0", "KIVO_CF_1_0"
//   Dir Plain "KIVO_OPENCVDP_4_0", "KIVO_OpenCVDP_2_0", "KIVO_OpenCVDP_1_0"
//   Dir Full  "KIVO_OPENCVDF_4_0", "KIVO_CDF_2_0", "KIVO_CDF_1_0"
// A total follows the magic in 4_0 and 2_0; 4_0 links are triples, the
// others one (item, pair) record per end. File records hold one histogram,
// folder records names and one histogram per name.
#include "support/LegacyFileWriter.h"

namespace OpenCVLegacyWriter {

using LegacyFileWriter::Link;
using LegacyFileWriter::Pair;
using Hist = QMap<int, double>;

using Item = LegacyFileWriter::HistItem<Hist>;

struct File : LegacyFileWriter::HistLayout<Hist>
{
    QByteArray bytes() const { return histBytes(LegacyFileWriter::writeHistogram); }
    bool save(const QString &path) const { return LegacyFileWriter::saveBytes(path, bytes()); }
};

inline File fileFor(const QString &magic)
{
    File f;
    f.magic = magic;
    f.folderRecords = !magic.startsWith(QLatin1String("KIVO_OPENCVF_")) && !magic.startsWith(QLatin1String("KIVO_CF_"));
    f.total = magic.endsWith(QLatin1String("_4_0")) || magic.endsWith(QLatin1String("_2_0"));
    f.triples = magic.endsWith(QLatin1String("_4_0"));
    return f;
}

// The magic of a mode (13 File, 14 Dir Plain, 15 Dir Full) and version.
inline QString magicOf(int mode, const QString &version)
{
    if (version == QLatin1String("4_0"))
        return QStringLiteral("KIVO_OPENCV%1_4_0").arg(mode == 13 ? "F" : mode == 14 ? "DP" : "DF");
    const QString code = mode == 13 ? QStringLiteral("CF") : mode == 14 ? QStringLiteral("OpenCVDP") : QStringLiteral("CDF");
    return QStringLiteral("KIVO_") + code + QLatin1Char('_') + version;
}

} // namespace OpenCVLegacyWriter
