/*
 * Builds the search and recheck masters from the content and pair parts of one kind, and chooses
 * the pairing stage when the pipeline runs. File gets the two stages defined here, which take
 * candidates batch by batch through CandidatePasses; the other kinds use the shared stages
 * unchanged. In both File stages a comparison runs inside guardedPair, and the link callback
 * reports a hit apart from its return value.
 */
#include "localfeature/ThreadOpenCVSearch.h"

#include "app/IniMng.h"
#include "localfeature/CandidatePasses.h"
#include "localfeature/OpenCVPairParts.h"
#include "pipeline/PairCollection.h"

namespace {

int filePasses()
{
    return IniMng::getInt(KDTREE_NLOOP_SEARCH);
}

// The File pair maker: passes of fresh candidates; a hit is a comparison
// that makes or keeps a pair.
class TOpenCVF_Node2NewEdge : public ContentPairStage
{
public:
    TOpenCVF_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in) : ContentPairStage(m, in), nPasses(filePasses()) {}

protected:
    void pairItem(Node *item) override
    {
        CandidatePasses p;
        // Made anew for each item, so candidates offered to an earlier item are offered again to
        // this one.
        p.next = fileCandidateBatches(collection());
        p.dropVanished = [this](QList<Node *> &batch) { dropVanished(batch); };
        p.refile = [this](Node *it) {
            QList<Node *> none;
            return refile(it, none, false, false);
        };
        p.link = [this](Node *it, Node *c, bool &hit) {
            // Checked before each comparison, so a stop does not wait for the rest of the batch.
            if (isStopped())
                return false;
            // The lambda fills r in; NoMatch is the value until the linker has answered.
            PairLinker::Result r = PairLinker::NoMatch;
            if (!guardedPair([&] { r = pairLinker().link(it, c); }))
                return false;
            if (PairLinker::foundPair(r))
                markProduced();
            hit = PairLinker::matched(r);
            return true;
        };
        p.run(item, nPasses);
    }

private:
    int nPasses;
};

// The File recheck pairs a changed item in passes too; a hit is a new pair.
class TOpenCVF_RN_Node2Node : public ContentRecheckStage
{
public:
    TOpenCVF_RN_Node2Node(PipelineMaster &m, Channel<Node *> &in) : ContentRecheckStage(m, in), nPasses(filePasses())
    {
    }

protected:
    bool relink(Node *n) override
    {
        pairLinker().forget(n);
        bool ok = true;
        CandidatePasses p;
        p.next = fileCandidateBatches(coll());
        // Nothing is dropped per batch here; the link callback tests each candidate with holdsItem
        // instead.
        p.dropVanished = [](QList<Node *> &) {};
        p.link = [this, &ok](Node *it, Node *c, bool &hit) {
            // A candidate that has left the collection is passed over without a hit and without
            // ending the work, hence true.
            if (!coll().holdsItem(c))
                return true;
            PairLinker::Result r = PairLinker::NoMatch;
            // The failure is also kept in ok, because relink must return it after the passes have
            // ended.
            if (!guardedPair([&] { r = pairLinker().link(it, c); }))
                return ok = false;
            if (PairLinker::foundPair(r))
                markProduced();
            // Narrower than in the search stage: a match whose result is not Created does not
            // count as a hit.
            hit = r == PairLinker::Created;
            return true;
        };
        p.run(n, nPasses);
        return ok;
    }

private:
    int nPasses;
};

} // namespace

// The base is built before eKind is set, so the content is made from the parameter. The content
// and the pair parts must get the same kind; for a collection of another kind the content is null
// and no parts are set.
OpenCVSearchMaster::OpenCVSearchMaster(Data *data, const QStringList &targets, bool updateKnown, OpenCVKind kind,
                                       QObject *parent)
    : ContentSearchMaster(data, targets, updateKnown, openCVContentFor(data, kind), parent), eKind(kind)
{
    setSource(KIVO_HERE);
    useOpenCVPairParts(*this, data, kind, OpenCVPairUse::Search);
    // Only groups can be archives, so the walk looks for them in that kind alone.
    walkOptions.bArchives = kind == OpenCVKind::Group;
}

void OpenCVSearchMaster::runPipeline()
{
    if (eKind == OpenCVKind::File)
        runContentSearch<TOpenCVF_Node2NewEdge>();
    else
        runContentSearch<ContentPairStage>();
}

OpenCVRecheckMaster::OpenCVRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, OpenCVKind kind,
                                         bool repair, QObject *parent)
    : ContentRecheckMaster(data, nodes, startIndex, openCVContentFor(data, kind), repair, parent), eKind(kind)
{
    setSource(KIVO_HERE);
    useOpenCVPairParts(*this, data, kind, OpenCVPairUse::Recheck);
}

// The File stage draws on fileCandidateBatches, which yields nothing for the other collections, so
// those must take the shared stage.
void OpenCVRecheckMaster::runPipeline()
{
    if (eKind == OpenCVKind::File)
        runContentRecheck<TOpenCVF_RN_Node2Node>();
    else
        runContentRecheck<ContentRecheckStage>();
}
