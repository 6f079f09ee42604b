#pragma once
// Small file helpers shared by the tests.
#include <QFile>
#include <QString>
#include <QStringList>

namespace TestFiles {

// The lines of a text file without the empty line after the last "\n";
// an empty list when the file cannot be read.
inline QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace TestFiles
