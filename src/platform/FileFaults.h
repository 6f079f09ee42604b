#pragma once
// Failures made on demand, for tests: every file operation of the program
// that changes the disk (platform moves, copies and removals, the writers of
// data files, settings, the dust ledger and archives) asks this layer first,
// and a rule set by a test makes a chosen call fail as the system would (an
// errno, or a write cut short), so that each failure path runs without root,
// full disks or special mounts. With no rule set the question is one atomic
// load.
#include <QString>

#include <functional>

namespace Platform {

// The kind of call a rule is for.
enum class FileOp {
    Open,    // creating or opening a file for writing
    Write,   // one write to such a file
    Sync,    // fsync, or the flush of a file before it is put in place
    Move,    // the one rename that starts a move or a rename of the user's entry
    Rename,  // any other rename: a finished copy or save put in place, a folder set aside
    Link,    // a symbolic link made by a copy
    Remove,  // unlink or rmdir
    MakeDir, // mkdir
    Copy,    // the copy of one file (asked once, before it is begun, with its destination)
    Stat,    // an entry looked at again just before a checked removal takes it
    Device,  // whether two paths share a drive (sameDrive): a rule matching one of them and not
             // the other makes them two drives, as if its paths were a file system of their own
};

struct FileFault {
    FileOp op = FileOp::Write;

    // Which paths: empty is any path. Exact: that path; Under: that path or
    // anything below it; EndsWith: a path ending with it (to reach entries
    // whose folder the program renamed on the way, as a set-aside folder).
    enum class Match { Exact, Under, EndsWith };
    QString path;
    Match match = Match::Exact;
    // When set, it decides which paths instead of path and match. It runs
    // under the layer's lock: it must do no file work of its own.
    std::function<bool(const QString &path)> pathTest;
    // Which name of a rename must match: either, only the old one (as for an
    // append-only folder, which takes entries in but lets none go) or only
    // the new one.
    enum class Side { Either, From, To };
    Side side = Side::Either;

    // Which of the matching calls fail, counted from 1: from the first-th on,
    // count of them (0: every one from there).
    int first = 1;
    int count = 1;

    // What a failing call does: fail with error (errno). For a Write, with
    // shortBy > 0 the call instead writes that many bytes fewer than asked
    // (at least one) and reports the short count without an error, as a
    // full disk may. With neither, the rule only watches (see before).
    int error = 5; // EIO
    qint64 shortBy = 0;

    // Called on the calling thread at each matching call before it is
    // answered, failing or not (a test's step or observer). Runs while no
    // lock of the layer is held.
    std::function<void(const QString &path)> before;
};

// Adds a rule; returns its id. Rules are asked in the order added; the first
// one whose call is due decides.
int addFileFault(const FileFault &rule);
void removeFileFault(int id);
void clearFileFaults();

// How many calls the rule has matched so far (failing or not): a test's proof
// that its path ran.
int fileFaultHits(int id);

// A rule for the lifetime of a scope.
class ScopedFileFault
{
public:
    explicit ScopedFileFault(const FileFault &rule) : id(addFileFault(rule)) {}
    ~ScopedFileFault() { removeFileFault(id); }
    ScopedFileFault(const ScopedFileFault &) = delete;
    ScopedFileFault &operator=(const ScopedFileFault &) = delete;
    int hits() const { return fileFaultHits(id); }

private:
    int id;
};

// Asked by a file operation before it touches the disk: true when the call
// must fail, with errno set to the rule's error. A rename gives both of its
// paths (other: the new name); a rule matching either one matches the call.
bool fileOpFails(FileOp op, const QString &path, const QString &other = QString());

// Asked before a write of size bytes to path: how many bytes to write (size
// when no rule is due), or -1 with errno set when the write must fail.
qint64 allowedWrite(const QString &path, qint64 size);
// Whether any rule is set: a writer asks before it makes the path to ask
// about (a data file's save writes hundreds of thousands of fields).
bool anyFileFaultRule();

} // namespace Platform
