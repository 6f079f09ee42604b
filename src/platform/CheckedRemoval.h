#pragma once
// The one way the program erases what it checked before: the dust at the
// end of a run and at Clear Dustbox, the source of a move to another file
// system. Each entry of the tree is taken only as it was checked, and only
// while no other process can still write to it:
//
// - an entry the record does not hold (it arrived after the check) stays;
// - an entry whose stamp differs from the record stays;
// - a regular file is opened and held by a read lease (F_SETLEASE), which
//   the system grants only while no process has the file open for writing
//   or mapped writable (a write through an already dirty mapped page shows
//   in no stamp); it leaves its name in one rename first, and when a writer
//   opened it meanwhile (the lease broke) it goes back;
// - where the file system grants no leases, the open files and mappings of
//   the other processes are looked at, and the file's bytes are compared
//   with what was checked when the caller can say what that is;
// - folders go by directory descriptor, entry by entry (unlinkat), so what
//   is removed is what was looked at, never a tree walked again by path.
//
// The result is by value: what went, and each entry that stayed and why.
#include "platform/TreeStamps.h"

#include <QList>
#include <QString>

#include <functional>

namespace Platform {

// An entry that a checked removal left where it was.
struct KeptEntry {
    enum class Why {
        New,     // not in the record: it arrived after the check
        Changed, // its stamp or bytes are not the checked ones
        InUse,   // another process has it open for writing or mapped
        Failed,  // the system refused its removal (error)
    };
    Why why = Why::Failed;
    QString path; // as shown (below the shown top)
    int error = 0;
};

struct RemovalResult {
    int removed = 0;       // entries that went (files, links, folders)
    QList<KeptEntry> kept; // in the order met
    bool complete() const { return kept.isEmpty(); }
};

// Where no lease can be had: whether the regular file of the tree (key as
// in TreeStamps, "" the top), open read-only as fd, holds what was checked.
using CheckedBytes = std::function<bool(const QString &key, int fd)>;

struct CheckedRemoval {
    QString path;        // the file, link or folder to remove
    TreeStamps checked;  // what was checked of it, by key below it
    CheckedBytes bytes;  // may be empty: no bytes are compared
    bool stopAtFirst = false; // the first entry that stays ends the removal
    QString shown;       // the path kept entries are named under (path when empty)
};

// Removes what r's record holds of r.path and nothing else. A folder that
// still holds something afterwards stays (it is not listed when what it
// holds is). An entry gone already counts neither way.
RemovalResult removeChecked(const CheckedRemoval &r);

// Whether a process other than this one has the file (device, inode) open
// for writing or mapped, as /proc shows (only the processes this one may
// look at).
bool openForWritingElsewhere(dev_t device, ino_t inode);

// Test switch: with false, no lease is taken, as on a file system without
// them, so that the fallback runs.
void setLeasesUsable(bool usable);

// Test hook: called on the removing thread before each entry of a checked
// removal is looked at again, with its path (where it is now) and its key. Set it
// only while no removal runs; an empty function switches it off.
void setCheckedRemovalHook(const std::function<void(const QString &path, const QString &key)> &hook);

} // namespace Platform
