#include "bin/BinGroupRead.h"

#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "bin/BinFolderFiles.h"
#include "core/Sampling.h"

int binGroupSimType(int setting)
{
    return setting >= FRIST && setting <= FULL ? setting : BOUND2;
}

BinGroupContent readGroup(const QString &path, const QStringList &files, int simType)
{
    BinGroupContent g;
    if (isDir(path)) {
        g.names = BinFolderFiles::relativeNames(path, files);
        sampleFileKeys(files, &g.keys, simType);
    } else if (hasSuffix(path, QStringLiteral("zip"))) {
        // Names from the central directory; only the sampled members are read.
        QList<ZipEntry> entries;
        zipGroupEntries(path, &entries, &g.leftOut);
        sampleZipMemberKeys(path, &entries, &g.keys, simType);
        for (const ZipEntry &e : std::as_const(entries))
            g.names.append(e.strName);
    }
    return g;
}
