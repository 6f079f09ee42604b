#pragma once
// A file whose name is not UTF-8 beside the real file its stand-in path
// would open through QFile::encodeName: in a folder, "\xff" + suffix (made
// by its bytes, as no QString names it) and a real "\uFFFD" + suffix. The
// stand-in path is what a folder listing gives the first
// (AuxFile::standInName). The first is removed by its bytes on destruction:
// a folder removal by QString names would remove the real one in its place.
#include "app/AuxFile.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

class StandInFile
{
public:
    StandInFile(const QString &folder, const QString &suffix, const QByteArray &realBytes,
                const QByteArray &rawBytes)
        : rawPath(QFile::encodeName(folder) + "/\xff" + suffix.toUtf8()),
          realPath(folder + QLatin1Char('/') + QChar(QChar::ReplacementCharacter) + suffix),
          standInPath(folder + QLatin1Char('/') + AuxFile::standInName("\xff" + suffix.toUtf8()))
    {
        made = TestFiles::writeRaw(rawPath, rawBytes) && TestFiles::writeFile(realPath, realBytes);
    }
    ~StandInFile() { ::unlink(rawPath.constData()); }
    StandInFile(const StandInFile &) = delete;
    StandInFile &operator=(const StandInFile &) = delete;

    // Both files were written, and the stand-in encodes as the real name.
    bool isValid() const { return made && QFile::encodeName(standInPath) == QFile::encodeName(realPath); }

    const QByteArray rawPath;
    const QString realPath;
    const QString standInPath;

private:
    bool made = false;
};
