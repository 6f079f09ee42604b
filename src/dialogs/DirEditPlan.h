#pragma once
// What the folder-name editor shows and asks for, as plain functions of its
// texts, so the rules are tested without the window.
#include <QString>
#include <QStringList>

namespace DirEditPlan {

// The components the tree shows for path: path relative to basePath when
// basePath names an existing file or folder, else path itself, split at "/"
// with empty parts kept.
QStringList shownComponents(const QString &path, const QString &basePath);

enum class Action {
    AddStart, // "└>": component + "_" + name
    Set,      // "↓": the component
    AddEnd,   // "<┘": name + "_" + component
    Apply     // the typed name
};

// The outcome of one action on the folder editPath.
struct Plan
{
    enum Kind {
        Rename,  // strNewPath is free now (uniqueName) and in the same parent
        Same,    // the new path is editPath itself: nothing to rename
        Refused  // the new name is no single path component
    };
    Kind kind = Same;
    QString strNewPath;
    QString strName; // the refused name
};

// The new path of editPath for the action; text is the chosen tree
// component for the one-click actions and the typed name for Apply, taken
// as it stands. The new path is the old one with its last component
// replaced, so a rename never leaves the folder's parent: a name that is
// empty after trimming, holds "/", or is "." or "..", is refused, and so is
// any rename of a path whose own last component is no such name (a path
// ending in "/").
Plan plan(const QString &editPath, Action action, const QString &text);

} // namespace DirEditPlan
