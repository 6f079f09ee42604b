// Switching the current view, and the settings applied to the window and
// its current view.
#include "mainwindow/MWKivoBase.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"
#include "core/Data.h"
#include "core/DataLoadChoice.h"
#include "dialogs/DlgQuery.h"
#include "mainwindow/DataFileView.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/MenuRefresh.h"
#include "mainwindow/ModeListEntry.h"
#include "views/Frm.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace {

// The mode with this code goes its own way in slotSearchMode: its storage is not converted and no
// per-view settings are copied for it. logMode gives it a fixed name instead of asking modeName.
constexpr int kCategoriserCode = 16;

} // namespace

void MWKivoBase::slotMatchModeGroup(QAction *qAction)
{
    slotSearchMode(qAction);
}

// Takes the old view out of the window, puts the chosen one in the centre, then brings the stored
// settings and the menus in line with it. Choosing the current mode again is allowed, even while a
// view works: nothing is detached then, but the remaining steps run once more. slotOptDefault
// relies on this after it has rebuilt the views.
void MWKivoBase::slotSearchMode(QAction *qAction)
{
    // The position in lModeAction is the mode index, and lFrm, lModeId and the per-view lists are
    // read with the same index. An action that is not in the list gives -1 and changes nothing.
    const int next = lModeAction.indexOf(qAction);
    if (next < 0)
        return;
    if (next != iMode && isAnyViewWorking()) {
        // A view that works keeps its place; the entry chosen goes back.
        if (QAction *current = lModeAction.value(iMode, nullptr))
            current->setChecked(true);
        slotStatusMessage(tr("A search or another data work is running.\nStop it first."), 10000);
        return;
    }
    const int old = iMode;
    iMode = next;
    Frm *view = lFrm.at(next);
    if (next != old) {
        if (Frm *previous = lFrm.value(old, nullptr)) {
            previous->hideSubWindow();
            previous->saveTableState();
            // Out of the centre without being deleted with it.
            if (centralWidget() == previous)
                takeCentralWidget();
            // lFrm still holds the view, so it lives on without a parent until its mode is chosen
            // again and setCentralWidget() gives it one.
            previous->setParent(nullptr);
        }
    }
    view->applyViewSetting();
    view->updateAlwaysDataInfo();
    if (centralWidget() != view)
        setCentralWidget(view);
    view->showSubWindow();
    if (pToolBars->menuMatchMode && next < lModeTitle.size())
        pToolBars->menuMatchMode->setTitle(lModeTitle.at(next));
    // The index is stored, not the mode code; applySetting reads it back and checks it against the
    // number of modes.
    IniMng::instance()->setInt(I_MODE, next);
    const int code = lModeId.at(next);
    if (code != kCategoriserCode)
        bringStorageInLine(view);
    keepSimTypeInRange(code);
    if (code != kCategoriserCode)
        copyPerViewSettings(next);
    // The refresh comes after the similarity type and the per-view values are stored, so that it
    // works from the settings of the new mode.
    updateMenu();
    logMode("ChangeMode ", next);
}

// Converts the view's collection when its storage differs from B_CACHE_MEM. With the setting on
// and a collection held in memory, true and false differ and setPagedMode(true) is called.
// slotOptCacheMemory leaves this work to the mode switch, so a view that is not shown keeps its
// old storage until it is chosen.
void MWKivoBase::bringStorageInLine(Frm *view)
{
    Data *data = view->getData();
    const bool paged = IniMng::getBool(B_CACHE_MEM);
    if (!data || data->isPagedMode() == paged)
        return;
    if (data->setPagedMode(paged))
        return;
    QMessageBox::critical(this, tr("Failed"),
                          paged ? tr("Failed Cahce Memory from on-memory.\nRemoved data, failed to convert")
                                : tr("Failed On Memory from cache data.\nRemoved data, failed to convert"),
                          QMessageBox::Ok);
}

// Resets a similarity type that the new mode does not accept to 0. Code 1 keeps 6 and 7, codes 2,
// 3 and 17 keep 1 to 5, and other codes leave the type alone. Type 6 becomes 0 on a switch from
// code 1 to code 2, and stays 0 on the way back, since the former type is not remembered.
void MWKivoBase::keepSimTypeInRange(int code)
{
    const int type = IniMng::getInt(VIEW_SIM_TYPE);
    int kept = type;
    if (code == 1)
        kept = (type == 6 || type == 7) ? type : 0;
    else if (code == 2 || code == 3 || code == 17)
        kept = (type >= 1 && type <= 5) ? type : 0;
    IniMng::instance()->setInt(VIEW_SIM_TYPE, kept);
}

// Makes the entries stored for this mode the global settings. It is the reverse of storeSimLimit
// and slotViewGrpSimType, which write both places. The index is the position of the mode, not its
// code.
void MWKivoBase::copyPerViewSettings(int index)
{
    // The lists are kept as long as the mode list; an index past a damaged
    // list leaves the setting as it is.
    IniMng *ini = IniMng::instance();
    const QList<int> grp = IniMng::getIntList(GRP_SIM_TYPE_LIST);
    if (index < grp.size())
        ini->setInt(GRP_SIM_TYPE, grp.at(index));
    const struct {
        int list;
        int key;
    } doubles[] = {{VIEW_SIM_VAL_VALID_LIST, VIEW_SIM_VAL_VALID},
                   {VIEW_SIM_VAL_LIMIT_VIEW_LIST, VIEW_SIM_VAL_LIMIT_VIEW},
                   {VIEW_SIM_VAL_LIMIT_EDGE_LIST, VIEW_SIM_VAL_LIMIT_EDGE}};
    for (const auto &d : doubles) {
        const QList<double> values = IniMng::getDoubleList(d.list);
        if (index < values.size())
            ini->setDouble(d.key, values.at(index));
    }
}

// Writes a line such as "ChangeMode imode=2 / mode=" followed by the mode's name. Nothing is
// written with B_LOG off or for an index outside the mode list.
void MWKivoBase::logMode(const char *prefix, int index)
{
    if (!IniMng::getBool(B_LOG) || index < 0 || index >= lModeAction.size())
        return;
    const int code = lModeId.value(index, 0);
    const QString name = QLatin1String(code == kCategoriserCode ? "RE_DIR" : modeName(code));
    QString line = QStringLiteral("%1imode=%2 / mode=%3").arg(QLatin1String(prefix)).arg(index).arg(name);
    if (isLocalFeatureMode(code))
        line += QStringLiteral(", %1").arg(lModeAction.at(index)->text());
    LogMng::info(line);
}

// By the suffix and, where views share it, by the mode the file's magic
// names: otherwise the first of them would get every such file and refuse
// the others' as "ERR UnSupport Format".
void MWKivoBase::changeModeBySuffix(const QString &path)
{
    const int index = viewForDataFile(lastPathComponent(path), dataFileMode(path), lModeId, lDataSuffix, iMode);
    if (index < 0 || index == iMode || index >= lModeAction.size())
        return;
    // setChecked() does not emit triggered(), so the switch is called directly. If it is refused
    // because a view works, slotSearchMode puts the check mark back on the current mode.
    lModeAction.at(index)->setChecked(true);
    slotSearchMode(lModeAction.at(index));
}

void MWKivoBase::loadFirstRecentFile()
{
    QStringList recent = IniMng::getStringList(RECENT_FILE_LIST);
    if (recent.isEmpty())
        return;
    const QString path = recent.first();
    // Only the first entry is tried: when its file is gone the list is updated and nothing is
    // loaded, even if later entries still exist.
    if (!QFile::exists(path)) {
        putFirstInRecentFiles(path, false);
        return;
    }
    loadAsRecentFile(path, false);
}

// Brings the window to the stored settings, with the views and mode entries already made.
// slotOptDefault calls it again after replacing them.
void MWKivoBase::applySetting()
{
    restoreWindowGeometry();
    strLastDir.clear();
    lLastTarget.clear();
    IniMng *ini = IniMng::instance();
    iMode = IniMng::getInt(I_MODE);
    // The index is checked before anything else uses it. With five modes a stored 7 becomes 0, and
    // the correction is saved.
    if (iMode < 0 || iMode >= lModeAction.size()) {
        iMode = 0;
        ini->setInt(I_MODE, 0);
    }
    logMode("", iMode);
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QStringLiteral("APP-MEM-LIMIT[MB]=%1").arg(IniMng::getUInt64(APP_MAX_SIZE) / 1048576));
        if (IniMng::getBool(ZUD))
            LogMng::info(QStringLiteral("N-Thread=%1").arg(IniMng::getInt(N_THREAD)));
        LogMng::info(QStringLiteral("NE-MAX=%1").arg(IniMng::getInt(NE_MAX)));
        if (IniMng::getBool(B_CACHE_MEM)) {
            LogMng::info(QStringLiteral("CACHE-MEMORY"));
            LogMng::info(QStringLiteral("CACHE-MEM-LIMIT[MB]=%1").arg(IniMng::getUInt64(CACHE_APP_MAX_SIZE) / 1048576));
        } else {
            LogMng::info(QStringLiteral("ON-MEMORY"));
        }
    }
    if (QAction *action = lModeAction.value(iMode, nullptr))
        action->setChecked(true);
    // Targets count from 1, as slotSearchTarget stores them: 2 selects lTarget at position 1. A
    // stored 0 is raised to 1, and a number past the list checks no entry.
    if (IniMng::getInt(COMP_TYPE) == 0)
        ini->setInt(COMP_TYPE, 1);
    if (QAction *target = pMenus->lTarget.value(IniMng::getInt(COMP_TYPE) - 1, nullptr))
        target->setChecked(true);
    // Made here for the window's life; shown for any target but Self.
    if (IniMng::getInt(COMP_TYPE) == 1)
        DlgQuery::instance()->hide();
    else
        showQuery();
    MenuRefresh::applyChecks(*pMenus, *pToolBars);
    MenuRefresh::enableByMode(*pMenus, *pToolBars, lModeId.value(iMode, 0));
    // Runs after enableByMode, so the cache setting has the last word on the commands
    // enableByCache handles.
    applyEnabling();
    if (Frm *view = currentFrm()) {
        view->applyViewSetting();
        setCentralWidget(view);
    }
    applyFont();
    if (QAction *action = lModeAction.value(iMode, nullptr))
        statusBar()->showMessage(action->text(), 10000);
    bMenuLock = false;
    bSettingApplied = true;
}

// With the cache on, a current collection whose cache key is empty has its cache cleared before
// the commands are set. Other views are not looked at.
void MWKivoBase::applyEnabling()
{
    const bool cache = IniMng::getBool(B_CACHE_MEM);
    if (cache) {
        Frm *view = currentFrm();
        Data *data = view ? view->getData() : nullptr;
        if (data && data->isCacheKeyEmpty())
            data->clearCache();
    }
    enableByCache();
}

// The two groups are opposites: commands for cached data are on exactly when those for data in
// memory are off.
void MWKivoBase::enableByCache()
{
    const bool cache = IniMng::getBool(B_CACHE_MEM);
    for (const char *name : {"FILE_SAVE_AS_COMP", "FILE_SAVE_AS_USE_CACHE", "FILE_CLEAR_CACHE", "FILE_CLEAR_CACHE_ALL"})
        pMenus->command(name)->setEnabled(cache);
    for (const char *name : {"FILE_CLEAR", "FILE_CLEAR_ALL", "OPT_CACHE_BLOCK_NUM"})
        pMenus->command(name)->setEnabled(!cache);
}

void MWKivoBase::applyFont()
{
    const int points = IniMng::getInt(OPT_FONT_POINTSIZE);
    // A size of 0 or less is passed as -1, which makes QFont use its default size. slotOptFont can
    // store -1 itself, because pointSize() returns it for a font sized in pixels.
    QFont font(IniMng::getString(OPT_FONT_FAMILY), points > 0 ? points : -1);
    // Stored weights keep the 0..99 scale of the older settings files.
    font.setLegacyWeight(IniMng::getInt(OPT_FONT_WEIGHT));
    font.setItalic(IniMng::getBool(OPT_FONT_ITALIC));
    QApplication::setFont(font);
}
