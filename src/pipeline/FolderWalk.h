#pragma once
// The folder walk of the searches. Breadth-first from the target, siblings
// in name order; the first folder on each path that directly holds an image
// file becomes one work item covering its whole subtree (its image files in
// the order the options say), and its sub-folders are not visited.
#include "pipeline/DirInfo.h"
#include "pipeline/SearchOptions.h"
#include "pipeline/Stages.h"

#include <QByteArray>
#include <QList>

#include <functional>

struct FolderWalk
{
    FolderWalkOptions options;
    // Read before each folder; a set stop ends the walk.
    std::function<bool()> stopped;
    // Hands a work item over; false when the walk must end (stop).
    std::function<bool(const DirInfo &)> hand;
    // Receives, when given, the full paths (bytes) of the files and folders
    // the walk passed over because their names cannot be held in a QString.
    QList<QByteArray> *unnamed = nullptr;

    // Walks one target; a missing target or folder is passed over.
    void walk(const QString &target) const;
};

// The walk stage: the search master's walkOptions, progress range per work
// item handed over (or per file, as the options say); the work items are
// numbered in the order they are handed over (DirInfo::nSeq). The entries
// passed over for their names are logged one by one at its end, and their
// number with the first few goes to the standard error stream, and their
// number to the master for the view: they are missing from the results,
// and nothing else would tell the user.
class FolderWalkStage : public TransformStage<QString, DirInfo>
{
public:
    FolderWalkStage(PipelineMaster &m, Channel<QString> &in, Channel<DirInfo> &out);

    // The summary line for the standard error stream; empty for none.
    static QString unnamedSummary(const QList<QByteArray> &unnamed);

protected:
    void body() override;
    void handle(QString &target) override { walker.walk(target); }

private:
    void reportUnnamed();

    FolderWalk walker;
    int nDealt = 0; // work items handed over so far (their nSeq)
    QList<QByteArray> lUnnamed;
};
