#pragma once
// The undo targets: per family, the view whose callbacks the family's
// commands run, and the two faces those callbacks come through.
//
// The callbacks get the command's fields by reference, in declaration order,
// and may write back what they really did (the path or name a free variant
// gave, where the dust move went); the command keeps it for the next step.
// A callback returns false and changes nothing (disk, collection, rows) when
// it cannot do the edit. The undo callbacks get the same fields in the same
// order and swap the roles themselves. A view answers only the kinds it
// offers; the others fail.
//
// A view registers itself as the last step of its constructor; the last view
// of a family wins. A command made by a given view calls back that view and
// no other, also when a later view of the family took the slot; a command
// whose view is gone fails. Slots follow their views (a destroyed view
// leaves its slot empty). GUI thread only.
#include <QString>
#include <QStringList>

#include "commands/CmdFamily.h"

class QFrame;

// The single-file families (BF, CF, OpenCVF).
class UndoNodeTarget
{
public:
    virtual ~UndoNodeTarget() = default;
    virtual bool redoNodeRename(QString &strPathOld, QString &strPathNew);
    virtual bool undoNodeRename(QString &strPathOld, QString &strPathNew);
    virtual bool redoNodeDelete(QString &strPathNode, QString &strPathDust);
    virtual bool undoNodeDelete(QString &strPathNode, QString &strPathDust);
};

// The folder and group families.
class UndoDirTarget
{
public:
    virtual ~UndoDirTarget() = default;
    virtual bool redoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew);
    virtual bool undoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew);
    virtual bool redoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew);
    virtual bool undoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew);
    virtual bool redoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust);
    virtual bool undoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust);
    virtual bool redoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                        QStringList &lNameMoved);
    virtual bool undoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                        QStringList &lNameMoved);
    virtual bool redoDirRename(QString &strPathOld, QString &strPathNew);
    virtual bool undoDirRename(QString &strPathOld, QString &strPathNew);
    virtual bool redoDirDelete(QString &strPathNode, QString &strPathDust);
    virtual bool undoDirDelete(QString &strPathNode, QString &strPathDust);
    virtual bool redoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA, QString &strPathNewB);
    virtual bool undoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA, QString &strPathNewB);
};

// Stores the view as its mode's target when it is of the family's view
// class; a view of another class empties the slot; an unknown mode changes
// nothing.
void setUndoTarget(int mode, QFrame *view);
// The view in the mode's slot, or null.
QFrame *undoTarget(int mode);
// Whether the view is of the mode's view class (by its unqualified class
// name, so that the check needs none of the view headers).
bool isUndoTargetClass(int mode, const QFrame *view);
// Empties every slot (BF, BDP, BDF, BG, CF, CDP, CDF, OpenCVF, OpenCVDP,
// OpenCVDF, OpenCVG) and destroys the undo manager.
void releaseUndoTargets();

#define KIVO_DECLARE_UNDO_TARGET(mode, code)  \
    void setUndoTarget##code(QFrame *view);   \
    void releaseUndoTarget##code();
KIVO_CMD_FAMILIES(KIVO_DECLARE_UNDO_TARGET)
#undef KIVO_DECLARE_UNDO_TARGET
