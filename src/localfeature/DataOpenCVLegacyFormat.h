#pragma once
// The data files that older versions wrote for the local-feature modes
// (below "5_0"), one rule set per magic. Every version is a Qt 4.8 stream:
//
//   QString magic      File      "KIVO_OPENCVF_4_0", "KIVO_CF_2_0", "KIVO_CF_1_0"
//                      Dir Plain "KIVO_OPENCVDP_4_0", "KIVO_OpenCVDP_2_0", "_1_0"
//                      Dir Full  "KIVO_OPENCVDF_4_0", "KIVO_CDF_2_0", "KIVO_CDF_1_0"
//   qint32 total       4_0 and 2_0 only: a progress range
//   QString base folder item paths are relative to it
//   qint32 n, n items  the mode's item record; 4_0: an empty path is a
//                      placeholder whose content is in the file's cache folder
//   qint32 m, m pairs  qint32 id, QString text, qint8 level
//   qint32 l, l links  4_0: qint32 pair, item A, item B
//                      else: qint32 item, qint32 pair (one end)
//
// The 2_0 and 1_0 magics of File and Dir Full are the colour modes' magics,
// and the colour modes wrote them in their own layout: 2_0 without the
// total, 1_0 with histograms stored per grid cell. Such a file is told by
// its bytes: the layout above is taken when the file fits it to its last
// byte, else the colour layout of the magic (pOther) when that fits so;
// otherwise the file is unsupported. The Group mode reads no older file.
#include "core/DataLegacyReader.h"

#include <QString>

struct DataOpenCVLegacyFormat
{
    QString strMagic;
    DataLegacyReader::Rules rules;
    bool bCells = false; // histograms stored per grid cell (converted on read)
    // The other layout written under the same magic; the file must then fit
    // the layout taken exactly.
    const DataOpenCVLegacyFormat *pOther = nullptr;

    // The rules of the magic for the local-feature mode (13 File, 14 Dir
    // Plain, 15 Dir Full, 19 Group); null when that mode's reader of older
    // files does not take it (always for 19).
    static const DataOpenCVLegacyFormat *find(int mode, const QString &magic);
    // The smallest item record of the mode.
    static qint64 minItemBytes(int mode);
};
