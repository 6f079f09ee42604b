// The &Help commands and the search target of &Search.
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "app/StartUp.h"
#include "dialogs/DlgQuery.h"
#include "mainwindow/MainMenus.h"
#include "platform/Desktop.h"
#include "views/Frm.h"

#include <QAction>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Without a desktop handler, or with a browser that cannot start, nothing
// would happen at all: the user learns why the page did not open.
void tellNotOpened(QWidget *parent, const QString &path)
{
    QMessageBox::warning(parent, MWKivoBase::tr("Help"), MWKivoBase::tr("No program could open %1").arg(path),
                         QMessageBox::Ok);
}

} // namespace

void MWKivoBase::slotHelpDocHtml()
{
    const QString path = IniMng::getString(BIN_DIR) + QStringLiteral("/doc/index.html");
    if (!QFileInfo(path).isFile()) {
        QMessageBox::information(this, tr("Help"), tr("Not Found doc/index.html"), QMessageBox::Ok);
        return;
    }
    const QString program = IniMng::getString(BROWSER_PATH).trimmed();
    QStringList arguments = IniMng::getStringList(BROWSER_ARG_LIST);
    if (arguments.size() == 1 && arguments.first().isEmpty())
        arguments.clear();
    // "rundll32" is the stored default of the Windows builds: here, as an
    // empty setting, it means the desktop's handler for HTML pages. Any
    // other browser gets its arguments and the page, never through a shell.
    const bool started = program.isEmpty() || program == QLatin1String("rundll32")
                             ? Platform::openLocalPath(path)
                             : Platform::startDetached(program, arguments << path);
    if (!started)
        tellNotOpened(this, path);
}

void MWKivoBase::openHelpFile(const QString &name)
{
    const QString path = IniMng::getString(BIN_DIR) + QLatin1Char('/') + name;
    if (!QFileInfo(path).isFile()) {
        QMessageBox::information(this, tr("Help"), tr("Not Found %1").arg(name), QMessageBox::Ok);
        return;
    }
    if (!Platform::openLocalPath(path))
        tellNotOpened(this, path);
}

void MWKivoBase::slotHelpDocLicenseOpenCV()
{
    openHelpFile(QStringLiteral("license_OpenCV.txt"));
}

void MWKivoBase::slotHelpDocLicenseLGPL()
{
    openHelpFile(QStringLiteral("license_LGPL.txt"));
}

void MWKivoBase::slotHelpVersion()
{
    const QString bits = QStringLiteral(" (%1bit)").arg(StartUp::kVersionBits);
    QMessageBox::information(this, tr("Version Infomation"),
                             tr("Kivo%1 Version %2").arg(bits, IniMng::getString(VERSION)), QMessageBox::Ok);
}

void MWKivoBase::slotSearchTarget(QAction *qAction)
{
    IniMng::instance()->setInt(COMP_TYPE, int(pMenus->lTarget.indexOf(qAction)) + 1);
    if (IniMng::getInt(COMP_TYPE) == 1)
        DlgQuery::instance()->hide();
    else if (IniMng::getInt(COMP_TYPE) == 2)
        showQuery();
}

void MWKivoBase::showQuery()
{
    DlgQuery *dialog = DlgQuery::instance();
    // One connection however often the dialog is shown: a search reaches
    // the view once.
    if (!dialog->isVisible())
        connect(dialog, &DlgQuery::sig_search, this, &MWKivoBase::slotSearchQuery, Qt::UniqueConnection);
    dialog->show();
    dialog->raise();
}

void MWKivoBase::slotSearchQuery(const QStringList &pathList)
{
    if (Frm *view = currentFrm())
        view->slotSearchQuery(pathList);
}
