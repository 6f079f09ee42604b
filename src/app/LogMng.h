#pragma once
// The program's log: one file that every run appends to, created by "-log".
// Lines are written only while the setting B_LOG is true, each as a
// nine-character level prefix and the text; writers may be called from any
// thread (a line is written whole).

#include <QFile>
#include <QMutex>
#include <QString>
#include <QTextStream>

class LogMng
{
public:
    // Creates the log and opens the file (appending); does nothing when the
    // log exists. A file that cannot be opened makes a log that drops lines.
    static void create(const QString &fileName);
    // Closes the file and deletes the log; later writes do nothing.
    static void destroy();
    // Closes the file; the log stays but writes nothing more.
    static void close();
    static bool exists();
    static QString filePath();

    static void info(const QString &text);
    static void warning(const QString &text);
    static void error(const QString &text);
    static void plain(const QString &text);

    // The lines that open a run: an empty line, forty hyphens, the version
    // and the start time.
    static void writeStartLines();
    // The lines that close a run: the end time and the process memory counters.
    static void writeEndLines();

private:
    explicit LogMng(const QString &fileName);
    static void write(const char *prefix, const QString &text);

    QString strPath;
    QFile file;
    QTextStream stream;
    QMutex mutex;

    static LogMng *pInstance;
};

// Current local time as "yyyy/MM/dd hh:mm:ss.zzz".
QString logTimestamp();
