#pragma once
// The seeded edit walk (support/EditWalk.h) over a local-feature
// collection: file, full, plain or group (folder groups). Its files are
// small generated JPEG pictures. Items agree with the disk when each
// histogram they hold is the one of the file it stands for (or empty: a
// file moved aside while it was fingerprinted reads as no picture), full
// and group items hold one per name, every item is in the tree, and every
// pair's text is the score of the histograms its two items hold.
#include "support/EditWalk.h"
#include "support/GroupViewHost.h"

#include <QStringList>

#include <memory>

namespace OpenCVWalk {

enum Kind { FileKind, FullKind, PlainKind, GroupKind };

// The walk's collection of the kind with the default File mode detector;
// the group kind's the one of view when one is given (GroupViewHost::openCVGroups).
std::unique_ptr<EditWalk::Subject> subject(Kind kind, std::unique_ptr<GroupViewHost> view = nullptr);

// Why the walk's pictures cannot tell files apart by their histograms
// (one that gives none, two that give the same); empty when they can.
QString contentsFault();

class Walk : public EditWalk::Walk
{
public:
    Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts);
};

} // namespace OpenCVWalk
