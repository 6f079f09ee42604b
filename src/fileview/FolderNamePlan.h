#pragma once
// The new paths that the folder buttons of the file views ask for. Each side
// is a folder or a zip archive; names taken from the fields are one path
// component or the edit is refused, so no button can move an item out of its
// parent folder (only the two move buttons change the parent).
#include <QString>

// One side as the buttons see it.
struct FolderSide
{
    QString strPath;       // the item's full path, "/" separators
    QString strOwnName;    // last component of strPath
    QString strParentName; // the component before it ("" when none)
    QString strParentPath; // strPath without its last component
    bool bArchive = false; // a zip archive (the fill decided)

    static FolderSide of(const QString &path, bool archive);
};

// The outcome of one button: a path to request, nothing to do, or a refusal
// with the text the user is shown.
struct FolderPlan
{
    enum Kind { Request, Nothing, Refused };
    Kind kind = Nothing;
    QString strNewPath;
    QString strReason;

    static FolderPlan request(const QString &path) { return {Request, path, QString()}; }
    static FolderPlan nothing() { return {}; }
    static FolderPlan refused(const QString &reason) { return {Refused, QString(), reason}; }
};

// Empty when name can be the last component of a path (one component, no
// backslash, at most 255 bytes); else the text telling the user why not.
QString nameRefusal(const QString &name);

// A typed name: the raw name when the field still shows it, else the
// field's text trimmed. (A field shows the raw name whole, blanks included.)
QString typedName(const QString &fieldText, const QString &rawName);

// The name given to the other side's buttons: an archive's name loses its
// last suffix (an existing folder keeps dots).
QString nameForOtherSide(const FolderSide &side, const QString &name);

// path made free: a folder by uniqueName, an archive by uniqueFileNameInDir,
// anything else as it is.
QString freePathFor(const FolderSide &side, const QString &path);

// "└>": parentName + "_" + own name.
FolderPlan planParentAtStart(const FolderSide &side);
// "↓": the parent's name.
FolderPlan planSetParentName(const FolderSide &side);
// "<┘": own name (before an archive's suffix) + "_" + parentName.
FolderPlan planParentAtEnd(const FolderSide &side);
// rn buttons: the other side's name before or after the own name.
FolderPlan planOtherNameAtStart(const FolderSide &side, const QString &otherName);
FolderPlan planOtherNameAtEnd(const FolderSide &side, const QString &otherName);
// "Apply": the typed name in the same parent; an archive keeps its suffix
// when the typed name has none. The typed name unchanged gives Nothing.
FolderPlan planApply(const FolderSide &side, const QString &typed);
// ">>" / "<<": side next to other under its own name; Nothing when both
// have the same parent.
FolderPlan planMoveNextTo(const FolderSide &side, const FolderSide &other);
// "<->": each side takes the other's name in its own parent (no free-name
// step; the view carries out the exchange).
bool planSwap(const FolderSide &a, const FolderSide &b, QString *newA, QString *newB,
              QString *reason);
