/*
 * Picks the benchmark named by the first argument, and turns answer files into pair keys. The
 * keyword selects a ProfileFamily, which supplies the collection and search classes, and
 * runProfile does the run with it; the argument list goes along whole, keyword included.
 */
#include "benchmark/ProfileAux.h"

#include "app/AuxFile.h"
#include "benchmark/ProfileFamily.h"
#include "benchmark/ProfilePairs.h"
#include "benchmark/ProfileRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

void runFamily(const QString &keyword, const QStringList &args, const ProfileStreams &io)
{
    // The keyword must be one that profileFamily knows, since it returns null for others; the
    // three callers pass such literals.
    std::unique_ptr<ProfileFamily> family = profileFamily(keyword);
    runProfile(args, *family, io);
}

QString unquoted(const QString &name)
{
    if (!name.startsWith(QLatin1Char('"')))
        return name;
    // "a.png" in quotes has 7 characters, so mid(1, 5) gives a.png; a lone quote gives an empty
    // name.
    return name.size() < 2 ? QString() : name.mid(1, name.size() - 2);
}

} // namespace

void profileMain(const QStringList &args, const ProfileStreams &io)
{
    if (args.isEmpty())
        return;
    const QString &keyword = args.at(0);
    if (keyword == QLatin1String("bf"))
        profileBinFile(args, io);
    else if (keyword == QLatin1String("cf"))
        profileColorFile(args, io);
    else if (keyword == QLatin1String("opencv"))
        profileOpenCVFile(args, io);
    else
        io.errLine(QStringLiteral("arg error: no benchmark \"%1\" (bf, cf, opencv)").arg(keyword));
}

void profileBinFile(const QStringList &args, const ProfileStreams &io)
{
    runFamily(QStringLiteral("bf"), args, io);
}

void profileColorFile(const QStringList &args, const ProfileStreams &io)
{
    runFamily(QStringLiteral("cf"), args, io);
}

void profileOpenCVFile(const QStringList &args, const ProfileStreams &io)
{
    runFamily(QStringLiteral("opencv"), args, io);
}

bool readAnswerPairs(const QString &path, QStringList *out, const ProfileStreams &io)
{
    QFile file(path);
    if (!AuxFile::isRegularFile(path, kMaxAnswerFileBytes) || !file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QStringDecoder(QStringDecoder::System).decode(file.readAll());
    file.close();
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString fileName = QFileInfo(QStringLiteral(__FILE__)).fileName();
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Tested before any trimming, so a line with a blank in front of "#" is read as a pair if
        // it has a comma.
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("//")))
            continue;
        // Fields behind the second are ignored: a.png,b.png,0.9 gives the pair a.png and b.png.
        const QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (fields.size() < 2)
            continue;
        const QString a = fields.at(0).trimmed();
        const QString b = fields.at(1).trimmed();
        // Only a notice: the pair is appended all the same. Names are compared before their quotes
        // go, so a quoted and an unquoted spelling of one name pass unreported.
        if (a == b)
            io.errLine(QStringLiteral("i,j is same  %1 %2").arg(fileName).arg(__LINE__));
        out->append(pairKey(folder.absoluteFilePath(unquoted(a)), folder.absoluteFilePath(unquoted(b))));
    }
    return true;
}
