#pragma once
// Leftovers of writes that a killed run never finished: the program writes a
// new file (or a work folder) under a name of its own and holds an exclusive
// lock on it while it writes. Another run that finds such a name without a
// lock on it knows its writer is gone and may remove it; a name some run
// still writes under stays.
#include <QString>

#include <functional>

// An exclusive flock on a file or folder, held from construction to
// destruction (or release). Not held when the path cannot be opened or
// another run holds it.
class WriteLock
{
public:
    WriteLock() = default;
    explicit WriteLock(const QString &path);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Creates path as a new file (open for reading and writing: descriptor)
    // or a new folder, locked in the same step, so that no sweep ever finds
    // it unlocked. False when something of that name exists or it cannot be
    // made; a lock held before is released first.
    bool createFile(const QString &path);
    bool createFolder(const QString &path);

    bool isHeld() const { return fd >= 0; }
    int descriptor() const { return fd; }
    void release();

private:
    int fd = -1;
};

// Removes the entries of folder (dot-files included, links never followed)
// whose names ownName accepts and that no run holds locked: files, and
// folders with everything in them. A folder is removed only when ownFolder
// (may be null) accepts each name in it. Returns how many were removed.
int removeStaleLeftovers(const QString &folder, const std::function<bool(const QString &)> &ownName,
                         const std::function<bool(const QString &)> &ownFolderEntry = {});
