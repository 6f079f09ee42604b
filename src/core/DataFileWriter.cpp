/*
 * Streams a collection into a "6_0" data file: magic, complete flag, mode header, total, base
 * folder, then items, pairs and triples, each section led by its count. A section starts only when
 * the one before it came back as Done, and a final flush decides whether the whole write
 * succeeded. The item count and the pair list are taken once at the start, so the collection must
 * not change while the write runs.
 */
#include "core/DataFileWriter.h"

#include "app/AuxStream.h"
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/DataFileCache.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeFactory.h"

#include <QDataStream>

#include <climits>
#include <memory>

namespace {

// Meant for a single run(), since the progress count is never reset.
class Writer
{
public:
    Writer(QIODevice *device, Data &data, bool complete, const DataFileProgress &progress,
           QString *error)
        : sink(device), out(&sink), rData(data), bComplete(complete), rProgress(progress), pError(error),
          nMode(modeId(&data)), paged(data, nMode)
    {
        AuxStream::setup(out);
    }

    DataFileResult run()
    {
        const std::unique_ptr<Node> scratch(createNode(nMode));
        const std::unique_ptr<Node> placeholder(createNode(nMode));
        if (!scratch || !placeholder)
            return fail(QStringLiteral("no item class for mode %1").arg(nMode));
        // The two work items are owned by the locals above; the members only lend them to the
        // section methods for the length of this call.
        pScratch = scratch.get();
        pPlaceholder = placeholder.get();

        const int n = rData.nodeCount(SetS);
        const QList<Edge *> edges = rData.edgeList(SetS);
        // Each pair counts twice, once for its record and once for its triple: 100 items and 50
        // pairs make 200.
        const qint64 total = qint64(n) + 2 * qint64(edges.size());
        out << dataFileMagic(nMode, QStringLiteral("6_0")) << bComplete;
        rData.writeHeader(out);
        rProgress.range(0, int(qMin<qint64>(total, INT_MAX)));
        // The base folder is kept in the same step that writes it, because the item paths must be
        // stored relative to exactly the value the file names.
        out << qint32(qMin<qint64>(total, INT_MAX)) << (strBase = rData.dirBase());

        DataFileResult r = writeItems(n);
        if (r == DataFileResult::Done)
            r = writePairs(edges);
        if (r == DataFileResult::Done)
            r = writeTriples(edges);
        // Errors after the last sixteenth element, or in data the sink still holds, show up only
        // here.
        if (r == DataFileResult::Done && (out.status() != QDataStream::Ok || !sink.flush()))
            return fail(QStringLiteral("write error"));
        return r;
    }

private:
    // Before every sixteenth element of a section: the stop request, a write
    // error seen so far, then the progress.
    bool step(int i, DataFileResult *r)
    {
        if (i % 16 != 0)
            return true;
        if (rProgress.isStopped()) {
            *r = DataFileResult::Stopped;
            return false;
        }
        if (out.status() != QDataStream::Ok) {
            *r = fail(QStringLiteral("write error"));
            return false;
        }
        rProgress.value(nCount);
        return true;
    }

    DataFileResult writeItems(int n)
    {
        out << qint32(n);
        DataFileResult r = DataFileResult::Done;
        for (int i = 0; i < n; ++i) {
            if (!step(i, &r))
                return r;
            Node *stored = rData.nodeAt(i, SetS);
            const bool resident = rData.isBlockResident(stored);
            if (!bComplete)
                out << resident;
            // Only the id of the placeholder is changed; its path stays empty, and that is what a
            // reader recognises it by.
            if (!bComplete && !resident) {
                pPlaceholder->nId = stored->nId;
                pPlaceholder->write(out);
            } else if (!writeFull(stored, resident)) {
                // A complete file may not lack content, so one unreadable item fails the whole
                // save.
                return fail(QStringLiteral("block file of item %1 unreadable").arg(stored->nId));
            }
            ++nCount;
        }
        return r;
    }

    // Resident items are written from a copy, so the path can be changed without touching the
    // collection. A paged-out item is written from the record that the block reader holds, which
    // is why its path is put back afterwards: that record may be looked up again.
    bool writeFull(Node *stored, bool resident)
    {
        Node *src = pScratch;
        if (resident) {
            rData.copyNode(stored, pScratch);
        } else {
            src = const_cast<Node *>(paged.find(stored));
            if (!src)
                return false;
        }
        const QString path = src->strPath;
        src->strPath = storedItemPath(strBase, path);
        src->write(out);
        src->strPath = path;
        return true;
    }

    DataFileResult writePairs(const QList<Edge *> &edges)
    {
        out << qint32(edges.size());
        DataFileResult r = DataFileResult::Done;
        for (int i = 0; i < edges.size(); ++i) {
            if (!step(i, &r))
                return r;
            writeEdge(out, edges.at(i));
            ++nCount;
        }
        return r;
    }

    // One triple per pair filed under two items, the smaller item id first
    // (readers take the ends in any order; this keeps the bytes of a file
    // independent of where the items happen to lie in memory), then padding
    // up to the number of pairs.
    DataFileResult writeTriples(const QList<Edge *> &edges)
    {
        // The section announces as many triples as there are pairs, although pairs without two
        // different ends get none. With 5 pairs of which 3 have both ends, 3 real triples are
        // followed by 2 of -1.
        out << qint32(edges.size());
        DataFileResult r = DataFileResult::Done;
        int written = 0;
        QList<Node *> ends;
        for (int i = 0; i < edges.size(); ++i) {
            if (!step(i, &r))
                return r;
            Edge *e = edges.at(i);
            // The list is reused from pair to pair, so it is emptied before the next ends are
            // added.
            ends.clear();
            rData.edgeNodes(e, ends);
            if (ends.size() != 2 || ends.at(0) == ends.at(1))
                continue;
            const qint32 a = ends.at(0)->nId, b = ends.at(1)->nId;
            out << qint32(e->nId) << qMin(a, b) << qMax(a, b);
            ++written;
            ++nCount;
        }
        for (; written < edges.size(); ++written)
            out << qint32(-1) << qint32(-1) << qint32(-1);
        return r;
    }

    DataFileResult fail(const QString &why)
    {
        if (pError)
            *pError = why;
        return DataFileResult::Failed;
    }

    // The order of these members matters, as they are built in it: the stream needs the sink, and
    // the block reader needs the mode.
    AuxStream::BlockWriter sink;
    QDataStream out;
    Data &rData;
    bool bComplete;
    const DataFileProgress &rProgress;
    QString *pError;
    int nMode;
    DataPagedItems paged;
    Node *pScratch = nullptr;
    Node *pPlaceholder = nullptr;
    QString strBase;
    int nCount = 0;
};

} // namespace

DataFileResult writeDataFile(QIODevice *device, Data &data, bool complete,
                             const DataFileProgress &progress, QString *error)
{
    return Writer(device, data, complete, progress, error).run();
}
