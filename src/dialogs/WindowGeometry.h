#pragma once
// A window's remembered place and size: four int settings (x, y, width,
// height; -1 when none is stored). The window moves only when both x and y
// are stored and resizes only when both width and height are above 0, within
// the screens (Platform::storedWindowSize).
class QWidget;

struct GeometryKeys
{
    int nX;
    int nY;
    int nWidth;
    int nHeight;
};

void restoreWindowGeometry(QWidget *window, const GeometryKeys &keys);
void saveWindowGeometry(const QWidget *window, const GeometryKeys &keys);
