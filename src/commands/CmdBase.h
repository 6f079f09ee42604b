#pragma once
// One undoable file edit. A command holds only paths and names (never items
// or pairs, which are retired and freed); its redo and undo hand them to the
// view that carries the edit out, which may write back what it really did
// (the free name it chose, where the dust move went).
#include <QString>

class CmdBase
{
public:
    virtual ~CmdBase() = default;
    // True when the edit was done; false leaves disk, collection and rows
    // as they were.
    virtual bool redo() { return false; }
    virtual bool undo() { return false; }
    // One line naming the edit, translated.
    virtual QString text() const { return QString(); }
};
