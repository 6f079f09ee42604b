#pragma once
// The window's plain commands, one entry per QAction, keyed by the names the
// toolbar settings use ("FILE_SAVE", "EDIT_UNDO", ...; the other commands have
// names of the same form). The menus, the toolbars and the command handlers
// all find an action through this one table, so none is made or wired twice.
//
// Texts and tips are untranslated here (context "MWKivoBase"); the registry
// translates them when it makes the actions.

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QObject;

struct MenuCommand {
    enum Kind {
        Plain,     // triggered()
        Check,     // checkable, triggered(bool)
        CheckPlain, // checkable, but its slot takes no argument: triggered()
        Toggle,    // checkable, toggled(bool): also runs when the program sets the check
    };
    const char *name;
    const char *text;
    const char *tip;
    const char *slot; // the handler of MWKivoBase, by signature; null: none
    Kind kind = Plain;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    bool disabled = false; // made disabled (Undo, Redo)
};

// Every plain command of the window, menu order within each menu.
const QList<MenuCommand> &menuCommandTable();

// The actions of the table by name, children of the window.
class CommandRegistry
{
public:
    // Makes every action of the table. A handler slot is connected when the
    // window has a slot of that signature; the others wait for theirs.
    explicit CommandRegistry(QObject *window);

    // The action of a name; null for a name that is not in the table.
    QAction *action(const QString &name) const;
    // The handler signature of a name ("" when it has none).
    const char *slotOf(const QString &name) const;

    // Connects signal (a signature such as "triggered(QAction*)") of sender to
    // slot of the window when the window has that slot; false when not.
    static bool connectIfHandled(QObject *sender, const char *signal, QObject *window,
                                 const char *slot);

private:
    QHash<QString, QAction *> mActions;
    QHash<QString, const char *> mSlots;
};
