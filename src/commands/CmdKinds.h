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

#include <QPointer>
#include <QStringList>

class QFrame;
class UndoDirTarget;
class UndoNodeTarget;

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

class CmdNodeRenameKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = true;
    CmdNodeRenameKind(int mode, QString pathOld, QString pathNew, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathOld;
    QString strPathNew;
};

class CmdNodeDeleteKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = true;
    CmdNodeDeleteKind(int mode, QString pathNode, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathNode;
    QString strPathDust;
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

class CmdDirRenameKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    CmdDirRenameKind(int mode, QString pathOld, QString pathNew, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathOld;
    QString strPathNew;
};

class CmdDirDeleteKind : public CmdFamilyBound
{
public:
    static constexpr bool bFileKind = false;
    CmdDirDeleteKind(int mode, QString pathNode, QFrame *view = nullptr);
    bool redo() override;
    bool undo() override;
    QString text() const override;

    QString strPathNode;
    QString strPathDust;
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
