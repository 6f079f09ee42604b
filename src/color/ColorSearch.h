#pragma once
// The colour searches (CF, CDP, CDF) on the shared search shape: target
// stage, folder walk, N item workers, one pair stage.
//
// The workers only read: each fingerprints its work item into a fresh item
// that is filed nowhere (or passes an empty one when there is nothing to
// read) and hands it on. The pair stage takes the fresh items back into the
// order in which the walk dealt the work items and, one by one in that
// order, files each in the collection (a new item with its id, a known one
// written back when its content changed) and pairs it. So the ids, the
// KD-tree and every pair are the same for one worker or eight, however the
// threads run.
#include "color/ColorContent.h"
#include "pipeline/SearchMaster.h"

#include <QMutex>
#include <QSet>

#include <memory>

class DataColor;

class ColorSearchMaster : public SearchMaster
{
    Q_OBJECT
public:
    // An empty target list searches nothing.
    ColorSearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);
    ~ColorSearchMaster() override;

    // The mode's content; null for a collection of another class.
    const ColorContent *content() const { return pContent.get(); }
    DataColor *colors() const;

    // Fresh items between a worker and the pair stage belong to the run
    // until the pair stage takes them; what a stop leaves behind is freed
    // when the run ends.
    Node *adoptFresh(std::unique_ptr<Node> fresh);
    std::unique_ptr<Node> takeFresh(Node *fresh);

protected:
    void runPipeline() override;

private:
    std::unique_ptr<ColorContent> pContent;
    QMutex mutexFresh;
    QSet<Node *> setFresh;
};
