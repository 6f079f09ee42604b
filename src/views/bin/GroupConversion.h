#pragma once
// The disk half of the group view's folder <-> zip conversion, free of any
// collection so that it can run off the GUI thread: a folder is packed into
// a new archive beside it (x.zip, or x(1).zip when that is taken), an
// archive is unpacked into a new folder beside it (x, or x(1)); the result
// is verified against its source (every file once, with its bytes) and read
// as a group (names and sampled keys). The source is never touched.
//
// A conversion that fails at any step removes what it made: only the new
// archive or the new folder, which did not exist before.
#include "bin/BinGroupRead.h"

#include <QString>

struct GroupConversion
{
    QString strSource; // the folder or archive of the group
    bool bToZip = true;
    int nSimType = 2;  // GRP_SIM_TYPE of the collection

    QString strTarget;        // the new archive or folder, once made
    BinGroupContent content;  // the new group's names and keys
    bool bDone = false;
};

// Packs or unpacks, verifies and reads; bDone tells the outcome.
void convertGroupOnDisk(GroupConversion *c);
// The archive holds every file below folder once, by its relative name and
// with the same bytes, and nothing else; compared piece by piece.
bool sameFiles(const QString &archive, const QString &folder);
// Removes the new archive or folder of a conversion that is given up after
// the disk step (the source could not be moved away).
bool removeConversionTarget(const GroupConversion &c);
