#pragma once
// The mode conversion: carries the collection of one view (the source) into
// the collection of another (the destination) in three phases, each a
// producer and a consumer stage joined by a bounded channel:
//   1. destination items whose file or folder is gone are removed
//      (sig_deleteNode, only for an item the collection really took out);
//   2. every source pair whose level the user raised above EDGE_LEVEL_DEF is
//      made between the carried items in the destination with that level
//      (sig_newEdge, or sig_updateEdge for a pair it had already);
//   3. every source item whose file exists is carried over (merged into the
//      destination's item of the same path, or made by transferNode) and
//      linked there by the destination's own comparison (sig_newEdge).
// An item whose file or folder is not there (moved away, removed), one
// that lists a file that is not there, one whose fingerprints would be
// carried as they are while a file no longer has the bytes its digest says,
// or whose missing fingerprints cannot be made now because one of its files
// is not there to read, is not carried: the destination keeps its own item of that
// path as it was (unless phase 1 took it out), or gets none. Such items are
// counted for the user (leftOutCount).
// The source is only read: an item whose file is gone is passed over, not
// removed (its view holds rows of it and hears nothing of this thread).
// Items and pairs are filed when the call that makes them returns, so no
// step waits for them to appear. Stop ends the phase at hand and runs no
// further one; what was done stays.
#include "pipeline/PipelineMaster.h"

#include <QMutex>
#include <QSet>
#include <QString>

class Data;

class ThreadDataTr : public PipelineMaster
{
    Q_OBJECT
public:
    ThreadDataTr(Data *source, Data *destination, QObject *parent = nullptr);
    ~ThreadDataTr() override;

    Data *pSource;
    Data *pDestination;

    // Source items not carried because they or a file of theirs were not
    // there to read, each path counted once.
    int leftOutCount() const;
    void noteLeftOut(const QString &path);
    bool isLeftOut(const QString &path) const;

protected:
    void runPipeline() override;

private:
    mutable QMutex mutexLeftOut;
    QSet<QString> sLeftOut;
};
