#pragma once
// The push operations through which the result views make their undoable
// edits: each builds the command of the mode's family for its kind and
// pushes it (CmdMng runs its redo at once). The result is the first redo's:
// false when it failed (the command is then not recorded and the user is
// told) or when the mode has no command of that kind (nothing happens).
//
// view: the view making the edit; its commands then call back that view
// only. Null: the family's registered target.
#include <QString>
#include <QStringList>

class QFrame;

// File modes 1, 4, 13.
bool pushCmdNodeRename(int mode, QString oldPath, QString newPath, QFrame *view = nullptr);
bool pushCmdNodeDelete(int mode, QString path, QFrame *view = nullptr);
// Folder and group modes 2, 3, 5, 6, 14, 15, 17, 19.
bool pushCmdFileRename(int mode, QString itemPath, QString oldName, QString newName, QFrame *view = nullptr);
bool pushCmdFileListRename(int mode, QString itemPath, QStringList oldNames, QStringList newNames,
                           QFrame *view = nullptr);
bool pushCmdFileDelete(int mode, QString itemPath, QString name, QFrame *view = nullptr);
bool pushCmdFileMoveBetweenDir(int mode, QString fromPath, QString toPath, QStringList names,
                               QFrame *view = nullptr);
bool pushCmdDirRename(int mode, QString oldPath, QString newPath, QFrame *view = nullptr);
bool pushCmdDirDelete(int mode, QString path, QFrame *view = nullptr);
bool pushCmdDirSwap(int mode, QString pathA, QString pathB, QFrame *view = nullptr);
