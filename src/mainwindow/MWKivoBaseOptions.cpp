// The &Option commands: memory limits, paging, worker threads, the dust
// folder, the font, Save Option and Default Option.
#include "mainwindow/MWKivoBase.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ProgramDir.h"
#include "app/ThreadCount.h"
#include "mainwindow/FileDialogs.h"
#include "mainwindow/MainMenus.h"
#include "platform/FileSystem.h"
#include "platform/ProcessInfo.h"
#include "views/Frm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>

#include <climits>

namespace {

constexpr quint64 kMiB = 1048576;

// The machine's memory in whole megabytes, the ceiling of the size dialogs;
// at least 1 so that the dialog stays usable when it cannot be read.
int physicalMemoryMB()
{
    const quint64 mb = Platform::totalPhysicalMemory() / kMiB;
    return int(qBound<quint64>(1, mb, INT_MAX));
}

} // namespace

void MWKivoBase::slotOptNNEMax()
{
    int answer = 0;
    if (!askInt(tr("Num NE Max"), tr("val="), IniMng::getInt(NE_MAX), 0, INT_MAX, &answer))
        return;
    IniMng::instance()->setInt(NE_MAX, answer);
    updateMenu();
}

void MWKivoBase::askByteSize(int key, const QString &title, const char *logLine)
{
    const quint64 current = IniMng::getUInt64(key) >> 20;
    int answer = 0;
    if (!askInt(title, tr("val[MB]="), int(qMin<quint64>(current, INT_MAX)), 1, physicalMemoryMB(), &answer))
        return;
    IniMng::instance()->setUInt64(key, quint64(answer) * kMiB);
    LogMng::info(QString::fromLatin1(logLine).arg(answer));
    updateMenu();
}

void MWKivoBase::slotOptAppSize()
{
    askByteSize(APP_MAX_SIZE, tr("App MEM Size"), "APP-MEM-LIMIT[MB]=%1");
}

void MWKivoBase::slotOptCacheAppSize()
{
    askByteSize(CACHE_APP_MAX_SIZE, tr("Cache App Size"), "CACHE-MEM-LIMIT[MB]=%1");
}

void MWKivoBase::slotOptCacheBlockNum()
{
    int answer = 0;
    if (!askInt(tr("Cache Block Num"), tr("val="), IniMng::getInt(N_CACHE_BLOCK), 1, INT_MAX, &answer))
        return;
    IniMng::instance()->setInt(N_CACHE_BLOCK, answer);
    LogMng::info(QStringLiteral("CACHE-BLOCK-NUM=%1").arg(answer));
    updateMenu();
}

void MWKivoBase::slotOptNThread()
{
    int answer = 0;
    if (!askInt(tr("Num Thread"), tr("val="), IniMng::getInt(N_THREAD), 1, kMaxThreadCount, &answer))
        return;
    IniMng::instance()->setInt(N_THREAD, answer);
    updateMenu();
    if (IniMng::getBool(B_LOG) && IniMng::getBool(ZUD))
        LogMng::info(QStringLiteral("N-Thread=%1").arg(IniMng::getInt(N_THREAD)));
}

void MWKivoBase::slotOptSetUnionDust(bool b)
{
    IniMng::instance()->setBool(B_UNION_DUST, b);
}

void MWKivoBase::slotOptLimitMem(bool b)
{
    IniMng::instance()->setBool(B_LIMIT_MEM, b);
}

void MWKivoBase::slotOptAutoResizeTableRC()
{
    IniMng::instance()->setBool(OPT_AUTO_RESIZE_RC, pMenus->command("OPT_AUTO_RESIZE_RC")->isChecked());
}

void MWKivoBase::slotOptCacheMemory()
{
    // The check mark follows B_CACHE_MEM at the next applySetting; the
    // paging is switched by the mode switch, not here.
}

void MWKivoBase::slotOptSetDustPath()
{
    QString start = IniMng::getString(DUST_PATH);
    if (!IniMng::getBool(B_UNION_DUST)) {
        const QString rel = IniMng::getString(DRIVE_DUST_PATH);
        const QStringList roots = Platform::mountedDrives();
        start.clear();
        for (const QString &root : roots) {
            const QString dir = QDir::cleanPath(root + QLatin1Char('/') + rel);
            if (QFileInfo(dir).isDir()) {
                start = dir;
                break;
            }
        }
        if (start.isEmpty() && !roots.isEmpty())
            start = QDir::cleanPath(roots.first() + QLatin1Char('/') + rel);
    }
    const QString chosen = FileDialogs::existingFolder(this, tr("Select dust path"), start);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    const QString dir = absoluteCleanPath(chosen);
    // The dust is emptied without a question at the end of a run: a folder
    // that holds user data at large is never taken.
    if (isRefusedProgramDir(dir)) {
        QMessageBox::warning(this, tr("Select dust path"),
                             tr("Refused as dust folder (a root, the home or the temp folder):\n%1").arg(dir));
        return;
    }
    prepareDustDir(dir);
    IniMng *ini = IniMng::instance();
    ini->setString(DUST_PATH, dir);
    ini->setString(DRIVE_DUST_PATH, driveDustPathFrom(dir));
}

void MWKivoBase::slotOptCachePath()
{
    // The blocks of a paged collection move: not while a view reads them.
    if (refuseWhileWorking(tr("Set Cache Path")))
        return;
    const QString old = IniMng::getString(CACHE_MEM_PATH);
    const QString chosen = FileDialogs::existingFolder(this, tr("Set Cache Path"), old);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir() || refuseWhileWorking(tr("Set Cache Path")))
        return;
    if (isRefusedProgramDir(chosen)) {
        QMessageBox::warning(this, tr("Set Cache Path"),
                             tr("Refused as cache folder (a root, the home or the temp folder):\n%1").arg(chosen));
        return;
    }
    IniMng::instance()->setString(CACHE_MEM_PATH, chosen);
    // The whole cache moves, the per-view sub-folders with their blocks
    // included, so paged collections find their blocks in the new folder.
    const QString from = absoluteCleanPath(old);
    const QString to = absoluteCleanPath(chosen);
    if (from == to || !QFileInfo(from).isDir())
        return;
    const QStringList entries = QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                     | QDir::System);
    for (const QString &name : entries)
        moveDir(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

void MWKivoBase::slotOptFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QApplication::font(), this);
    if (!ok)
        return;
    QApplication::setFont(font);
    IniMng *ini = IniMng::instance();
    ini->setString(OPT_FONT_FAMILY, font.family());
    ini->setInt(OPT_FONT_POINTSIZE, font.pointSize());
    // Stored in the 0..99 scale of the older settings files.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    ini->setInt(OPT_FONT_WEIGHT, font.legacyWeight());
    QT_WARNING_POP
    ini->setBool(OPT_FONT_ITALIC, font.style() != QFont::StyleNormal);
}

void MWKivoBase::slotOptSave()
{
    saveWindowState();
    IniMng::instance()->save(QString());
}

bool MWKivoBase::refuseWhileWorking(const QString &title)
{
    if (!isMenuLocked())
        return false;
    QMessageBox::information(this, title, tr("A search or another data work is running.\nStop it first."),
                             QMessageBox::Ok);
    return true;
}

void MWKivoBase::clearAllViewData()
{
    for (Frm *view : std::as_const(lFrm)) {
        view->hideSubWindow();
        view->slotInit();
    }
}

void MWKivoBase::slotOptDefault()
{
    // The views are rebuilt: with a search, load, save or conversion
    // running, its threads would lose their view and collection.
    if (refuseWhileWorking(tr("Default Option")))
        return;
    const QString binDir = IniMng::getString(BIN_DIR);
    if (QMessageBox::warning(this, tr("Default Option"), tr("Can not return to user's setting.\nDose it return default option ?"),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return;
    // The question ran an event loop: work may have started meanwhile.
    if (refuseWhileWorking(tr("Default Option")))
        return;
    clearAllViewData();
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setString(BIN_DIR, binDir);

    // Dust folder: the default one when it can be used, else the program
    // folder's "dust"; never the temp folder or another folder of the user's.
    const QString d = absoluteCleanPath(IniMng::getString(DUST_PATH));
    if (QFileInfo(d).isDir() && !isRefusedProgramDir(d)) {
        ini->setString(DUST_PATH, d);
        ini->setString(DRIVE_DUST_PATH, driveDustPathFrom(d));
    } else {
        const QString p = absoluteCleanPath(binDir + QStringLiteral("/dust"));
        ini->setString(DUST_PATH, p);
        if (prepareDustDir(p))
            ini->setString(DRIVE_DUST_PATH, driveDustPathFrom(p));
        else
            LogMng::warning(QStringLiteral("ERR Failed dust folder %1").arg(p));
    }

    // The old views (their threads stopped by their destructors) and their
    // mode entries go before the new ones are made.
    const QList<QAction *> oldActions = lModeAction;
    deleteViews();
    createFrm();
    for (QAction *action : oldActions)
        delete action;
    bSettingApplied = false;
    applySetting();
    if (QAction *action = lModeAction.value(iMode, nullptr)) {
        action->setChecked(true);
        slotSearchMode(action);
    }
    updateMenu();
    if (Frm *view = currentFrm())
        view->applyViewSetting();
}
