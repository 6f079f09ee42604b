#include "mainwindow/UndoKeys.h"

#include "commands/CmdMng.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

UndoKeys::UndoKeys(QAction *undo, QAction *redo, std::function<void()> busy, QObject *parent)
    : QObject(parent), pUndo(undo), pRedo(redo), fnBusy(std::move(busy))
{
}

void UndoKeys::attach(QWidget *window)
{
    if (!window || !pUndo || !pRedo)
        return;
    window->addAction(pUndo);
    window->addAction(pRedo);
    window->installEventFilter(this);
}

bool UndoKeys::eventFilter(QObject *watched, QEvent *event)
{
    // An enabled entry takes its key as a shortcut before any key press;
    // what arrives here is a key whose entry is grey.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QAction *entry = key->matches(QKeySequence::Undo) ? pUndo.data()
                     : key->matches(QKeySequence::Redo) ? pRedo.data()
                                                         : nullptr;
    if (!entry || entry->isEnabled() || !CmdMng::isStepping())
        return QObject::eventFilter(watched, event);
    fnBusy();
    return true;
}
