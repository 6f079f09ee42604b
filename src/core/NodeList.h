#pragma once
// Node-list files (the page files of paged collections): qint32 count, then
// each item's record in list order; no magic, no class tag, so the reader is
// told the mode. An empty list is the 4 bytes of count 0.
#include "core/Node.h"

#include <QList>

// Writes a fresh file and replaces path only when all of it was written.
bool saveNodeList(QList<Node *> &items, const QString &path);
// Reads the file into items, which becomes exactly as long as the file says:
// existing objects are filled in place (they keep their identity and their
// bChanged), missing ones are made with createNode(mode), surplus ones are
// destroyed. A file that cannot be opened or read whole, or records of
// another class, give false and leave items untouched.
bool loadNodeList(QList<Node *> &items, const QString &path, int mode);
