#pragma once
// The menu state that follows the settings and the current view: entry
// texts that show values, entries enabled by the current view's mode, the
// recent files, and the check marks the settings give. Only texts, tips,
// titles, checks, visibility and enabled states change here; no setting
// (but the stored replacements of 0 in the choice settings) and no view.

#include <QString>

class MainMenus;
class MainToolBars;

namespace MenuRefresh {

// Enables the entries the mode code can use ("Zip ...", the Sim Filter
// kinds, Sim Filter and the toolbar's "ViewSimType", Feature Type, the two
// similarity limits, FileView); a code outside the table changes nothing.
void enableByMode(MainMenus &menus, MainToolBars &bars, int code);

// The full refresh of the menus for the current view (code, title).
void refresh(MainMenus &menus, MainToolBars &bars, int code, const QString &title);

// The check marks of the choices and toggles, from the settings (run when
// the settings are applied; the refresh leaves them to the user's clicks).
void applyChecks(MainMenus &menus, MainToolBars &bars);

// Value texts: a similarity limit in the shortest form, at most six digits.
QString limitText(double value);

} // namespace MenuRefresh
