#include "color/ColorRecheck.h"

#include "color/ColorPairParts.h"
#include "color/DataColor.h"
#include "core/Node.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/PairCollection.h"
#include "pipeline/RecheckStages.h"

#include <stdexcept>

namespace {

class TC_RN_Node2Node : public RecheckStage
{
public:
    using RecheckStage::RecheckStage;

protected:
    void body() override
    {
        auto &m = master<ColorRecheckMaster>();
        pColors = dynamic_cast<DataColor *>(m.pData);
        if (!pColors || !m.content())
            throw std::logic_error("colour recheck without its collection");
        RecheckStage::body();
    }

    void recheck(Node *n) override
    {
        const ColorContent &content = *master<ColorRecheckMaster>().content();
        std::unique_ptr<Node> copy(content.blank());
        coll().copyItem(n, copy.get());
        const QString path = copy->strPath;
        QStringList files;
        if (content.itemsAreFiles())
            files = FolderFiles::pathExists(path) ? QStringList{path} : QStringList();
        else if (FolderFiles::pathExists(path))
            files = FolderFiles::filesBelow(path, true);
        if (files.isEmpty()) {
            dropItem(n);
            return;
        }
        std::unique_ptr<Node> fresh;
        auto read = [&](bool complete) {
            return guarded([&] { fresh = content.read(path, files, complete); },
                           QStringLiteral("Failed ImgFeatureColor::getFeature()"),
                           QStringLiteral("Failed ImgFeatureColor::getFeature()"), KIVO_HERE);
        };
        if (!read(false) || content.sameContent(*copy, *fresh))
            return;
        if (content.readsShort() && !read(true))
            return;
        // The view drops the item's rows; it comes back with its new pairs.
        pColors->removeNode(n);
        emit masterBase().sig_deleteNode(n);
        content.writeContent(*pColors, n, *fresh);
        if (!pColors->addNode(n, SetS)) {
            pColors->retireNode(n); // another item took its path meanwhile
            return;
        }
        relink(n);
    }

private:
    DataColor *pColors = nullptr;
};

} // namespace

ColorRecheckMaster::ColorRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent)
    : RecheckMaster(data, nodes, startIndex, parent), pContent(ColorContent::forCollection(data))
{
    useColorPairParts(*this, data);
    // The colour items keep the paths they were filed under.
    bCleanPath = false;
}

void ColorRecheckMaster::runPipeline()
{
    runRecheck<RecheckFeed, TC_RN_Node2Node>();
}
