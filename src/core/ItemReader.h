#pragma once
// What an item is on disk, decided in one place for every maker of items:
// the search walk, makeNode after an edit or undo, a conversion's read-back,
// the completion, the mode conversion and the group file views. Each of them
// asks these functions instead of filtering or sorting names of its own, so
// that the item a path gives is the same whichever of them made it.
//
//  - Listed names: a folder item (a byte, colour or local-feature folder, and
//    a group that is a folder) lists the image files of its subtree, as paths
//    relative to the folder, in plain order of the paths (16-bit code units,
//    case-sensitive: "A/B/x.jpg" before "A/a.jpg" before "a.jpg"); a file no
//    path can name is listed by a stand-in. An archive group lists its
//    members as zipGroupEntries gives them.
//  - Which names carry a fingerprint: the image names (carriesFingerprint).
//  - Which are sampled: sampled(), the type's pick among those names, of the
//    type groupSampling() gives.
//  - Whether what was read may be stored: a fingerprint of a file that was
//    there to read (NodeFactory's fingerprintsThere family, which asks the
//    file after the read), and an item carried unread only while its folder
//    still lists what it holds (listsAsNow).
#include "core/FolderFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Data;
class Node;
struct PassedOver;

namespace ItemReader {

// The name (or path) names a file that carries a fingerprint: an image.
bool carriesFingerprint(const QString &name);

// The positions among count names (nameAt gives each) that a sample of type
// (GrpSimType: FRIST, BOUND2, FULL) reads: only names that carry a
// fingerprint are picked.
QList<int> sampled(int count, int type, const std::function<QString(int)> &nameAt);
// The type every path samples the groups (and indexes the folders) of a
// collection with, and files them by: its view's entry of GRP_SIM_TYPE_LIST
// (GRP_SIM_TYPE_DEF for a view past the list's end, or a collection of no
// view), which the main window copies into GRP_SIM_TYPE while the view is
// current; GRP_SIM_TYPE itself when no collection is given. A value outside
// FRIST..FULL is read as BOUND2: a damaged setting must not drop every group.
int groupSampling(const Data *collection);
QList<int> sampled(const QStringList &names, int type);
// The positions of every name that carries a fingerprint.
QList<int> carrying(const QStringList &names);
// The names that carry a fingerprint, in their order: what two lists of one
// item (stored and read now) must agree on for its fingerprints to stand.
QList<QString> picturesOf(const QStringList &names);

// The files a folder item lists, as full paths in its order, read from the
// folder's own listing (read already). passedOver and standIns as
// FolderFiles::filesBelow takes them.
QStringList folderFiles(const QString &folder, const FolderFiles::Listing &own, PassedOver *passedOver = nullptr,
                        bool standIns = true);
// The same, the folder read now; empty when it is no folder.
QStringList folderFiles(const QString &folder);
// The listed files as the item's names (relative to the folder).
QList<QString> namesOf(const QString &folder, const QStringList &files);
// folderFiles as names.
QList<QString> folderNames(const QString &folder);

// A folder item (or folder group) still lists what its folder lists now:
// the same picture names in the same order (names that carry no
// fingerprint, which a recheck lists, are not asked about); false when it
// lists no picture now. An archive group and a file item ask nothing of a
// listing: true.
bool listsAsNow(const Node *item);

} // namespace ItemReader
