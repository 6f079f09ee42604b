/*
 * Takes a folder or a zip archive through its own branch, each filling the names and the sampled
 * keys. Both then repeat the sampling choice to learn which file or member a key belongs to, so
 * that an empty key can be reported by its path.
 */
#include "bin/BinGroupRead.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "bin/BinFolderFiles.h"
#include "core/ItemReader.h"
#include "core/Sampling.h"

BinGroupContent readGroup(const QString &path, const QStringList &files, int simType)
{
    BinGroupContent g;
    if (isDir(path)) {
        g.names = BinFolderFiles::relativeNames(path, files);
        sampleFileKeys(files, &g.keys, simType);
        // Key j belongs to file picked[j]: with picked {0, 4}, an empty second key reports
        // files[4]. The shorter of the two lists bounds the loop.
        const QList<int> picked = ItemReader::sampled(files, simType);
        for (qsizetype j = 0; j < qMin(picked.size(), g.keys.size()); ++j) {
            const QString &file = files.at(picked.at(j));
            if (g.keys.at(j).isEmpty() && !AuxFile::isStandInPath(file))
                g.unreadable.append(file);
        }
    } else if (hasSuffix(path, QStringLiteral("zip"))) {
        // Names from the central directory; only the sampled members are read.
        QList<ZipEntry> entries;
        zipGroupEntries(path, &entries, &g.leftOut);
        // A stand-in is listed unread; a member whose read fails is marked so
        // by the sampling, and is unreadable.
        QList<bool> standIn;
        for (const ZipEntry &e : std::as_const(entries))
            standIn.append(e.nIndex < 0);
        sampleZipMemberKeys(path, &entries, &g.keys, simType);
        const QList<int> picked =
            ItemReader::sampled(int(entries.size()), simType, [&](int i) { return entries.at(i).strName; });
        for (qsizetype j = 0; j < qMin(picked.size(), g.keys.size()); ++j) {
            const int i = picked.at(j);
            if (g.keys.at(j).isEmpty() && !standIn.value(i))
                g.unreadable.append(path + QLatin1Char('/') + entries.at(i).strName);
        }
        for (const ZipEntry &e : std::as_const(entries))
            g.names.append(e.strName);
    }
    return g;
}
