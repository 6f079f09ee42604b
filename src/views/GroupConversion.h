#pragma once
// The disk half of a group view's folder <-> zip conversion, free of any
// collection so that it can run off the GUI thread, whatever the family: a
// folder is packed into a new archive beside it (x.zip, or x(1).zip when
// that is taken), an archive is unpacked into a new folder beside it (x, or
// x(1)); the result is read back against its source (every file and empty
// folder once, with its bytes, dot-files included) before it takes its name,
// and then read as a group by the family's reader. The source is never
// touched.
//
// A folder holding anything an archive cannot carry (a name not valid
// UTF-8, a link, a FIFO or device) is refused as it is. Unpacking writes
// nothing outside the new folder and creates no links; an archive with a
// member that unpacking leaves out (named outside the folder, a link, a
// member stating or inflating past kZipMemberMaxBytes or its stated size) is
// refused, so that the archive only goes where the folder holds all of it.
// A conversion that fails at any step, or is killed, leaves nothing under
// the new name and removes what it made.
#include "app/AuxZip.h"

#include <QString>
#include <QStringList>

#include <functional>

struct GroupConversion
{
    QString strSource; // the folder or archive of the group
    bool bToZip = true;

    QString strTarget; // the new archive or folder, once made
    bool bDone = false;
    ZipProblem problem; // why the disk step was given up
};

// Reads the new group at target after it was verified: images are the image
// files of an unpacked folder as full paths in name order (empty for an
// archive). False when no group can be made of it.
using GroupContentReader = std::function<bool(const QString &target, const QStringList &images)>;

// Packs or unpacks, verifies and reads; bDone tells the outcome.
void convertGroupOnDisk(GroupConversion *c, const GroupContentReader &read);
// Removes the new archive or folder of a conversion that is given up after
// the disk step (the source could not be moved away).
bool removeConversionTarget(const GroupConversion &c);
// The message source text (with %1 for the entry) for a problem of the disk
// step, for the view to translate; null for none.
const char *conversionProblemText(ZipProblem::Kind kind);
