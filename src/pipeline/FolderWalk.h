#pragma once
// The folder walk of the searches. Breadth-first from the target, siblings
// in name order; the first folder on each path that directly holds an image
// file becomes one work item covering its whole subtree (its image files in
// the order the options say), and its sub-folders are not visited.
#include "core/FolderFiles.h"
#include "pipeline/DirInfo.h"
#include "pipeline/PassedOver.h"
#include "pipeline/SearchOptions.h"
#include "pipeline/Stages.h"

#include <functional>

struct FolderWalk
{
    FolderWalkOptions options;
    // Read before each folder; a set stop ends the walk.
    std::function<bool()> stopped;
    // Hands a work item over; false when the walk must end (stop).
    std::function<bool(const DirInfo &)> hand;
    // Receives, when given, the entries the walk passed over because no
    // path can name them (FolderFiles::Listing), also those below an item.
    PassedOver *passedOver = nullptr;

    // Walks one target; a missing target or folder is passed over.
    void walk(const QString &target) const;

private:
    // The image files of the folder's subtree that are items of their own,
    // in the order the options say (no stand-ins: a file passed over for its
    // name is no item).
    QStringList filesAsItems(const QString &folder, const FolderFiles::Listing &own) const;
};

// The walk stage: the search master's walkOptions, progress range per work
// item handed over (or per file, as the options say); the work items are
// numbered in the order they are handed over (DirInfo::nSeq). The entries
// it passed over go to the master at its end, which reports them.
class FolderWalkStage : public TransformStage<QString, DirInfo>
{
public:
    FolderWalkStage(PipelineMaster &m, Channel<QString> &in, Channel<DirInfo> &out);

protected:
    void body() override;
    void handle(QString &target) override { walker.walk(target); }

private:
    FolderWalk walker;
    int nDealt = 0; // work items handed over so far (their nSeq)
    PassedOver passed;
};
