#pragma once
// The disk half of a group view's folder <-> zip conversion, free of any
// collection so that it can run off the GUI thread, whatever the family: a
// folder is packed into a new archive beside it (x.zip, or x(1).zip when
// that is taken), an archive is unpacked into a new folder beside it (x, or
// x(1)); the result is verified against its source (every file once, with
// its bytes) and then read as a group by the family's reader. The source is
// never touched.
//
// Unpacking writes nothing outside the new folder and creates no links;
// archives naming a member outside it (absolute, "..") are refused, and so
// is a member stating or inflating past kZipMemberMaxBytes or past its
// stated size. A conversion that fails at any step removes what it made:
// only the new archive or the new folder, which did not exist before.
#include <QString>
#include <QStringList>

#include <functional>

struct GroupConversion
{
    QString strSource; // the folder or archive of the group
    bool bToZip = true;

    QString strTarget; // the new archive or folder, once made
    bool bDone = false;
};

// Reads the new group at target after it was verified: images are the image
// files of an unpacked folder as full paths in name order (empty for an
// archive). False when no group can be made of it.
using GroupContentReader = std::function<bool(const QString &target, const QStringList &images)>;

// Packs or unpacks, verifies and reads; bDone tells the outcome.
void convertGroupOnDisk(GroupConversion *c, const GroupContentReader &read);
// The archive holds every file below folder once, by its relative name and
// with the same bytes, and nothing else; compared piece by piece.
bool sameFiles(const QString &archive, const QString &folder);
// Removes the new archive or folder of a conversion that is given up after
// the disk step (the source could not be moved away).
bool removeConversionTarget(const GroupConversion &c);
