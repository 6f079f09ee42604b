/*
 * Carries out edit commands by handing their stored paths and names to a result view. Each redo or
 * undo looks the view up afresh, casts it to the target interface and returns the callback's
 * answer, or false when there is no such target. Both directions pass the same fields, so whatever
 * a callback writes into them is there for the next step. The swap command works out its new paths
 * once, when it is made.
 */
#include "commands/CmdKinds.h"

#include "app/AuxPath.h"
#include "commands/CmdFamily.h"
#include "commands/UndoTargets.h"

#include <QFrame>
#include <QObject>

CmdFamilyBound::CmdFamilyBound(int mode, QFrame *view)
    : nMode(mode), pView(view), bOwnView(view != nullptr)
{
}

QFrame *CmdFamilyBound::view() const
{
    // pView turns null when its frame is destroyed, while bOwnView still remembers that one was
    // given. That keeps a command whose view is gone from falling through to the registered
    // target.
    if (bOwnView)
        return isUndoTargetClass(nMode, pView) ? pView.data() : nullptr;
    return undoTarget(nMode);
}

// A cross cast from the frame to the interface: a null view, or one that does not implement the
// interface, gives null, and the command's step then returns false.
UndoNodeTarget *CmdFamilyBound::nodeTarget() const { return dynamic_cast<UndoNodeTarget *>(view()); }

UndoDirTarget *CmdFamilyBound::dirTarget() const { return dynamic_cast<UndoDirTarget *>(view()); }

QString CmdFamilyBound::texted(const char *pattern) const
{
    const CmdFamily *f = cmdFamily(nMode);
    // Prefix and pattern are translated as one string, so a translation must be keyed on the
    // whole: mode 13 with "File Delete %1" looks up "CF File Delete %1". The placeholders are
    // filled in by the caller afterwards.
    const QByteArray source = QByteArray(f ? f->textPrefix : "") + ' ' + pattern;
    return QObject::tr(source.constData());
}

// ---- files inside folder and group items ----

CmdFileRenameKind::CmdFileRenameKind(int mode, QString pathNode, QString nameOld, QString nameNew, QFrame *view)
    : CmdFamilyBound(mode, view), strPathNode(std::move(pathNode)), strNameOld(std::move(nameOld)),
      strNameNew(std::move(nameNew))
{
}

bool CmdFileRenameKind::redo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->redoFileRename(strPathNode, strNameOld, strNameNew);
}

bool CmdFileRenameKind::undo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->undoFileRename(strPathNode, strNameOld, strNameNew);
}

QString CmdFileRenameKind::text() const
{
    return texted("File Rename from %1 to %2").arg(strNameOld).arg(strNameNew);
}

CmdFileListRenameKind::CmdFileListRenameKind(int mode, QString pathNode, QStringList namesOld,
                                             QStringList namesNew, QFrame *view)
    : CmdFamilyBound(mode, view), strPathNode(std::move(pathNode)), lNameOld(std::move(namesOld)),
      lNameNew(std::move(namesNew))
{
}

bool CmdFileListRenameKind::redo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->redoFileListRename(strPathNode, lNameOld, lNameNew);
}

bool CmdFileListRenameKind::undo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->undoFileListRename(strPathNode, lNameOld, lNameNew);
}

QString CmdFileListRenameKind::text() const
{
    return texted("FileList Rename from %1 to %2").arg(lNameOld.join(",")).arg(lNameNew.join(","));
}

CmdFileDeleteKind::CmdFileDeleteKind(int mode, QString pathNode, QString name, QFrame *view)
    : CmdFamilyBound(mode, view), strPathNode(std::move(pathNode)), strName(std::move(name))
{
}

bool CmdFileDeleteKind::redo()
{
    UndoDirTarget *t = dirTarget();
    // strPathDust is empty before the first redo; undo passes the same field, so a dust path
    // written back here reaches it.
    return t && t->redoFileDelete(strPathNode, strName, strPathDust);
}

bool CmdFileDeleteKind::undo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->undoFileDelete(strPathNode, strName, strPathDust);
}

QString CmdFileDeleteKind::text() const { return texted("File Delete %1").arg(strName); }

// lNameMoved starts out equal to lName. It copies the member because the parameter has already
// been moved from, so lName must stay declared before it.
CmdFileMoveBetweenDirKind::CmdFileMoveBetweenDirKind(int mode, QString pathFrom, QString pathTo,
                                                     QStringList names, QFrame *view)
    : CmdFamilyBound(mode, view), strPathFrom(std::move(pathFrom)), strPathTo(std::move(pathTo)),
      lName(std::move(names)), lNameMoved(lName)
{
}

bool CmdFileMoveBetweenDirKind::redo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->redoFileMoveBetweenDir(strPathFrom, strPathTo, lName, lNameMoved);
}

bool CmdFileMoveBetweenDirKind::undo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->undoFileMoveBetweenDir(strPathFrom, strPathTo, lName, lNameMoved);
}

QString CmdFileMoveBetweenDirKind::text() const { return texted("File Move %1").arg(lName.join(",")); }

// ---- folder and group items (rename and delete: CmdKinds.h) ----

namespace {

bool isZipFile(const QString &path) { return isFile(path) && hasSuffix(path, "zip"); }

// Parent and name at the last "/", empty parts kept.
void splitLast(const QString &path, QString *parent, QString *name)
{
    // "/a/b" splits into "", "a" and "b", giving the name "b" and the parent "/a". The split
    // yields at least one part, so takeLast has something to take.
    QStringList parts = path.split('/');
    *name = parts.takeLast();
    *parent = parts.join('/');
}

} // namespace

CmdDirSwapKind::CmdDirSwapKind(int mode, QString pathA, QString pathB, QFrame *view)
    : CmdFamilyBound(mode, view), strPathA(std::move(pathA)), strPathB(std::move(pathB))
{
    QString parentA, nameA, parentB, nameB;
    splitLast(strPathA, &parentA, &nameA);
    splitLast(strPathB, &parentB, &nameB);
    const CmdFamily *f = cmdFamily(nMode);
    // Only a mixed pair is adjusted; two archives or two folders swap their full names. For the
    // archive /p/a.zip and the folder /q/b, nameA becomes "a" and nameB "b.zip", so the new paths
    // are /p/b.zip and /q/a.
    if (f && f->bZipRule) {
        const bool zipA = isZipFile(strPathA);
        const bool zipB = isZipFile(strPathB);
        if (zipA && !zipB) {
            nameA = pathCompleteBaseName(strPathA);
            nameB += ".zip";
        } else if (zipB && !zipA) {
            nameA += ".zip";
            nameB = pathCompleteBaseName(strPathB);
        }
    }
    strPathNewA = parentA + "/" + nameB;
    strPathNewB = parentB + "/" + nameA;
}

bool CmdDirSwapKind::redo()
{
    UndoDirTarget *t = dirTarget();
    return t && t->redoDirSwap(strPathA, strPathB, strPathNewA, strPathNewB);
}

bool CmdDirSwapKind::undo()
{
    // The four paths go in the same order as in redo; the callback itself has to reverse the swap.
    UndoDirTarget *t = dirTarget();
    return t && t->undoDirSwap(strPathA, strPathB, strPathNewA, strPathNewB);
}

QString CmdDirSwapKind::text() const { return texted("Dir Swap %1 and %2").arg(strPathA).arg(strPathB); }
