#pragma once
// The search and item-recheck masters the local-feature views start, one per
// target kind, on the shared content search and recheck (ContentSearch.h,
// ContentRecheck.h) with the local-feature contents (OpenCVContent.h) and
// pair rules (OpenCVPairParts.h). Each is started, watched and stopped like
// the other families' masters: start(), the PipelineMaster signals,
// slotStop(), then completed() and abortReason() after finished(). A stop
// reaches only the run it was sent to.
//
// Searches: File items are image files (the folder walk deals each image
// file on its own, so the workers share a folder of many images), paired in
// candidate passes; Dir Full and Dir Plain items are the first folders on
// each path that directly hold an image (Dir Plain: files in plain path
// order); Group items are such folders and, in a folder without an image,
// each ".zip" archive in it.
//
// Rechecks: a vanished item leaves with its pairs. File and Group items are
// read again only with repair. A changed Dir or File item leaves with its
// pairs and comes back as an own item with new ones; a changed group is
// updated in place and keeps its pairs, which take their new texts.
#include "localfeature/OpenCVContent.h"
#include "pipeline/ContentRecheck.h"
#include "pipeline/ContentSearch.h"

class OpenCVSearchMaster : public ContentSearchMaster
{
    Q_OBJECT
public:
    // A collection that is not of the kind makes the run end abnormally.
    OpenCVSearchMaster(Data *data, const QStringList &targets, bool updateKnown, OpenCVKind kind,
                       QObject *parent = nullptr);

protected:
    void runPipeline() override;
    const OpenCVKind eKind;
};

class OpenCVRecheckMaster : public ContentRecheckMaster
{
    Q_OBJECT
public:
    OpenCVRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, OpenCVKind kind, bool repair,
                        QObject *parent = nullptr);

protected:
    void runPipeline() override;
    const OpenCVKind eKind;
};

template <OpenCVKind K>
class ThreadOpenCVSearchOf : public OpenCVSearchMaster
{
public:
    ThreadOpenCVSearchOf(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr)
        : OpenCVSearchMaster(data, targets, updateKnown, K, parent)
    {
    }
    ~ThreadOpenCVSearchOf() override { this->stopAndWait(); }
};

using ThreadOpenCVFile = ThreadOpenCVSearchOf<OpenCVKind::File>;
using ThreadOpenCVDirFull = ThreadOpenCVSearchOf<OpenCVKind::DirFull>;
using ThreadOpenCVDirPlain = ThreadOpenCVSearchOf<OpenCVKind::DirPlain>;
using ThreadOpenCVGroup = ThreadOpenCVSearchOf<OpenCVKind::Group>;

// The folder kinds never repair: they always read again.
template <OpenCVKind K>
class ThreadOpenCVDirReNode : public OpenCVRecheckMaster
{
public:
    ThreadOpenCVDirReNode(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent = nullptr)
        : OpenCVRecheckMaster(data, nodes, startIndex, K, false, parent)
    {
    }
    ~ThreadOpenCVDirReNode() override { this->stopAndWait(); }
};

// repair: read the files again (B_RENODE_REPAIR).
template <OpenCVKind K>
class ThreadOpenCVRepairReNode : public OpenCVRecheckMaster
{
public:
    ThreadOpenCVRepairReNode(Data *data, const QList<Node *> &nodes, int startIndex, bool repair,
                             QObject *parent = nullptr)
        : OpenCVRecheckMaster(data, nodes, startIndex, K, repair, parent)
    {
    }
    ~ThreadOpenCVRepairReNode() override { this->stopAndWait(); }
};

using ThreadOpenCVDirFullReNode = ThreadOpenCVDirReNode<OpenCVKind::DirFull>;
using ThreadOpenCVDirPlainReNode = ThreadOpenCVDirReNode<OpenCVKind::DirPlain>;
using ThreadOpenCVFileReNode = ThreadOpenCVRepairReNode<OpenCVKind::File>;
using ThreadOpenCVGroupReNode = ThreadOpenCVRepairReNode<OpenCVKind::Group>;
