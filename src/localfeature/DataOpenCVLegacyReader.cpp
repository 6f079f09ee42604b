/*
 * Reads an older data file whose magic may stand for two layouts, and settles which one by trying.
 * fits runs a separate reader over the file and rewinds the stream; read then runs this reader
 * with the layout that matched, or with the other one. readAs sets bCells before it starts the
 * base class's walk, because readItem chooses the record form by it.
 */
#include "localfeature/DataOpenCVLegacyReader.h"

#include "core/ColorLegacy.h"
#include "core/DataMode.h"
#include "core/DataModeBase.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeRecord.h"
#include "localfeature/DataOpenCVLegacyAccess.h"

#include <QIODevice>

namespace {

// A colour histogram stored per grid cell, taken as the item's histogram.
void readCells(QDataStream &in, FeatureOpenCV &f, int stride)
{
    f = ColorLegacy::readCells(in, stride);
}

} // namespace

DataOpenCVLegacyReader::DataOpenCVLegacyReader(DataModeBase &data, const QString &path,
                                               const DataFileProgress &progress)
    : DataLegacyReader(data, path, progress, DataOpenCVLegacyFormat::minItemBytes(modeId(&data))), rMode(data)
{
}

DataOpenCVLegacyReader::Result DataOpenCVLegacyReader::read(QDataStream &in, const DataOpenCVLegacyFormat &format)
{
    // A magic with a single layout needs no probe, and bytes left after its links are accepted.
    if (!format.pOther)
        return readAs(in, format, false);
    // Both layouts start with the same magic; the one the whole file fits
    // is the one it was written in.
    const Result r = fits(in, format);
    if (r == Result::Stopped)
        return r;
    if (r == Result::Done)
        return readAs(in, format, true);
    // fits has put the stream back to its starting place, so the second layout begins at the same
    // byte. reason() below tells why this layout failed; the probe kept its own reason.
    const Result other = readAs(in, *format.pOther, true);
    if (other == Result::Unsupported)
        return unsupported(QStringLiteral("fits neither layout of %1 (%2)").arg(format.strMagic, reason()));
    return other;
}

DataOpenCVLegacyReader::Result DataOpenCVLegacyReader::readAs(QDataStream &in, const DataOpenCVLegacyFormat &format,
                                                              bool exact)
{
    bCells = format.bCells;
    const Result r = readWith(in, format.rules);
    // A wrong layout can run through without a stream error and end too early; the leftover bytes
    // give it away.
    if (r == Result::Done && exact && !in.atEnd())
        return unsupported(QStringLiteral("bytes after the links"));
    return r;
}

DataOpenCVLegacyReader::Result DataOpenCVLegacyReader::fits(QDataStream &in, const DataOpenCVLegacyFormat &format) const
{
    QIODevice *device = in.device();
    if (!device || device->isSequential())
        return Result::Unsupported;
    const qint64 start = device->pos();
    // Only the stop check is passed on, so the trial run reports no progress of its own.
    DataFileProgress quiet;
    quiet.isStopped = rProgress.isStopped;
    DataOpenCVLegacyReader probe(rMode, strPath, quiet);
    const Result r = probe.readAs(in, format, true);
    // QDataStream keeps its first error until it is reset; without this a failed probe would make
    // the next attempt look corrupt from the start.
    in.resetStatus();
    if (!device->seek(start))
        return Result::Unsupported;
    return r;
}

void DataOpenCVLegacyReader::readItem(QDataStream &in, Node *item)
{
    if (!bCells) {
        item->read(in);
        return;
    }
    // Asked once per item, so the histograms of one folder are all converted with the same stride.
    const int stride = ColorLegacy::currentStride();
    if (auto *file = dynamic_cast<NodeOpenCVFile *>(item)) {
        NodeRecord::readHead(in, *file);
        readCells(in, file->featOpenCV, stride);
        NodeRecord::readLevel(in, *file);
    } else if (auto *dir = dynamic_cast<NodeOpenCVDir *>(item)) {
        NodeRecord::readHead(in, *dir);
        NodeRecord::readList(in, dir->lFileNames);
        AuxStream::readList<FeatureOpenCV>(in, dir->lFeatures,
                                           [stride](QDataStream &s, FeatureOpenCV &f) { readCells(s, f, stride); });
        NodeRecord::readLevel(in, *dir);
    } else {
        in.setStatus(QDataStream::ReadCorruptData);
    }
}

void DataOpenCVLegacyReader::indexItem(Node *item)
{
    // The mode's index takes its own mutex and then the base mutex.
    DataOpenCVLegacyAccess::indexItem(rMode, item);
}
