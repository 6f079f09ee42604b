/*
 * Carries a window's place and size to and from integer settings. Saving reads pos(), which
 * includes the frame, and width() and height(), which exclude it; move() and resize() use the same
 * terms, so stored values can be handed back.
 */
#include "dialogs/WindowGeometry.h"

#include "app/IniMng.h"
#include "platform/WindowSize.h"

#include <QWidget>

void restoreWindowGeometry(QWidget *window, const GeometryKeys &keys)
{
    const int x = IniMng::getInt(keys.nX);
    const int y = IniMng::getInt(keys.nY);
    if (x != -1 && y != -1)
        window->move(x, y);
    const QSize size = Platform::storedWindowSize(IniMng::getInt(keys.nWidth), IniMng::getInt(keys.nHeight));
    if (size.isValid())
        window->resize(size);
}

void saveWindowGeometry(const QWidget *window, const GeometryKeys &keys)
{
    IniMng *ini = IniMng::instance();
    ini->setInt(keys.nX, window->pos().x());
    ini->setInt(keys.nY, window->pos().y());
    ini->setInt(keys.nWidth, window->width());
    ini->setInt(keys.nHeight, window->height());
}
