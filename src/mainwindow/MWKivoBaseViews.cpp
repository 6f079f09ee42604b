// The views and their mode entries, made from FRM_MODE_LIST and connected
// to the window by signature.
#include "mainwindow/MWKivoBase.h"
#include "mainwindow/UndoKeys.h"

#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"
#include "category/FrmDirCategoryBase.h"
#include "core/Data.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCV.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/ModeListEntry.h"
#include "mainwindow/StatusProgress.h"
#include "views/Frm.h"
#include "views/bin/FrmBinDirFullResultBase.h"
#include "views/bin/FrmBinDirPlainResultBase.h"
#include "views/bin/FrmBinFileResultBase.h"
#include "views/bin/FrmBinGroupResultBase.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "views/color/FrmColorFileResultBase.h"
#include "views/localfeature/FrmOpenCVGroupResultBase.h"
#include "views/localfeature/FrmOpenCVDirFullResultBase.h"
#include "views/localfeature/FrmOpenCVDirPlainResultBase.h"
#include "views/localfeature/FrmOpenCVFileResultBase.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The view classes that exist so far; the other modes are skipped.
Frm *makeFrm(int code)
{
    // Apart from 16, each code here must also stand in hasViewClass, which createFrm asks first;
    // otherwise no list entry reaches it.
    switch (code) {
    case 1:
        return new FrmBinFileResultBase(nullptr);
    case 2:
        return new FrmBinDirPlainResultBase(nullptr);
    case 3:
        return new FrmBinDirFullResultBase(nullptr);
    case 4:
        return new FrmColorFileResultBase(nullptr);
    case 5:
        return new FrmColorDirPlainResultBase(nullptr);
    case 6:
        return new FrmColorDirFullResultBase(nullptr);
    case 13:
        return new FrmOpenCVFileResultBase(nullptr);
    case 14:
        return new FrmOpenCVDirPlainResultBase(nullptr);
    case 15:
        return new FrmOpenCVDirFullResultBase(nullptr);
    case 17:
        return new FrmBinGroupResultBase(nullptr);
    case 19:
        return new FrmOpenCVGroupResultBase();
    case 16: // the folder categoriser ("-frmredir")
        return new FrmDirCategoryBase(nullptr);
    default:
        return nullptr;
    }
}

// Holds the one factory createFrm uses. It starts as makeFrm on the first call, and the reference
// lets setFrmFactory replace it for every window of the process.
MWKivoBase::FrmFactory &frmFactory()
{
    static MWKivoBase::FrmFactory factory = makeFrm;
    return factory;
}

// Must equal the categoriser's case in makeFrm. It is kept out of hasViewClass, so a list entry
// with this code makes no view; only FRM_RE_DIRE does.
constexpr int kCategoriserCode = 16;

// The modes that have a view class (the others, such as Y_FILE, SURF_FILE,
// RE_DIR or COLOR_GROUP, name no view and are skipped like unknown names).
bool hasViewClass(int code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 13: case 14: case 15: case 17: case 19:
        return true;
    default:
        return false;
    }
}

} // namespace

// An empty function restores makeFrm. Views already made stay as they are; the new factory counts
// from the next createFrm.
void MWKivoBase::setFrmFactory(const FrmFactory &factory)
{
    frmFactory() = factory ? factory : FrmFactory(makeFrm);
}

// Null when iMode lies outside lFrm, for instance before any view is made, so callers have to test
// the result.
Frm *MWKivoBase::currentFrm() const
{
    return lFrm.value(iMode, nullptr);
}

// The lists run in parallel by view index, so they are emptied together. They hold plain pointers:
// no view is deleted here. The mode actions belong to the window and so outlive the clearing of
// the menus.
void MWKivoBase::clearModeEntries()
{
    lFrm.clear();
    lModeAction.clear();
    lDataSuffix.clear();
    lModeId.clear();
    lModeTitle.clear();
    pMenus->menuSearchMode->clear();
    pMenus->menuMatchMode->clear();
    // actions() returns a copy, so taking entries out of the group does not disturb the loop. The
    // group itself stays, with its connection to the window.
    for (QAction *action : pMenus->groupMode->actions())
        pMenus->groupMode->removeAction(action);
}

// Appends one view to four parallel lists. The view has to be in lFrm before its cache number is
// taken: for the third view the size is then 3 and the number 2. lModeTitle is left to the caller.
void MWKivoBase::addModeView(Frm *view, QAction *action, int code, const QString &suffix)
{
    lModeAction.append(action);
    lDataSuffix.append(suffix);
    lModeId.append(code);
    lFrm.append(view);
    if (Data *data = view->getData())
        data->setCacheNumber(lFrm.size() - 1);
}

void MWKivoBase::createFrm()
{
    clearModeEntries();
    QMenu *matchMode = pMenus->menuMatchMode;
    auto addEntry = [&](const QString &text) {
        const ModeListEntry entry = readModeListEntry(text);
        if (entry.kind == ModeListEntry::Separator) {
            auto *separator = new QAction(this);
            separator->setSeparator(true);
            pMenus->menuSearchMode->addAction(separator);
            matchMode->addAction(separator);
            return;
        }
        if (entry.kind == ModeListEntry::Skipped || !hasViewClass(entry.code))
            return;
        // A local-feature view searches with the detector of its parameter
        // set; a set without one (such as "SURF") gives no view.
        std::unique_ptr<ImgFeatureOpenCV> detector;
        // The detector is made before the view, so a parameter set without one can still be
        // dropped with nothing to undo.
        if (isLocalFeatureMode(entry.code)) {
            detector = ImgFeatureOpenCV::ofParameterSet(entry.detector);
            if (!detector) {
                LogMng::info(QStringLiteral("createFrm skip %1: no detector in parameter set %2")
                                 .arg(text)
                                 .arg(entry.detector));
                return;
            }
        }
        Frm *view = frmFactory()(entry.code);
        if (!view) {
            LogMng::info(QStringLiteral("createFrm skip %1: no view of mode %2").arg(text, QLatin1String(modeName(entry.code))));
            return;
        }
        if (detector)
            adoptImgFeature(view->getData(), std::move(detector));
        // The title is added only past the last early return, together with addModeView. A skipped
        // entry thus takes no index: if the second of three is skipped, the third gets index 1 in
        // all lists.
        lModeTitle.append(entry.title);
        auto *action = new QAction(entry.title, this);
        action->setCheckable(true);
        action->setStatusTip(entry.explain);
        // The same action sits in both menus, so they share one check mark; the group keeps a
        // single mode checked and reports the choice to the window.
        matchMode->addAction(action);
        pMenus->menuSearchMode->addAction(action);
        pMenus->groupMode->addAction(action);
        addModeView(view, action, entry.code, entry.suffix);
    };
    for (const QString &text : IniMng::getStringList(FRM_MODE_LIST))
        addEntry(text);
    // A list that names no view would leave the window without a current
    // view: every command and the batch would do nothing, silently.
    if (lFrm.isEmpty()) {
        LogMng::info(QStringLiteral("createFrm: no view in FRM_MODE_LIST, BIN_FILE used"));
        addEntry(QStringLiteral("BIN_FILE"));
    }
    matchMode->addSeparator();
    matchMode->addAction(pMenus->command("MODE_CONVERT"));
    matchMode->addSeparator();
    if (IniMng::getBool(FRM_RE_DIRE)) {
        // The categoriser does not go through addEntry: its action is only in this menu, outside
        // the exclusive group, and it gets no title and no cache number. Coming last, it leaves
        // the indexes of the other views unchanged.
        if (Frm *view = frmFactory()(kCategoriserCode)) {
            auto *action = new QAction(tr("ReFolder"), this);
            action->setCheckable(true);
            action->setStatusTip(tr("Remove Folders"));
            matchMode->addAction(action);
            matchMode->addSeparator();
            lModeAction.append(action);
            lDataSuffix.append(QStringLiteral(".ctg"));
            lModeId.append(kCategoriserCode);
            lFrm.append(view);
            pFrmDirCategory = view;
        } else {
            LogMng::info(QStringLiteral("createFrm skip RE_DIR: no view of mode RE_DIR"));
        }
    }
    for (Frm *view : std::as_const(lFrm))
        connectFrm(view, view == pFrmDirCategory);
    matchMode->addAction(pMenus->command("EXIT"));
    // The toolbar's "MatchMode" button offers the mode entries now that they exist.
    pToolBars->refillMatchMode();
}

// The SIGNAL/SLOT texts are matched at run time: a misspelt or renamed signature still compiles,
// but gives a Qt warning and no connection. The pointer forms are checked by the compiler.
void MWKivoBase::connectFrm(Frm *view, bool categoriser)
{
    // The callback captures this window, so it must not be called after the window is gone.
    view->setWindowKeys([this](QWidget *window) { pUndoKeys->attach(window); });
    connect(view, SIGNAL(sig_StatusDataInfo(QString)), this, SLOT(slotStatusDataInfo(QString)));
    connect(view, SIGNAL(sig_StatusProgressStart(QString)), this, SLOT(slotStatusProgressStart(QString)));
    connect(view, SIGNAL(sig_StatusProgressRange(int,int)), this, SLOT(slotStatusProgressRange(int,int)));
    connect(view, SIGNAL(sig_StatusProgressSetVal(int)), this, SLOT(slotStatusProgressSetVal(int)));
    connect(view, SIGNAL(sig_StatusProgressEnd(QString)), this, SLOT(slotStatusProgressEnd(QString)));
    connect(view, SIGNAL(sig_StatusMessage(QString)), this, SLOT(slotStatusMessage(QString)));
    // One stop button is wired to each view, so a click reaches all of them, not just the current
    // one.
    connect(pStatus->stopButton(), SIGNAL(clicked(bool)), view, SLOT(slotProgressStop(bool)));
    connect(view, &Frm::sig_workStarted, this, &MWKivoBase::slotWorkStarted);
    connect(view, &Frm::sig_workEnded, this, &MWKivoBase::slotWorkEnded);
    if (!categoriser) {
        connect(view, SIGNAL(sig_MWMenuLock_addTarget()), this, SLOT(slotMWMenuLock_addTarget()));
        connect(view, SIGNAL(sig_MWMenuUnlock_addTarget()), this, SLOT(slotMWMenuUnlock_addTarget()));
    }
}
