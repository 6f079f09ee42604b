#pragma once
// The byte folder searches and the group search with its recheck on
// temporary trees, one test in two files. test_binfoldersearch.cpp: which
// folders become items and with which names and digests, pairs and their
// texts, progress, the base folder, known folders, vanished candidates,
// stop, failures and the memory limit. test_binfoldersearch_groups.cpp:
// which folders and archives become groups, the sampled keys, pairs of
// archives, progress of archives without images, known archives, and the
// recheck with and without repair.
#include "app/AuxPath.h"
#include "core/Data.h"
#include "core/Node.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

class TestBinFolderSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // The folder searches.
    void baseFolder_data();
    void baseFolder();
    void searchMakesItemsAndPairs_data();
    void searchMakesItemsAndPairs();
    void emptyTargetList();
    void baseFolderOfARun();
    void knownFoldersSkippedOrReread();
    void vanishedCandidateRemoved();
    void plainSearchKeysByFirstFile();
    void stopEndsEveryStage();
    void failureEndsAbnormally_data();
    void failureEndsAbnormally();
    void memoryLimitStops();

    // The group search and recheck.
    void foldersAndArchives();
    void sampledKeys_data();
    void sampledKeys();
    void archiveWithoutImages();
    void membersNamedOutsideStandIn();
    void knownArchiveUnchanged();
    void recheckWithoutRepair();
    void recheckWithRepair_data();
    void recheckWithRepair();
    void pairsDoNotHangOnTheWorkers_data();
    void pairsDoNotHangOnTheWorkers();

private:
    // root/A: x.jpg (1), s1/a.jpg (2), notes.txt; root/B: s1/p.png (1),
    // s2/q.gif (3); root/C: readme.txt; root/.hidden/h.jpg (1); root/L a
    // link to A.
    QString makeTree();

    QTemporaryDir tmp;
    QString root; // a folder of its own for each case
};

inline Node *item(Data &d, const QString &path)
{
    return d.nodeByPath(absoluteCleanPath(path));
}

inline QStringList itemPaths(Data &d)
{
    QStringList out;
    for (int i = 0; i < d.nodeCount(SetAll); ++i)
        out << d.nodeAt(i, SetAll)->strPath;
    out.sort();
    return out;
}
