#pragma once
// What one look at a file or folder saw of each entry in it: kind, device,
// inode, mode, size, modification and change time. A later look compares
// its own stamps with these, so that it can tell whether anything inside
// changed since without reading a byte: user space cannot set a change time
// back, so every write, rename or change of metadata shows.
#include <QHash>
#include <QString>

#include <ctime>
#include <functional>

#include <sys/stat.h>

namespace Platform {

struct TreeStamps
{
    // By path below the top: "" the top itself, "/a", "/sub/a".
    QHash<QString, struct stat> entries;
    // The clock file systems stamp changes with, read just before the look.
    struct timespec taken = {};

    bool isEmpty() const { return entries.isEmpty(); }
    // Whether some entry changed so shortly before the look (in the same
    // tick of that clock, or later) that one more change within that tick
    // could leave its stamps as they are: then only its bytes prove it
    // unchanged.
    bool racy() const;
};

// Stamps the file, link or folder at path and, for a folder, every entry
// below it (with inside; else the top alone), dot-files included; links are
// not followed. False (out cleared) when path or a folder below it cannot be
// read.
bool stampTree(const QString &path, TreeStamps *out, bool inside = true);

// Whether now holds the entries of was, no more, each with the same stamp.
// With topMoved the top's change time is not compared (renaming the top, as
// into the dust, sets it). Else the first entry that differs (new, gone or
// other) goes to *changed (may be null), "" for the top itself.
bool sameStamps(const TreeStamps &was, const TreeStamps &now, bool topMoved, QString *changed = nullptr);

// The stamps of its source as read by the last movePath of the calling
// thread that copied across file systems and went through (each file's
// stamp as opened for its copy, taken before its bytes were read); empty
// after a move that was one rename, or that failed.
TreeStamps lastMoveStamps();

// Test hook: the clock stampTree reads as it begins a look (an empty
// function: the system's), so that a test can put a look in the tick of a
// change. Set it only while no look runs.
void setStampClock(const std::function<struct timespec()> &clock);

} // namespace Platform
