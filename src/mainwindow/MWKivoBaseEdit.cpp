// The Edit and Window commands that only pass on to the current view.
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "views/Frm.h"

namespace {

// Calls one Frm slot through a member pointer, so each menu handler below is a single line that
// shares the same null test. Only slots that take no argument and return void fit the pointer
// type; where such a slot is virtual, the call still reaches the view's own override.
void forward(Frm *view, void (Frm::*operation)())
{
    // currentFrm() is null once deleteViews() has emptied the window; the command then does
    // nothing.
    if (view)
        (view->*operation)();
}

} // namespace

void MWKivoBase::slotEditSelectAll() { forward(currentFrm(), &Frm::slotSelectAll); }
void MWKivoBase::slotEditReThumb() { forward(currentFrm(), &Frm::slotReThumb); }
void MWKivoBase::slotEditReView() { forward(currentFrm(), &Frm::slotReView); }
void MWKivoBase::slotEditReEdge() { forward(currentFrm(), &Frm::slotReEdge); }
void MWKivoBase::slotEditReNode() { forward(currentFrm(), &Frm::slotReNode); }
void MWKivoBase::slotEditReTarget() { forward(currentFrm(), &Frm::slotReTarget); }
void MWKivoBase::slotEditBaseDir() { forward(currentFrm(), &Frm::slotBaseDir); }
void MWKivoBase::slotEditNodeLevelPlus() { forward(currentFrm(), &Frm::slotPopupNodeLevelPlus); }
void MWKivoBase::slotEditNodeLevelMinus() { forward(currentFrm(), &Frm::slotPopupNodeLevelMinus); }
void MWKivoBase::slotEditNodeLevelCustom() { forward(currentFrm(), &Frm::slotPopupNodeLevelCustom); }
void MWKivoBase::slotEditEdgeLevelPlus() { forward(currentFrm(), &Frm::slotPopupEdgeLevelPlus); }
void MWKivoBase::slotEditEdgeLevelMinus() { forward(currentFrm(), &Frm::slotPopupEdgeLevelMinus); }
void MWKivoBase::slotEditEdgeLevelCustom() { forward(currentFrm(), &Frm::slotPopupEdgeLevelCustom); }
void MWKivoBase::slotEditNodeZip() { forward(currentFrm(), &Frm::slotPopupFileZip); }
void MWKivoBase::slotWinFileView() { forward(currentFrm(), &Frm::slotWindowFileView); }
void MWKivoBase::slotWinImageView() { forward(currentFrm(), &Frm::slotWindowImageView); }

void MWKivoBase::slotViewResizeTableRowCol()
{
    // Not sent through forward(), because this slot is given an argument and the pointer type
    // there has no room for one.
    if (Frm *view = currentFrm())
        view->slotViewResizeRC(true);
}

// Stores the flag in the settings without touching a view, so it also works when there is no
// current one.
void MWKivoBase::slotEditReNodeRepair(bool b)
{
    IniMng::instance()->setBool(B_RENODE_REPAIR, b);
}
