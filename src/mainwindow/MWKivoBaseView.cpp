// The View commands: each stores a view setting (global, and for the
// similarity limits and the feature type also the current view's entry of
// the per-view list) and then asks the current view to apply it.
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "app/ThumbnailSize.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/StatusProgress.h"
#include "views/Frm.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>

#include <climits>

namespace {

// The value a radio entry stores: its position in the group plus offset;
// -1 for an action not in the group.
int entryValue(const QList<QAction *> &entries, QAction *action, int offset)
{
    // The -1 of indexOf() has to be caught before the offset is added: with offset 1 it would
    // become 0 and pass the callers' test for a negative value. The third entry gives 2 with
    // offset 0 and 3 with offset 1.
    const int at = entries.indexOf(action);
    return at < 0 ? -1 : at + offset;
}

// Asks for a limit in whole percent; the answer as a fraction, or -1 when
// the dialog was cancelled.
double askPercent(QWidget *parent, const QString &title, const QString &label, double value)
{
    bool ok = false;
    // The dialog shows whole percents: a stored 0.804 appears as 80, and confirming it unchanged
    // returns 0.8. The value is bounded first, so a setting outside 0 to 1 still opens within the
    // dialog's range.
    const double answer = QInputDialog::getDouble(parent, title, label, qBound(0.0, value * 100, 100.0), 0, 100, 0, &ok);
    // 0 is a valid limit, so cancelling needs a negative result to be told apart from it.
    return ok ? answer / 100 : -1;
}

} // namespace

// Writes the answer only when the dialog is confirmed. Callers may therefore preset it with a
// fallback and ignore the result, as slotViewEdgeLimit and slotViewThumbSize do. The starting
// value is pulled into min to max.
bool MWKivoBase::askInt(const QString &title, const QString &label, int value, int min, int max, int *answer)
{
    bool ok = false;
    const int v = QInputDialog::getInt(this, title, label, qBound(min, value, max), min, max, 1, &ok);
    if (ok)
        *answer = v;
    return ok;
}

void MWKivoBase::slotViewSimType(QAction *qAction)
{
    const int value = entryValue(pMenus->lSimType, qAction, 0);
    if (value < 0)
        return;
    // The position is stored from 0 here, unlike the other radio groups, which start at 1.
    // keepSimTypeInRange may reset it at the next mode switch.
    IniMng::instance()->setInt(VIEW_SIM_TYPE, value);
    if (QMenu *menu = pToolBars->menuViewSimType)
        menu->setTitle(qAction->text());
    slotEditReView();
}

// The value goes to the global setting and to the current mode's list entry. With the global one
// alone, copyPerViewSettings would overwrite the choice when the mode is next entered. The view is
// not asked to redraw.
void MWKivoBase::slotViewGrpSimType(QAction *qAction)
{
    const int value = entryValue(pMenus->lFeatureType, qAction, 1);
    if (value < 0)
        return;
    IniMng *ini = IniMng::instance();
    ini->setInt(GRP_SIM_TYPE, value);
    QList<int> list = IniMng::getIntList(GRP_SIM_TYPE_LIST);
    if (iMode >= 0 && iMode < list.size()) {
        list[iMode] = value;
        ini->setIntList(GRP_SIM_TYPE_LIST, list);
    }
}

// Stores a limit globally and for the current mode. The two keys must be a pair from the table in
// copyPerViewSettings, which copies the list entry back on a mode switch. When iMode lies outside
// the list, only the global value changes.
void MWKivoBase::storeSimLimit(int key, int listKey, double v)
{
    IniMng *ini = IniMng::instance();
    ini->setDouble(key, v);
    QList<double> list = IniMng::getDoubleList(listKey);
    if (iMode >= 0 && iMode < list.size()) {
        list[iMode] = v;
        ini->setDoubleList(listKey, list);
    }
}

// Keeps the edge limit at or below the view limit. With view 0.9 and edge 0.8, an answer of 70
// sets both to 0.7, while 85 changes the view limit alone.
void MWKivoBase::slotViewSimValLimitView()
{
    const double view = IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW);
    const double edge = IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE);
    const double v = askPercent(this, tr("Sim value limit view"), tr("val[%]="), view);
    if (v < 0)
        return;
    storeSimLimit(VIEW_SIM_VAL_LIMIT_VIEW, VIEW_SIM_VAL_LIMIT_VIEW_LIST, v);
    const bool lowered = v < edge;
    if (lowered)
        storeSimLimit(VIEW_SIM_VAL_LIMIT_EDGE, VIEW_SIM_VAL_LIMIT_EDGE_LIST, v);
    updateMenu();
    // The edges are redone only if their own limit moved; otherwise refreshing the view is enough.
    if (lowered)
        slotEditReEdge();
    else
        slotEditReView();
}

// The counterpart of slotViewSimValLimitView: an edge limit above the view limit pulls that one
// up. With view 0.8 and edge 0.6, an answer of 90 sets both to 0.9. The edge limit is stored anew
// in either case, so the edges are always redone.
void MWKivoBase::slotViewSimValLimitEdge()
{
    const double view = IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW);
    const double edge = IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE);
    const double v = askPercent(this, tr("Sim value limit edge"), tr("val="), edge);
    if (v < 0)
        return;
    storeSimLimit(VIEW_SIM_VAL_LIMIT_EDGE, VIEW_SIM_VAL_LIMIT_EDGE_LIST, v);
    if (v > view)
        storeSimLimit(VIEW_SIM_VAL_LIMIT_VIEW, VIEW_SIM_VAL_LIMIT_VIEW_LIST, v);
    updateMenu();
    slotEditReEdge();
}

void MWKivoBase::slotViewEdgeLevelFilter(QAction *qAction)
{
    const int value = entryValue(pMenus->lEdgeFilter, qAction, 1);
    if (value < 0)
        return;
    IniMng::instance()->setInt(VIEW_EDGE_FILTER_LEVEL_ENUM, value);
    slotEditReView();
}

void MWKivoBase::slotViewNodeLevelFilter(QAction *qAction)
{
    const int value = entryValue(pMenus->lNodeFilter, qAction, 1);
    if (value < 0)
        return;
    IniMng::instance()->setInt(VIEW_NODE_FILTER_LEVEL_ENUM, value);
    slotEditReView();
}

// Shared by the edge and node thresholds, which differ in key and title. Values run from 0 to 255,
// and cancelling leaves the setting and the view untouched.
void MWKivoBase::askLevelThreshold(int key, const QString &title)
{
    int answer = 0;
    if (!askInt(title, tr("val="), IniMng::getInt(key), 0, 255, &answer))
        return;
    IniMng::instance()->setInt(key, answer);
    slotEditReView();
    updateMenu();
}

void MWKivoBase::slotViewEdgeLevelFilterThreshold()
{
    askLevelThreshold(VIEW_EDGE_FILTER_LEVEL_VAL, tr("Edge filter level value"));
}

void MWKivoBase::slotViewNodeLevelFilterThreshold()
{
    askLevelThreshold(VIEW_NODE_FILTER_LEVEL_VAL, tr("Node filter level value"));
}

// The first entry stores -1, the next five take preset numbers from the settings, and later ones
// ask. The preset keys must stay consecutive from VIEW_LIMIT_EDGE1: position 3 reads
// VIEW_LIMIT_EDGE1 + 2.
void MWKivoBase::slotViewEdgeLimit(QAction *qAction)
{
    const int at = pMenus->lEdgeLimit.indexOf(qAction);
    if (at < 0)
        return;
    const int old = IniMng::getInt(VIEW_LIMIT_EDGE);
    // Starting from the old limit makes a cancelled dialog count as no change, so the refresh
    // below is skipped.
    int n = old;
    if (at == 0)
        n = -1;
    else if (at <= 5)
        n = IniMng::getInt(VIEW_LIMIT_EDGE1 + at - 1);
    else
        askInt(tr("Limit number of view edge"), tr("Max="), old, 0, INT_MAX, &n);
    IniMng::instance()->setInt(VIEW_LIMIT_EDGE, n);
    if (n != old) {
        slotEditReView();
        updateMenu();
    }
}

void MWKivoBase::slotViewNodeCompInverse()
{
    const bool inverse = pMenus->command("VIEW_NODE_COMP_INVERSE")->isChecked();
    // The view is asked again only when the order really changes. Its slot takes no argument, so
    // the new order has to be in the settings before the call.
    if (IniMng::getBool(VIEW_NODE_COMP_INV_ORDER) != inverse) {
        IniMng::instance()->setBool(VIEW_NODE_COMP_INV_ORDER, inverse);
        if (Frm *view = currentFrm())
            view->slotViewNodeComp();
    }
    updateMenu();
}

void MWKivoBase::slotViewNodeComp(QAction *qAction)
{
    const int value = entryValue(pMenus->lNodeComp, qAction, 1);
    if (value < 0)
        return;
    // Stored before the call, because the view's slot is not given the value.
    IniMng::instance()->setInt(VIEW_NODE_COMP, value);
    if (Frm *view = currentFrm())
        view->slotViewNodeComp();
}

void MWKivoBase::slotViewNodeName(QAction *qAction)
{
    const int value = entryValue(pMenus->lNodeName, qAction, 1);
    if (value < 0)
        return;
    IniMng::instance()->setInt(VIEW_NODE_NAME, value);
    if (Frm *view = currentFrm())
        view->slotViewNodeName();
}

// Stores the column's state even when there is no current view, then calls the given Frm slot on
// the view if there is one.
void MWKivoBase::storeViewColumn(int key, bool b, void (Frm::*apply)(bool))
{
    IniMng::instance()->setBool(key, b);
    if (Frm *view = currentFrm())
        (view->*apply)(b);
}

// Each of these slots pairs a setting with the Frm slot for the same column; a mixed pair would
// save one column and switch another.
void MWKivoBase::slotViewColumnThumbNA(bool b) { storeViewColumn(VIEW_COL_THUMB_A, b, &Frm::slotPopupViewColumnThumbNA); }
void MWKivoBase::slotViewColumnNameNA(bool b) { storeViewColumn(VIEW_COL_NAME_A, b, &Frm::slotPopupViewColumnNameNA); }
void MWKivoBase::slotViewColumnLevelNA(bool b) { storeViewColumn(VIEW_COL_LEVEL_A, b, &Frm::slotPopupViewColumnLevelNA); }
void MWKivoBase::slotViewColumnThumbNB(bool b) { storeViewColumn(VIEW_COL_THUMB_B, b, &Frm::slotPopupViewColumnThumbNB); }
void MWKivoBase::slotViewColumnNameNB(bool b) { storeViewColumn(VIEW_COL_NAME_B, b, &Frm::slotPopupViewColumnNameNB); }
void MWKivoBase::slotViewColumnLevelNB(bool b) { storeViewColumn(VIEW_COL_LEVEL_B, b, &Frm::slotPopupViewColumnLevelNB); }
void MWKivoBase::slotViewColumnNameE(bool b) { storeViewColumn(VIEW_COL_SIM_VAL, b, &Frm::slotPopupViewColumnNameE); }
void MWKivoBase::slotViewColumnLevelE(bool b) { storeViewColumn(VIEW_COL_SIM_LV, b, &Frm::slotPopupViewColumnLevelE); }

void MWKivoBase::slotViewThumb(bool b)
{
    IniMng::instance()->setBool(VIEW_THUMBNAIL, b);
    updateMenu();
    if (Frm *view = currentFrm())
        view->slotViewThumb(b);
}

void MWKivoBase::slotViewThumbSize(QAction *qAction)
{
    const int at = pMenus->lThumbSize.indexOf(qAction);
    if (at < 0)
        return;
    // The current width is the fallback: a cancelled dialog stores and applies it again.
    int size = IniMng::getInt(VIEW_THUMBNAIL_SIZE_W);
    // The first three entries read presets from consecutive keys, so position 1 reads
    // VIEW_THUMBNAIL_SIZE1 + 1. Later entries ask for a size.
    if (at < 3)
        size = IniMng::getInt(VIEW_THUMBNAIL_SIZE1 + at);
    else
        askInt(tr("Thumbnail Size"), tr("val="), size, 0, kMaxThumbnailSize, &size);
    IniMng *ini = IniMng::instance();
    // Thumbnails get a square box: the one number is used for both width and height.
    ini->setInt(VIEW_THUMBNAIL_SIZE_W, size);
    ini->setInt(VIEW_THUMBNAIL_SIZE_H, size);
    updateMenu();
    if (Frm *view = currentFrm())
        view->slotViewThumbSize(size, size);
}

void MWKivoBase::slotViewInfo(bool b)
{
    // Must be stored before the view is asked for its text, since slotStatusDataInfo drops what it
    // receives while this setting is off.
    IniMng::instance()->setBool(ALWAYS_VIEW_DATA_INFO, b);
    pStatus->infoLabel()->setVisible(b);
    if (Frm *view = currentFrm()) {
        if (b)
            view->updateAlwaysDataInfo();
        else
            view->slotViewInfo();
    }
}
