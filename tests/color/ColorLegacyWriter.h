#pragma once
// A test-side writer of the data files older versions wrote for the colour
// modes, built from their layout with a Qt 4.8 stream: histograms in their
// stream form (4_0, 3_0, 2_0) or as one map per grid cell (1_0).
#include "support/LegacyFileWriter.h"

#include <QMap>

namespace ColorLegacyWriter {

using LegacyFileWriter::Link;
using LegacyFileWriter::Pair;

// One histogram as cells: cell index -> (key -> weight). The current form
// writes the cells' keys joined with the stride the test gives.
using Cells = QList<QMap<int, float>>;

using Item = LegacyFileWriter::HistItem<Cells>;

struct File : LegacyFileWriter::HistLayout<Cells>
{
    bool cells = false; // 1_0
    int stride = 729;   // bins per cell for the current form

    // The current stream form: entries from the largest key down.
    void writeJoined(QDataStream &s, const Cells &c) const
    {
        QMap<int, double> joined;
        for (int i = 0; i < c.size(); ++i)
            for (auto it = c.at(i).cbegin(); it != c.at(i).cend(); ++it)
                joined.insert(i * stride + it.key(), it.value());
        LegacyFileWriter::writeHistogram(s, joined);
    }

    void writeCells(QDataStream &s, const Cells &c) const
    {
        s << quint32(c.size());
        for (const QMap<int, float> &cell : c) {
            s << quint32(cell.size());
            for (auto it = cell.cbegin(); it != cell.cend(); ++it)
                s << qint32(it.key()) << double(it.value());
        }
    }

    void writeHist(QDataStream &s, const Cells &c) const
    {
        if (cells)
            writeCells(s, c);
        else
            writeJoined(s, c);
    }

    QByteArray bytes() const
    {
        return histBytes([this](QDataStream &s, const Cells &c) { writeHist(s, c); });
    }

    bool save(const QString &path) const { return LegacyFileWriter::saveBytes(path, bytes()); }
};

// The layout flags of a magic ("KIVO_CF_4_0", "KIVO_CDP_1_0", ...): a total
// in 4_0 and 3_0, triples in 4_0, cells in 1_0.
inline File fileFor(const QString &magic)
{
    File f;
    f.magic = magic;
    f.folderRecords = !magic.startsWith(QLatin1String("KIVO_CF_"));
    f.total = magic.endsWith(QLatin1String("_4_0")) || magic.endsWith(QLatin1String("_3_0"));
    f.triples = magic.endsWith(QLatin1String("_4_0"));
    f.cells = magic.endsWith(QLatin1String("_1_0"));
    return f;
}

} // namespace ColorLegacyWriter
