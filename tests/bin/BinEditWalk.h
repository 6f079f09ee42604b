#pragma once
// The seeded edit walk (support/EditWalk.h) over a byte collection: file,
// full, plain or group. Items agree with the disk when their digests are
// those of their files (all of them in order for file and full items, the
// first one for plain items, some of the folder's files for groups) and
// full items are filed under exactly their digests; file and full items
// are paired exactly when they share a digest, with the text of their
// comparison.
#include "BinFileFixture.h"
#include "support/EditWalk.h"
#include "support/GroupViewHost.h"

#include <QStringList>

#include <memory>

namespace BinWalk {

enum Kind { FileKind, FullKind, PlainKind, GroupKind };

// The walk's collection of the kind; the group kind's the one of view when
// one is given (GroupViewHost::binGroups), so that the walk converts groups.
std::unique_ptr<EditWalk::Subject> subject(Kind kind, std::unique_ptr<GroupViewHost> view = nullptr);

class Walk : public EditWalk::Walk
{
public:
    Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts,
         const QStringList &skipped = {});
};

} // namespace BinWalk
