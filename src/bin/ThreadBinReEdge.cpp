#include "bin/ThreadBinReEdge.h"

#include "bin/BinFolderFiles.h"
#include "bin/BinPairLinker.h"
#include "pipeline/PipelineTypes.h"
#include "bin/BinRebuildKeys.h"
#include "pipeline/Stages.h"
#include "core/Data.h"
#include "core/Node.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class _TBDP_RE_Data2Feature : public SourceStage<QByteArray>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override
    {
        auto &m = master<ThreadBinReEdge>();
        QList<QByteArray> keys = m.listKey.isEmpty() ? binRebuildKeys(*m.pData) : m.listKey;
        const int start = qBound(0, m.nStartIndex, int(keys.size()));
        m.setProgVal(start);
        m.setProgRange(int(keys.size()));
        for (int i = start; i < keys.size(); ++i) {
            if (isStopped() || !put(keys.at(i)))
                return;
        }
    }
};

class _TBDP_RE_Feature2Edge : public SinkStage<QByteArray>
{
public:
    using SinkStage::SinkStage;

protected:
    void body() override
    {
        linker = std::make_unique<BinPairLinker>(*master<ThreadBinReEdge>().pData, masterBase());
        consumeInput();
    }

    void handle(QByteArray &key) override
    {
        struct Count
        {
            PipelineMaster &m;
            ~Count() { m.addProgVal(); }
        } count{masterBase()};
        // The empty digest stands for unreadable files: nothing pairs on it.
        if (!key.isEmpty())
            relinkKey(key);
    }

    void handleEndMarker() override { masterBase().addProgVal(); }

private:
    void relinkKey(const QByteArray &key)
    {
        Data &d = *master<ThreadBinReEdge>().pData;
        QList<Node *> items = d.nodesWithKey(key);
        // An item filed twice under the digest (two equal files) is one item.
        QSet<Node *> seen;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&seen](Node *n) {
                                       if (!n || seen.contains(n))
                                           return true;
                                       seen.insert(n);
                                       return false;
                                   }),
                    items.end());
        QList<QString> paths;
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            Node copy;
            d.copyNode(items.at(i), &copy);
            if (BinFolderFiles::pathExists(copy.strPath)) {
                paths.prepend(copy.strPath);
                continue;
            }
            Node *gone = items.takeAt(i);
            d.removeNode(gone);
            emit masterBase().sig_deleteNode(gone);
            d.retireNode(gone);
        }
        std::vector<int> order(size_t(items.size()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(),
                  [&](int x, int y) { return std::less<Node *>()(items.at(x), items.at(y)); });
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            for (size_t j = i + 1; j < order.size(); ++j) {
                if (isStopped())
                    return;
                const int a = order[i], b = order[j];
                if (paths.at(a) == paths.at(b))
                    continue;
                BinPairLinker::Result r = BinPairLinker::NoMatch;
                if (!guarded([&] { r = linker->link(items.at(a), items.at(b)); }, QStringLiteral("Failed new Edge()"),
                             QStringLiteral("Failed new Edge()"), KIVO_HERE))
                    return;
                if (r == BinPairLinker::Updated || r == BinPairLinker::Created)
                    markProduced();
            }
        }
    }

    std::unique_ptr<BinPairLinker> linker;
};

} // namespace

ThreadBinReEdge::ThreadBinReEdge(Data *data, const QList<QByteArray> &keys, int startIndex, QObject *parent)
    : PipelineMaster(parent), pData(data), listKey(keys), nStartIndex(startIndex)
{
    registerPipelineTypes();
}

void ThreadBinReEdge::runPipeline()
{
    DataHold hold(pData);
    runChain<_TBDP_RE_Data2Feature, _TBDP_RE_Feature2Edge>(config().nBufReEdge);
}
