#pragma once
// MAINWINDOW_STATE: the bytes of QMainWindow::saveState as text, two
// lower-case hexadecimal digits per byte, no separators.
#include <QByteArray>
#include <QString>

QString windowStateToText(const QByteArray &state);
// Read two characters at a time: a pair that is no hexadecimal number gives
// a 0 byte, an odd last character is read alone.
QByteArray windowStateFromText(const QString &text);
