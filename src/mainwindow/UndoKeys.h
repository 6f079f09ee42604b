#pragma once
// The window's Undo and Redo keys wherever the user edits: the main window
// and the file views of its result views (separate windows, whose own keys
// would not reach the window's entries). Each window gets the two entries
// themselves, so the keys, the enabled state and the command stay one.
//
// While the entries are grey because a step of the history runs (a delete
// still moving its files), a press of their keys is answered by busy()
// instead of going nowhere.
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;

class UndoKeys : public QObject
{
    Q_OBJECT

public:
    UndoKeys(QAction *undo, QAction *redo, std::function<void()> busy, QObject *parent);

    // window takes the keys (and answers them while they are grey).
    void attach(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAction> pUndo;
    QPointer<QAction> pRedo;
    std::function<void()> fnBusy;
};
