#pragma once
// Everything below a folder, for the edit tests' before-and-after
// comparisons: every entry the folder holds, dot-files, empty folders and
// leftover temporary folders included, the runs' dust journals left out.
// Links are listed, never followed, and nothing but a regular file is opened
// (a FIFO would block the read).
#include "app/DustLedger.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace TreeListing {

// One entry per line, by path relative to root: "/a/x.png=<md5>" for a
// file, "/a/" for a folder, "/l-><target>" for a link, "/p=special" for
// anything else (FIFO, socket, device); sorted. Empty for a missing root.
inline QStringList entriesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = path.mid(root.size());
        if (DustLedger::isJournalName(info.fileName()))
            continue; // a run's dust journal appears with its first delete
        if (info.isSymLink()) {
            out << name + "->" + info.symLinkTarget();
        } else if (info.isDir()) {
            out << name + "/";
        } else if (info.isFile()) {
            QFile f(path);
            QCryptographicHash md5(QCryptographicHash::Md5);
            if (f.open(QIODevice::ReadOnly))
                md5.addData(&f);
            out << name + "=" + md5.result().toHex();
        } else {
            out << name + "=special";
        }
    }
    out.sort();
    return out;
}

} // namespace TreeListing
