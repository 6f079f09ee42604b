#pragma once
// Folders and archives of pictures for the group tests, and the odd things
// a group may hold: a damaged picture, a picture no one may open, a member
// that is no picture.
#include "support/ImageFamilies.h"
#include "support/OddFiles.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

namespace GroupFolders {

// The folder's pictures packed into an archive beside it.
inline bool zipOf(const QString &folder, const QString &zip)
{
    QList<ZipWriter::Entry> entries;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        entries.append({name, f.readAll()});
    }
    return ZipWriter::makeZip(zip, entries);
}

// Folders g0, g1, g2 of three pictures each, no picture in two of them.
inline QStringList writeGroups(const QString &root)
{
    QStringList out;
    for (int g = 0; g < 3; ++g) {
        const QString dir = root + QStringLiteral("/g%1").arg(g);
        const QStringList family = ImageFamilies::writeFamily(root + QStringLiteral("/made%1").arg(g), "p",
                                                              quint32(60 + g), 240, 180, "jpg");
        if (family.size() != 4 || !QDir().mkpath(dir))
            return {};
        for (int i = 0; i < 3; ++i) {
            if (!QFile::copy(family.at(i), dir + "/" + QFileInfo(family.at(i)).fileName()))
                return {};
        }
        out << dir;
    }
    return out;
}

// What group g0 holds besides its pictures.
enum class GroupOddity { None, DamagedPicture, NoOneOpens, ZipWithText };

// The three groups, g0 with its oddity; zipped for ZipWithText.
inline QStringList writeOddGroups(const QString &root, GroupOddity odd)
{
    QStringList groups = writeGroups(root);
    if (groups.isEmpty())
        return {};
    const QString extra = groups.at(0) + "/p_z.jpg";
    switch (odd) {
    case GroupOddity::None: break;
    case GroupOddity::DamagedPicture: {
        QFile f(extra);
        if (!f.open(QIODevice::WriteOnly) || f.write("not a picture") < 0)
            return {};
        break;
    }
    case GroupOddity::NoOneOpens:
        if (!OddFiles::makeNoOneOpens(extra))
            return {};
        break;
    case GroupOddity::ZipWithText: {
        QFile f(groups.at(0) + "/notes.txt");
        if (!f.open(QIODevice::WriteOnly) || f.write("no picture") < 0)
            return {};
        f.close();
        for (QString &g : groups) {
            if (!zipOf(g, g + ".zip"))
                return {};
            g += ".zip";
        }
        break;
    }
    }
    return groups;
}

} // namespace GroupFolders
