#include "color/DataColorLegacyReader.h"

#include "color/DataColor.h"
#include "color/DataColorLegacyAccess.h"
#include "core/DataMode.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"

namespace {

// The smallest item records: a qint32 id, a null path, an empty histogram
// (folders: two empty lists) and a qint8 level.
constexpr qint64 minFileItemBytes = 13;
constexpr qint64 minDirItemBytes = 17;

qint64 minItemBytes(DataColor &data)
{
    return modeId(&data) == 4 ? minFileItemBytes : minDirItemBytes;
}

} // namespace

DataColorLegacyReader::DataColorLegacyReader(DataColor &data, const QString &path,
                                             const DataFileProgress &progress)
    : DataLegacyReader(data, path, progress, minItemBytes(data)), rColour(data)
{
}

DataColorLegacyReader::Result DataColorLegacyReader::read(QDataStream &in, const DataColorLegacyFormat &format)
{
    bCells = format.bCells;
    Rules r;
    r.bTotal = format.bTotal;
    r.bRepairBase = true;
    r.bLoadSafe = true;
    r.bPlaceholders = format.bPlaceholders;
    r.bTriples = format.bTriples;
    r.bKeepIds = format.bKeepIds;
    r.order = format.bTriples ? FirstLink : StoredId;
    r.bRangeBeforeIndex = format.bTotal;
    r.bUnknownEndClosesPair = true;
    // Its content is in memory now, wherever it was read from.
    r.bChangedAlways = true;
    return readWith(in, r);
}

void DataColorLegacyReader::readItem(QDataStream &in, Node *item)
{
    if (!bCells) {
        item->read(in);
    } else if (auto *file = dynamic_cast<NodeColorFile *>(item)) {
        file->readLegacy(in);
    } else if (auto *dir = dynamic_cast<NodeColorDir *>(item)) {
        dir->readLegacy(in);
    } else {
        in.setStatus(QDataStream::ReadCorruptData);
    }
}

void DataColorLegacyReader::indexItem(Node *item)
{
    // The tree takes its own mutex and then the base mutex.
    DataColorLegacyAccess::treeOf(rColour).insert(item, &rColour);
}
