#pragma once
// The cache folders of paged collections are program folders (app/ProgramDir.h):
// the program writes block files (named by block number) and ".sig" files
// there, and cleaning deletes only such files, only inside folders that carry
// the program's marker. Every folder the program makes below the cache root
// is marked; an existing one is written into only when it is marked or empty
// (it is marked then). A cache root that is empty, a file-system root, the
// home or the temp folder (or holds one of them) is refused.
#include <QString>
#include <QStringList>

#include <functional>

namespace DataCacheFolder {

// Whether root may hold cache folders.
bool isUsableRoot(const QString &root);

// Makes dir, a folder below root, ready for the program's files: each folder
// from below root down to dir is made and marked, or taken over when it is
// marked or empty. False with a reason in *error (when given).
bool prepare(const QString &root, const QString &dir, QString *error);

// A name the program writes into cache folders: a block number or ".sig".
bool isProgramFileName(const QString &name);

// Deletes the program's files in dir and in its marked sub-folders at any
// depth, except the files for which keep(path) is true and everything in the
// sub-folders for which keepDir(path) is true. Folders stay; links are
// neither followed nor removed. Paths that could not be deleted are appended
// to *failed when given.
void clearFiles(const QString &dir, const std::function<bool(const QString &)> &keep,
                const std::function<bool(const QString &)> &keepDir = nullptr,
                QStringList *failed = nullptr);

} // namespace DataCacheFolder
