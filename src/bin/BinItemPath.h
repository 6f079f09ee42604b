#pragma once
// Where the file edits of the byte folder and group collections may reach.
// File names come from the items' lists (read from data files, zip entries)
// and from the user, so each is checked before it is joined to a folder.
#include <QString>

// The clean path of name inside folder, or an empty text when name is no
// relative path of plain components ("", absolute, "." or ".." parts, empty
// parts) or would not lie inside folder.
QString pathInsideItem(const QString &folder, const QString &name);
