#pragma once
// The folder categoriser's planning rules as plain functions: where the
// targets meet, which folders are leaf folders, where each goes and how a
// destination is made free. They read the disk (listings, existence) but
// change nothing, so they run on a worker and are tested on their own.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

struct CategoryTable;

// The leading "/"-components (empty parts kept) that every target shares,
// compared exactly and joined with "/"; empty once nothing is shared.
QString commonPrefix(const QStringList &targets);
// Whether plans and removals may act below the common folder: neither
// empty nor the file-system root ("" would be the process's current
// folder, "/" everything).
bool isUsableCommonFolder(const QString &dir);

// Folders that directly hold an image file, found breadth-first from each
// target in turn; nothing below a leaf folder is looked at. Dot-files and
// dot-folders are not listed, links to folders are not entered. Sub-folders
// are queued in name order. Ends early, with what it found, when *stop is
// set (checked once per folder).
QStringList findLeafFolders(const QStringList &targets, const std::atomic_bool *stop = nullptr);

// The first of wanted, wanted(1), wanted(2) ... that exists neither on disk
// nor among planned (the destinations of the other planned moves).
QString freeDestination(const QString &wanted, const QSet<QString> &planned);

struct MovePlan
{
    QStringList leaves;            // leaf folders that get a row, sorted
    QMap<QString, QString> mDirTo; // leaf folder -> free destination
};

// With a table (non-null, not empty): the first matching line's group G
// gives strDirTo/G/name; a folder that matches nothing stays without plan.
// Without: base = strDirTo, or strDirTarget when that is empty; folders
// already directly in the base are dropped, the others go to base/name.
// leaves must be sorted. progress (may be empty) gets the index before each
// folder; *stop ends the loop with the plan made so far.
MovePlan planMoves(const QStringList &leaves, const CategoryTable *table, const QString &strDirTo,
                   const QString &strDirTarget, const std::atomic_bool *stop = nullptr,
                   const std::function<void(int)> &progress = {});

// path with a leading from (followed by "/" or the end) replaced by to;
// any other path unchanged. A rename of a folder moves only what lies below it.
QString replacePathPrefix(const QString &path, const QString &from, const QString &to);

// path is folder or lies below it (component-wise).
bool isPathWithin(const QString &path, const QString &folder);

// A typed destination made absolute and clean; a relative one is taken
// inside base (never the current folder). Empty when base is needed but
// empty, when a relative one after cleaning is not below base (".." leads
// out), or when the result would be the source itself or lie inside it.
QString resolveDestination(const QString &answer, const QString &base, const QString &source);
