#include "platform/WindowSize.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

QSize storedWindowSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QSize();
    // Without a screen: what no display of today exceeds.
    QSize bound(16384, 16384);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        bound = screen->availableVirtualSize().expandedTo(QSize(1, 1));
    return QSize(width, height).boundedTo(bound);
}

} // namespace Platform
