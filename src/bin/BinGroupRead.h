#pragma once
// What the group search and the group recheck read of a group: its names and
// its sampled keys. A folder group is named by the given files relative to
// the folder and keyed by the sampled images among them; an archive group is
// named by all its entries (folder entries left out, natural order; members
// left out of the listing by stand-ins, zipGroupEntries) and keyed by the
// sampled image entries. Anything else gives nothing.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct BinGroupContent
{
    QList<QString> names;
    QList<QByteArray> keys;
    // An archive's image members left out of its listing, by their names.
    QStringList leftOut;
    // The sampled files or members that could not be read (empty digest),
    // stand-ins not counted, as full paths (a member as the archive's path,
    // "/" and its name).
    QStringList unreadable;
};

// files: the folder's files as full paths (ignored for an archive).
BinGroupContent readGroup(const QString &path, const QStringList &files, int simType);
