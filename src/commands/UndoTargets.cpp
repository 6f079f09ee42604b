/*
 * Maps each mode to the view that answers its undo and redo callbacks, and supplies callbacks that
 * fail for every edit a view does not override. A view enters through setUndoTarget, which checks
 * its class against the family table first; undoTarget reads the slot back. The per-family
 * functions are generated from the family list, so that list, the slots and the final release stay
 * in step.
 */
#include "commands/UndoTargets.h"

#include "commands/CmdFamily.h"
#include "commands/CmdMng.h"

#include <QFrame>
#include <QHash>
#include <QPointer>

namespace {

// The table is built at the first call, so no other static object can reach it too early. Its
// QPointers turn null when their view is destroyed.
QHash<int, QPointer<QFrame>> &targetSlots()
{
    static QHash<int, QPointer<QFrame>> table;
    return table;
}

} // namespace

bool UndoNodeTarget::redoNodeRename(QString &, QString &) { return false; }
bool UndoNodeTarget::undoNodeRename(QString &, QString &) { return false; }
bool UndoNodeTarget::redoNodeDelete(QString &, QString &) { return false; }
bool UndoNodeTarget::undoNodeDelete(QString &, QString &) { return false; }

bool UndoDirTarget::redoFileRename(QString &, QString &, QString &) { return false; }
bool UndoDirTarget::undoFileRename(QString &, QString &, QString &) { return false; }
bool UndoDirTarget::redoFileListRename(QString &, QStringList &, QStringList &) { return false; }
bool UndoDirTarget::undoFileListRename(QString &, QStringList &, QStringList &) { return false; }
bool UndoDirTarget::redoFileDelete(QString &, QString &, QString &) { return false; }
bool UndoDirTarget::undoFileDelete(QString &, QString &, QString &) { return false; }
bool UndoDirTarget::redoFileMoveBetweenDir(QString &, QString &, QStringList &, QStringList &) { return false; }
bool UndoDirTarget::undoFileMoveBetweenDir(QString &, QString &, QStringList &, QStringList &) { return false; }
bool UndoDirTarget::redoDirRename(QString &, QString &) { return false; }
bool UndoDirTarget::undoDirRename(QString &, QString &) { return false; }
bool UndoDirTarget::redoDirDelete(QString &, QString &) { return false; }
bool UndoDirTarget::undoDirDelete(QString &, QString &) { return false; }
bool UndoDirTarget::redoDirSwap(QString &, QString &, QString &, QString &) { return false; }
bool UndoDirTarget::undoDirSwap(QString &, QString &, QString &, QString &) { return false; }

// metaObject() is virtual and, during construction, reports only the class whose constructor is
// running. A view that registers from a base class constructor would therefore not be recognised.
// A subclass of the view class passes, as the loop climbs the superclasses.
bool isUndoTargetClass(int mode, const QFrame *view)
{
    const CmdFamily *f = cmdFamily(mode);
    if (!f || !view)
        return false;
    // By the class's own name, whatever namespace holds it: the view classes
    // live above this library.
    for (const QMetaObject *mo = view->metaObject(); mo; mo = mo->superClass()) {
        const QByteArray name(mo->className());
        // For "ui::SomeView" the cut is 2 and mid(4) leaves "SomeView"; without "::" the cut is -1
        // and the whole name is compared.
        const int cut = name.lastIndexOf("::");
        if (name.mid(cut < 0 ? 0 : cut + 2) == f->viewClass)
            return true;
    }
    return false;
}

void setUndoTarget(int mode, QFrame *view)
{
    if (!cmdFamily(mode))
        return;
    // A null view fails the class check too, so passing null empties the slot.
    targetSlots()[mode] = isUndoTargetClass(mode, view) ? view : nullptr;
}

// value() does not insert: an unknown mode gives a null QPointer, hence null.
QFrame *undoTarget(int mode) { return targetSlots().value(mode); }

#define KIVO_DEFINE_UNDO_TARGET(mode, code)                           \
    void setUndoTarget##code(QFrame *view) { setUndoTarget(mode, view); } \
    void releaseUndoTarget##code() { targetSlots().remove(mode); }
KIVO_CMD_FAMILIES(KIVO_DEFINE_UNDO_TARGET)
#undef KIVO_DEFINE_UNDO_TARGET

void releaseUndoTargets()
{
#define KIVO_RELEASE_UNDO_TARGET(mode, code) releaseUndoTarget##code();
    KIVO_CMD_FAMILIES(KIVO_RELEASE_UNDO_TARGET)
#undef KIVO_RELEASE_UNDO_TARGET
    CmdMng::destroy();
}
