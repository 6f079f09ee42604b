/*
 * Converts window state bytes to hexadecimal text and back.
 */
#include "mainwindow/WindowStateText.h"

QString windowStateToText(const QByteArray &state)
{
    return QString::fromLatin1(state.toHex());
}

QByteArray windowStateFromText(const QString &text)
{
    QByteArray state;
    state.reserve(text.size() / 2 + 1);
    for (int i = 0; i < text.size(); i += 2) {
        bool ok = false;
        // "0aff7" gives the three bytes 0x0a, 0xff and 0x07.
        const uint byte = text.mid(i, 2).toUInt(&ok, 16);
        state.append(char(ok ? byte : 0));
    }
    return state;
}
