#pragma once
// Path and file-name helpers. They split paths on "/" only (a backslash is an
// ordinary character here) and touch the disk only to test whether a name is
// taken, in the functions that look for a free name, and in renameFileUnique.
#include <QString>
#include <QStringList>

#include <functional>

// QDir::cleanPath, then absolute against the current folder ("" gives it).
QString absoluteCleanPath(const QString &path);
// An absolute path without empty, "." or ".." parts and no "/" at its end
// (but "/" itself): one that QDir::cleanPath gives back unchanged.
bool isCleanAbsolute(const QString &path);

bool isDir(const QString &path);
bool isFile(const QString &path);

// How a free variant of a taken path is named: d(1) (a folder), a(1).jpg
// with the counter before the last suffix (a.tar(1).gz), or before the
// first (a(1).tar.gz).
enum class CounterForm { Whole, BeforeLastSuffix, BeforeFirstSuffix };
// path when isTaken(path) is false, else its first variant in form, for
// n >= 1, that isTaken does not refuse. isTaken is the whole rule: the
// helpers below pass "anything of that name on the disk", the collections
// their own rule (core/ItemPlace.h).
QString freeVariant(const QString &path, CounterForm form, const std::function<bool(const QString &)> &isTaken);
// Whether anything of that name exists, a dangling link included.
bool nameTakenOnDisk(const QString &path);

// path when nothing of that name exists, else path + "(n)" for the first free n >= 1.
QString uniqueName(const QString &path);
// A free name starting at *counter: path + "(counter)" for counter > 0, else
// path; while taken, the next candidate is path + "(counter)" and the counter
// goes up. The counter keeps its new value for the next call.
QString uniqueNameFrom(const QString &path, int *counter);

// The text after the last "/" (all of it when there is none).
QString lastPathComponent(const QString &path);
QString lastPathComponent2(const QString &path);
QString lastPathComponent3(const QString &path);
// completeBaseName of the last component: dir/a.tar.gz gives a.tar.
QString pathCompleteBaseName(const QString &path);
// The text before the last "/" (empty when there is none).
QString parentPath(const QString &path);

// The path with its last component replaced by prefix + that component.
QString prependToFileName(const QString &path, const QString &prefix);
// The path with its last component replaced by newName.
QString replaceFileName(const QString &path, const QString &newName);
// An existing folder gets text behind its whole path; otherwise text goes
// before the last "." of the last component (or behind it when it has none).
QString appendToBaseName(const QString &path, const QString &text);

// path when free, else parent + "/" + completeBaseName + "(n)" + "." + suffix
// (split at the last "."), for the first free n >= 1.
QString uniqueFileNameInDir(const QString &path);
// Makes newPath free the same way but split at the first "." (a(1).tar.gz),
// writes it back (also when the rename then fails) and renames oldPath to it.
// Never replaces an existing file.
bool renameFileUnique(const QString &oldPath, QString &newPath);

// QFileInfo suffix (after the last "." of the last component) in lower case.
QString suffixLower(const QString &path);
// suffixLower(path) == suffix; the caller passes it lower case without the dot.
bool hasSuffix(const QString &path, const QString &suffix);
// The suffix is one of jpg, png, jpeg, gif, bmp, pbm, pgm, tiff, xbm, xpm.
bool isImageFile(const QString &path);

// A name given by the user or read from a data file, usable as one path
// component: not empty after trimming, no "/", no NUL, not "." or "..".
bool isPlainName(const QString &name);

// The parts of a name relative to a folder, in order, without empty and
// "." parts; false when the name would not stay inside the folder: empty,
// NUL, absolute, or a ".." part anywhere. With backslashSeparates "\" is a
// separator as "/" is. clean (may be null) tells whether the name had no
// part to drop: it is written exactly as parts joined by "/" (a final "/"
// aside). The one test of "stays inside" that file names of items, zip
// member names (memberPath) and category groups are put to.
bool relativeParts(const QString &name, bool backslashSeparates, QStringList *parts, bool *clean = nullptr);

// A file or member name relative to its folder or archive that stays inside
// it (relativeParts, "\" a separator: zip names may use it) and names more
// than the folder itself. The searches leave out members that fail it and
// the data-file reader refuses items naming one, so both agree.
bool isNameInside(const QString &name);

// The clean path of name inside folder, or an empty text when name is no
// relative path of plain components ("", absolute, "." or ".." parts, empty
// parts) or would not lie inside folder. File names come from items' lists
// (data files, zip entries) and from the user, so the folder edits check
// each before joining it to a folder.
QString pathInsideItem(const QString &folder, const QString &name);
