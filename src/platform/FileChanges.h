#pragma once
// A count of the program's own changes of entries on disk (renames, moves,
// copies, links, removals), raised after each one ends, failed or not.
// Whoever keeps what it learnt of entries reads the count before it looks
// and drops what it kept once the count has moved.
#include <QtGlobal>

namespace Platform {

quint64 fileChangeCount();
void noteFileChange();

// Raises the count when the scope that changes entries ends.
struct FileChangeNote
{
    FileChangeNote() = default;
    FileChangeNote(const FileChangeNote &) = delete;
    FileChangeNote &operator=(const FileChangeNote &) = delete;
    ~FileChangeNote() { noteFileChange(); }
};

} // namespace Platform
