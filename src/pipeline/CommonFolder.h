#pragma once
// The base folder a search gives its collection: the longest run of leading
// path components ("/"-separated, empty parts kept, compared case-sensitively)
// that all the paths share.
#include <QString>
#include <QStringList>

// Each path is first made absolute and clean (absoluteCleanPath), so that
// "/t/a/", "/t/./a" and a path relative to the working folder count as the
// folders they name. A single path gives itself. Paths that share nothing,
// or only the file system root (every absolute Linux path does), give an
// empty text: the root is no base folder (a later re-target searches the
// base folder, and that must not become the whole disk). No paths give a
// null text.
QString commonLeadingFolder(const QStringList &paths);
