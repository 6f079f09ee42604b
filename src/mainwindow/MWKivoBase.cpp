#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"

#include <QCloseEvent>

MWKivoBase::MWKivoBase(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    restoreWindowGeometry();
}

MWKivoBase::~MWKivoBase() = default;

void MWKivoBase::loadFirstRecentFile()
{
    // The result views that open data files come with the views themselves.
}

void MWKivoBase::restoreWindowGeometry()
{
    const int x = IniMng::getInt(MAINWINDOW_X);
    const int y = IniMng::getInt(MAINWINDOW_Y);
    const int w = IniMng::getInt(MAINWINDOW_WIDTH);
    const int h = IniMng::getInt(MAINWINDOW_HEIGHT);
    if (w > 0 && h > 0)
        resize(w, h);
    if (x != -1 && y != -1)
        move(x, y);
    const QByteArray state = QByteArray::fromHex(IniMng::getString(MAINWINDOW_STATE).toLatin1());
    if (!state.isEmpty())
        restoreState(state);
}

void MWKivoBase::storeWindowGeometry()
{
    IniMng *ini = IniMng::instance();
    ini->setInt(MAINWINDOW_X, pos().x());
    ini->setInt(MAINWINDOW_Y, pos().y());
    ini->setInt(MAINWINDOW_WIDTH, width());
    ini->setInt(MAINWINDOW_HEIGHT, height());
    ini->setString(MAINWINDOW_STATE, QString::fromLatin1(saveState().toHex()));
}

void MWKivoBase::shutDown()
{
    storeWindowGeometry();
    IniMng::instance()->save(QString());
    if (IniMng::getBool(B_LOG))
        LogMng::writeEndLines();
    ModeMng::destroy();
    LogMng::destroy();
    IniMng::destroy();
}

void MWKivoBase::closeEvent(QCloseEvent *event)
{
    // Runs once: a second close must not save a fresh store of defaults over
    // the user's settings file.
    if (!bShutDown) {
        bShutDown = true;
        shutDown();
    }
    event->accept();
}
