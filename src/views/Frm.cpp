/*
 * Supplies the fallback body of every virtual operation of the view base, so the window can call
 * any of them on any view without first asking what it supports. No body here emits a signal,
 * keeps an argument or calls another operation, so an override need not call its base version.
 */
#include "views/Frm.h"

// A parent given here deletes the view with itself; without one the caller owns it.
Frm::Frm(QWidget *parent) : QFrame(parent) {}

Frm::~Frm() = default;

// Callers must test for null before using the collection.
Data *Frm::getData() { return nullptr; }
void Frm::applyViewSetting() {}
void Frm::saveTableState() {}
void Frm::showSubWindow() {}
void Frm::hideSubWindow() {}
bool Frm::isWorking() const { return false; }

bool Frm::slotIsEdit() { return true; }
QString Frm::slotGetDataPath() { return QString(); }
void Frm::slotInit() {}
void Frm::slotClearCache() {}
// True comes back with no sig_workEnded to follow, so a caller cannot wait for that signal on the
// result alone.
bool Frm::slotLoad(QString) { return true; }
bool Frm::slotLoadAdd(QString) { return true; }
// The one-argument saves do not forward to slotSave(QString, bool): a view overriding only that
// one still returns true from them with nothing written.
bool Frm::slotSave(QString) { return true; }
bool Frm::slotSaveAsComp(QString) { return true; }
bool Frm::slotSaveAsUseCache(QString) { return true; }
bool Frm::slotSave(QString, bool) { return true; }
void Frm::slotSearchQuery(QStringList) {}
void Frm::slotAddTarget(QStringList) {}
void Frm::slotSelectAll() {}
void Frm::slotReThumb() {}
void Frm::slotReView() {}
void Frm::slotReEdge() {}
void Frm::slotReNode() {}
void Frm::slotReTarget() {}
void Frm::slotBaseDir() {}
void Frm::slotViewResizeRC(bool) {}
void Frm::slotViewNodeComp() {}
void Frm::slotViewNodeName() {}
void Frm::slotViewThumb(bool) {}
void Frm::slotViewThumbSize(int, int) {}
QString Frm::strViewInfo() { return QString(); }
void Frm::slotViewInfo() {}
void Frm::updateAlwaysDataInfo() {}
void Frm::slotWindowFileView() {}
void Frm::slotWindowImageView() {}
void Frm::slotPopupDelete() {}
void Frm::slotPopupRename() {}
void Frm::slotDlgPlainFileView() {}
void Frm::slotPopupNodeLevelPlus() {}
void Frm::slotPopupNodeLevelMinus() {}
void Frm::slotPopupNodeLevelCustom() {}
void Frm::slotPopupEdgeLevelPlus() {}
void Frm::slotPopupEdgeLevelMinus() {}
void Frm::slotPopupEdgeLevelCustom() {}
void Frm::slotPopupFileZip() {}
void Frm::slotPopupViewColumnThumbNA(bool) {}
void Frm::slotPopupViewColumnNameNA(bool) {}
void Frm::slotPopupViewColumnLevelNA(bool) {}
void Frm::slotPopupViewColumnThumbNB(bool) {}
void Frm::slotPopupViewColumnNameNB(bool) {}
void Frm::slotPopupViewColumnLevelNB(bool) {}
void Frm::slotPopupViewColumnNameE(bool) {}
void Frm::slotPopupViewColumnLevelE(bool) {}
void Frm::slotLevelPlus() {}
void Frm::slotLevelMinus() {}
void Frm::slotProgressStop(bool) {}
void Frm::lockTableSortForThread() {}
void Frm::unlockTableSortForThread() {}
void Frm::setTableSortingDisable() {}
void Frm::setTableSortingEnable() {}
void Frm::slotTableVScrollValueChanged(int) {}

// The pointers are neither stored nor deleted, so ownership stays with the sender.
void Frm::slotAddNewEdge(Edge *) {}
void Frm::slotUpdateEdge(Edge *) {}
void Frm::slotDeleteNode(Node *) {}
