#pragma once
// The nine kinds of edit command. A kind holds its fields (in the order the
// callbacks take them) and knows its callbacks and its text pattern; the
// family (mode) only picks the view and the text prefix. Cmds.h makes the
// 62 named classes from these.
//
// The view: a command made with the view that pushed it calls back that view
// only (and fails once it is gone); one made without calls back the family's
// registered target at the time it runs. No retry and no check here: a step
// returns what the callback returned.
#include "commands/CmdBase.h"
#include "commands/UndoTargets.h"

#include <QPointer>
#include <QStringList>

#include <type_traits>

class QFrame;

class CmdFamilyBound : public CmdBase
{
protected:
    CmdFamilyBound(int mode, QFrame *view = nullptr);
    UndoNodeTarget *nodeTarget() const;
    UndoDirTarget *dirTarget() const;
    // tr(prefix + " " + pattern) in the context QObject.
    QString texted(const char *pattern) const;

    const int nMode;

private:
    QFrame *view() const;

    QPointer<QFrame> pView;
    bool bOwnView;
};

class CmdFileRenameKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    CmdFileRenameKind(int mode, QString pathNode, QString nameOld, QString nameNew, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathNode;
    QString strNameOld;
    QString strNameNew;
};

class CmdFileListRenameKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    CmdFileListRenameKind(int mode, QString pathNode, QStringList namesOld, QStringList namesNew,
                          QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathNode;
    QStringList lNameOld;
    QStringList lNameNew;
};

class CmdFileDeleteKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    CmdFileDeleteKind(int mode, QString pathNode, QString name, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathNode;
    QString strName;
    QString strPathDust;
};

class CmdFileMoveBetweenDirKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    CmdFileMoveBetweenDirKind(int mode, QString pathFrom, QString pathTo, QStringList names, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathFrom;
    QString strPathTo;
    QStringList lName;
    QStringList lNameMoved;
};

class CmdDirSwapKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    // The new paths: each item takes the other's name in its own parent. In
    // the group families an archive keeps its ".zip" when swapped with a
    // folder (tested once, here).
    CmdDirSwapKind(int mode, QString pathA, QString pathB, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathA;
    QString strPathB;
    QString strPathNewA;
    QString strPathNewB;
};

// The two-path kinds of an item: rename (old path, new path) and delete
// (path, dust path), of a single file (the node target: NodeRename,
// NodeDelete) or of a folder or group item (the dir target: DirRename,
// DirDelete). They differ only in the target's callbacks and the texts.
template <class Target>
struct ItemKindCalls;

template <>
struct ItemKindCalls<UndoNodeTarget>
{
    static constexpr bool bFile = true;
    static constexpr auto redoRename = &UndoNodeTarget::redoNodeRename;
    static constexpr auto undoRename = &UndoNodeTarget::undoNodeRename;
    static constexpr auto redoDelete = &UndoNodeTarget::redoNodeDelete;
    static constexpr auto undoDelete = &UndoNodeTarget::undoNodeDelete;
    static constexpr const char *renameText = "Node Rename to %1";
    static constexpr const char *deleteText = "Node Delete %1";
};

template <>
struct ItemKindCalls<UndoDirTarget>
{
    static constexpr bool bFile = false;
    static constexpr auto redoRename = &UndoDirTarget::redoDirRename;
    static constexpr auto undoRename = &UndoDirTarget::undoDirRename;
    static constexpr auto redoDelete = &UndoDirTarget::redoDirDelete;
    static constexpr auto undoDelete = &UndoDirTarget::undoDirDelete;
    static constexpr const char *renameText = "Dir Rename to %1";
    static constexpr const char *deleteText = "Dir Delete %1";
};

template <class Target>
class CmdItemKindBound : public CmdFamilyBound
{
protected:
    using Calls = ItemKindCalls<Target>;
    using CmdFamilyBound::CmdFamilyBound;
    Target *target() const
    {
        if constexpr (std::is_same_v<Target, UndoNodeTarget>)
            return nodeTarget();
        else
            return dirTarget();
    }
    bool call(bool (Target::*step)(QString &, QString &), QString &first, QString &second) const
    {
        Target *t = target();
        return t && (t->*step)(first, second);
    }

public:
    static constexpr bool bFileKind = Calls::bFile;
};

template <class Target>
class CmdRenameKind : public CmdItemKindBound<Target>
{
    using Base = CmdItemKindBound<Target>;

public:
    CmdRenameKind(int mode, QString pathOld, QString pathNew, QFrame *view = nullptr)
        : Base(mode, view), strPathOld(std::move(pathOld)), strPathNew(std::move(pathNew))
    {
    }
    bool redo() override { return this->call(Base::Calls::redoRename, strPathOld, strPathNew); }
    bool undo() override { return this->call(Base::Calls::undoRename, strPathOld, strPathNew); }
    QString text() const override { return this->texted(Base::Calls::renameText).arg(strPathNew); }

    QString strPathOld;
    QString strPathNew;
};

template <class Target>
class CmdDeleteKind : public CmdItemKindBound<Target>
{
    using Base = CmdItemKindBound<Target>;

public:
    CmdDeleteKind(int mode, QString pathNode, QFrame *view = nullptr)
        : Base(mode, view), strPathNode(std::move(pathNode))
    {
    }
    bool redo() override { return this->call(Base::Calls::redoDelete, strPathNode, strPathDust); }
    bool undo() override { return this->call(Base::Calls::undoDelete, strPathNode, strPathDust); }
    QString text() const override { return this->texted(Base::Calls::deleteText).arg(strPathNode); }

    QString strPathNode;
    QString strPathDust;
};

using CmdNodeRenameKind = CmdRenameKind<UndoNodeTarget>;
using CmdNodeDeleteKind = CmdDeleteKind<UndoNodeTarget>;
using CmdDirRenameKind = CmdRenameKind<UndoDirTarget>;
using CmdDirDeleteKind = CmdDeleteKind<UndoDirTarget>;
