#pragma once
// Everything written to the standard error stream while it lives (file
// descriptor 2 is pointed at a temporary file and back).
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

class StderrCapture
{
public:
    StderrCapture()
    {
        file.open();
        std::fflush(stderr);
        saved = ::dup(2);
        ::dup2(file.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // What was written; the capture ends here.
    QString text()
    {
        restore();
        QFile f(file.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll());
    }
    // The lines written, without the empty one after the last line break.
    QStringList lines()
    {
        QStringList out = text().split(QLatin1Char('\n'));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    // The lines beginning with "ERR: ".
    QStringList errorLines()
    {
        QStringList out;
        for (const QString &l : lines())
            if (l.startsWith(QLatin1String("ERR: ")))
                out << l;
        return out;
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved = -1;
};
