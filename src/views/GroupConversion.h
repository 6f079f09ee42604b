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
//
// The source goes into the dust only as it was checked: before anything of
// it is read it is stamped (each entry inside: kind, device, inode, size and
// times); it is moved there first and what arrived is compared with that
// record, so a file written into it (or a member added to it) after the
// check is never erased with the dust; the dust's end compares it with the
// record again before it erases it.
#include "app/AuxZip.h"
#include "platform/TreeStamps.h"

#include <QString>
#include <QStringList>

#include <functional>

struct GroupConversion
{
    QString strSource; // the folder or archive of the group
    bool bToZip = true;
    ZipNameTaken placeTaken; // the collection's place rule for the new form's name (empty: the disk alone)

    QString strTarget; // the new archive or folder, once made
    bool bDone = false;
    ZipProblem problem; // why the disk step was given up
    QString strKept; // a source that changed after its check: where it is now
    Platform::TreeStamps checked; // the source as stamped before it was read
};

// Reads the new group at target after it was verified: images are the image
// files of an unpacked folder as full paths, as its reader lists them
// (ItemReader::folderFiles; empty for an archive). False when no group can
// be made of it.
using GroupContentReader = std::function<bool(const QString &target, const QStringList &images)>;

// Packs or unpacks, verifies and reads; bDone tells the outcome.
void convertGroupOnDisk(GroupConversion *c, const GroupContentReader &read);
// After the disk step: moves the source into the dust (one rename within
// its file system; across file systems the verified move of moveToUnique)
// and compares what arrived there with what was checked: after a rename
// every entry's stamp (only where a stamp could miss a change made in the
// tick of its check, or none was taken, the bytes against the new archive
// or folder too); after a copy the stamps the move read its source with.
// True when they match, the dust's end then erasing it only as it is now,
// or when nothing stood at the source's path any more. A source that differs (changed after its check) goes back to its
// place, or beside it under a free name when the place was taken meanwhile;
// one that cannot leave the dust again is kept out of what this run erases
// at its end. strKept tells where it is then; false. False with strKept
// empty when the source could not be moved: it stays where it was, and the
// problem tells why (NotIntoDust with the move's reason).
bool moveConvertedSourceToDust(GroupConversion *c);
// Test hook: called on the moving thread just before the source goes into
// the dust (dust empty), and once it is there (dust: where) before it is
// compared. Set it only while no conversion runs; an empty function
// switches it off.
void setSourceDustHook(const std::function<void(const GroupConversion &c, const QString &dust)> &hook);
// Removes the new archive or folder of a conversion that is given up after
// the disk step (the source could not be moved away).
bool removeConversionTarget(const GroupConversion &c);
// The message source text (with %1 for the entry) for a problem of the disk
// step, for the view to translate; null for none.
const char *conversionProblemText(ZipProblem::Kind kind);
// The message source text for a source that changed after its check: %1 the
// source, %2 where it is kept (only when that is not its own place).
const char *sourceChangedText(const GroupConversion &c);
