#include "bin/DataBinLegacyReader.h"

#include "bin/BinKeyIndex.h"
#include "bin/DataBinLegacyAccess.h"
#include "core/DataMode.h"

namespace {

// The smallest records: an item is a qint32 id, a null path, a null digest
// (folders: two empty lists) and a qint8 level; a digest entry a null digest
// and a qint32 id.
constexpr qint64 minFileItemBytes = 13;
constexpr qint64 minDirItemBytes = 17;
constexpr qint64 digestEntryBytes = 8;

// The byte file mode's items are file records; the folder modes' folder records.
qint64 minItemBytes(Data &data)
{
    return modeId(&data) == 1 ? minFileItemBytes : minDirItemBytes;
}

} // namespace

DataBinLegacyReader::DataBinLegacyReader(Data &data, const QString &path, const DataFileProgress &progress)
    : DataLegacyReader(data, path, progress, minItemBytes(data))
{
}

DataBinLegacyReader::Result DataBinLegacyReader::read(QDataStream &in, const DataBinLegacyFormat &format)
{
    Rules r;
    r.bTotal = format.bTotal;
    r.bRepairBase = format.bRepairBase;
    r.bLoadSafe = format.bLoadSafe;
    r.bPlaceholders = format.bPlaceholders;
    r.bTriples = format.bTriples;
    r.bKeepIds = format.bKeepIds;
    switch (format.order) {
    case DataBinLegacyFormat::FirstLink: r.order = FirstLink; break;
    case DataBinLegacyFormat::StoredId: r.order = StoredId; break;
    case DataBinLegacyFormat::Record: r.order = Record; break;
    }
    r.bSafeNeedsKey = format.bSafeNeedsKey;
    r.bRangeBeforeIndex = format.bRangeBeforePathIndex;
    return readWith(in, r);
}

DataBinLegacyReader::Result DataBinLegacyReader::readExtra(QDataStream &in)
{
    qint32 n = 0;
    in >> n;
    if (badCount(in, n, digestEntryBytes))
        return unsupported(QStringLiteral("digest count %1").arg(n));
    for (qint32 i = 0; i < n; ++i) {
        if (!step(i))
            return Result::Stopped;
        QByteArray digest;
        qint32 id = 0;
        in >> digest >> id;
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("digest entry %1").arg(i));
        ++nCount;
        const int k = keptIndex(id);
        // An unreadable file's empty digest is no key (never a duplicate).
        if (k >= 0 && !digest.isEmpty())
            lDigests.append({digest, k});
    }
    return Result::Done;
}

void DataBinLegacyReader::afterCommit(const QList<Node *> &items)
{
    BinKeyIndex *mFN = DataBinLegacyAccess::of(rData).mFN;
    if (!mFN)
        return;
    for (const auto &entry : std::as_const(lDigests))
        mFN->insertUnique(entry.first, items.at(entry.second));
}
