/*
 * Equips the shared search, recheck and rebuild stages for one local-feature collection. The
 * collection's run-time class is tested first; a mismatch yields null content or leaves the master
 * without parts. Groups use the templates over KDTreeOpenCV2 and the other kinds those over
 * KDTreeOpenCV, and the use matters only to groups, whose rule in a search differs from the one in
 * a recheck or rebuild.
 */
#include "localfeature/OpenCVPairParts.h"

#include "app/IniMng.h"
#include "core/NodeOpenCVFile.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "pipeline/HistogramPairParts.h"
#include "pipeline/PipelineMaster.h"
#include "pipeline/PipelineTypes.h"
#include "core/ItemReader.h"

namespace {

// A null collection is of no kind, since dynamic_cast then gives null; the callers rely on this
// before they dereference data.
bool isOfKind(const Data *data, OpenCVKind kind)
{
    switch (kind) {
    case OpenCVKind::File: return dynamic_cast<const DataOpenCVFile *>(data);
    case OpenCVKind::DirFull: return dynamic_cast<const DataOpenCVDirFull *>(data);
    case OpenCVKind::DirPlain: return dynamic_cast<const DataOpenCVDirPlain *>(data);
    case OpenCVKind::Group: return dynamic_cast<const DataOpenCVGroup *>(data);
    }
    return false;
}

// The groups' rule in a recheck and a rebuild: the intersection sum over the
// smaller group (r2) reaches VIEW_SIM_VAL_LIMIT_EDGE.
class GroupRelinkPolicy : public PairPolicy
{
public:
    // The limit is read once, so a run judges its pairs by one value. It is narrowed to float to
    // match r2: 0.9f is slightly below the double 0.9, so a value of 0.9f would miss a limit kept
    // as double.
    explicit GroupRelinkPolicy(DataOpenCVGroup &data)
        : pGroups(&data), fLimit(float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE)))
    {
    }

    Verdict compare(Node *lo, Node *hi) override
    {
        Verdict v;
        float r1 = 0, r2 = 0, r3 = 0;
        v.text = pGroups->groupSimilarityLocked(lo, hi, &r1, &r2, &r3);
        // An empty text refuses the pair on its own; with a limit of 0, an r2 of 0 would otherwise
        // be accepted.
        v.bAccepted = !v.text.isEmpty() && fLimit <= r2;
        return v;
    }
    Edge *filePair(Node *lo, Node *hi, const QByteArray &text) override { return pGroups->linkScored(lo, hi, text); }

private:
    DataOpenCVGroup *pGroups;
    float fLimit;
};

} // namespace

OpenCVKind openCVKindOf(const Data *data)
{
    // File is not probed but is what remains, also for null, so the result alone does not prove a
    // File collection.
    for (OpenCVKind k : {OpenCVKind::Group, OpenCVKind::DirPlain, OpenCVKind::DirFull}) {
        if (isOfKind(data, k))
            return k;
    }
    return OpenCVKind::File;
}

std::unique_ptr<ItemContent> openCVContentFor(Data *data, OpenCVKind kind)
{
    if (!isOfKind(data, kind))
        return nullptr;
    OpenCVContentSetup setup;
    setup.kind = kind;
    setup.config = data->detectorConfig();
    setup.grpSimType = ItemReader::groupSampling(data);
    return makeOpenCVContent(setup);
}

void useOpenCVPairParts(PipelineMaster &master, Data *data, OpenCVKind kind, OpenCVPairUse use)
{
    registerPipelineTypes();
    // This test is what makes the static_cast below valid.
    if (!isOfKind(data, kind))
        return;
    if (kind == OpenCVKind::Group) {
        auto &groups = *static_cast<DataOpenCVGroup *>(data);
        std::unique_ptr<PairPolicy> policy;
        if (use == OpenCVPairUse::Search)
            policy = std::make_unique<HistogramPairPolicy<KDTreeOpenCV2>>(groups, false);
        else
            policy = std::make_unique<GroupRelinkPolicy>(groups);
        master.setPairParts(std::make_unique<HistogramPairCollection<KDTreeOpenCV2>>(groups), std::move(policy));
        return;
    }
    auto &hist = *dynamic_cast<DataHistogram<KDTreeOpenCV> *>(data);
    // The setting is read here once and handed to the rule; for the other kinds it has no effect.
    const bool firstDecides = kind == OpenCVKind::DirPlain && IniMng::getBool(DP_SIM_VAL_SINGLE);
    master.setPairParts(std::make_unique<HistogramPairCollection<KDTreeOpenCV>>(hist),
                        std::make_unique<HistogramPairPolicy<KDTreeOpenCV>>(hist, firstDecides));
}

std::function<void(Node *, QList<Node *> &)> fileCandidateBatches(PairCollection &coll)
{
    auto *files = dynamic_cast<HistogramPairCollection<KDTreeOpenCV> *>(&coll);
    // The record of candidates already offered is shared by copies of the returned function, so a
    // copy continues where the other stopped. A new call of fileCandidateBatches starts with an
    // empty record.
    auto done = std::make_shared<KDTreeOpenCV::PairRecord>();
    return [files, done](Node *item, QList<Node *> &out) {
        out.clear();
        if (files)
            files->histograms().candidateNodesNext(item, out, done.get());
    };
}
