// A group's folder -> zip -> folder round trip as the group views make it
// (pack, read-back, the source into the dust and its look there; unpack,
// read-back, the archive into the dust and its look there), against a
// plain pack and unpack of the same files with no check at all, measured
// in the same run; and the round trip with the byte comparison the look
// after the move made before it compared stamps (the program before that
// change). Prints the seconds of each (best of the rounds) and the ratios.
//
//   bench_groupconversion [MiB] [across]   (default 100 MiB; "across": the
//                                            dust on /dev/shm, another file system)
//
// The files are incompressible, as pictures are.
#include "app/DustLedger.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "platform/FileSystem.h"
#include "views/GroupConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdio>
#include <random>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr qint64 kFile = qint64(4) << 20;

bool makeFolder(const QString &folder, qint64 bytes)
{
    std::mt19937_64 random(7);
    std::vector<quint64> block(size_t(kFile / 8));
    for (int i = 0; qint64(i) * kFile < bytes; ++i) {
        for (quint64 &w : block)
            w = random();
        QFile f(QStringLiteral("%1/sub%2/p%3.jpg").arg(folder).arg(i % 4).arg(i));
        QDir().mkpath(QFileInfo(f).path());
        if (!f.open(QIODevice::WriteOnly)
            || f.write(reinterpret_cast<const char *>(block.data()), kFile) != kFile)
            return false;
    }
    return true;
}

// The reference: every file packed as the conversion packs it, then the
// archive unpacked into a new folder; nothing read back.
bool plainRoundTrip(const QString &folder, const QString &work)
{
    const QString archive = work + "/plain.zip";
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QStringList files;
    for (const QString &sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &name : QDir(folder + "/" + sub).entryList(QDir::Files))
            files << sub + "/" + name;
    std::vector<char> buf(size_t(1) << 20);
    for (const QString &name : files) {
        QFile in(folder + "/" + name);
        QuaZipFile out(&zip);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, in.fileName())))
            return false;
        for (qint64 n; (n = in.read(buf.data(), qint64(buf.size()))) > 0;)
            out.write(buf.data(), n);
        out.close();
    }
    zip.close();
    QuaZip back(archive);
    if (!back.open(QuaZip::mdUnzip))
        return false;
    for (bool more = back.goToFirstFile(); more; more = back.goToNextFile()) {
        QuaZipFile member(&back);
        QFile out(work + "/plain/" + member.getActualFileName());
        QDir().mkpath(QFileInfo(out).path());
        if (!member.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        for (qint64 n; (n = member.read(buf.data(), qint64(buf.size()))) > 0;)
            out.write(buf.data(), n);
    }
    back.close();
    return QFile::remove(archive) && QDir(work + "/plain").removeRecursively();
}

// One conversion of the group at source as the view makes it. With
// bytesAfterMove the source in the dust is also compared byte for byte
// with its new form, as the look after the move did before it compared
// stamps: the program before that change.
bool convert(const QString &source, bool toZip, bool bytesAfterMove, QString *target)
{
    GroupConversion c;
    c.strSource = source;
    c.bToZip = toZip;
    convertGroupOnDisk(&c, [](const QString &, const QStringList &) { return true; });
    if (!c.bDone || !moveConvertedSourceToDust(&c))
        return false;
    *target = c.strTarget;
    if (!bytesAfterMove)
        return true;
    const QStringList own = DustLedger::ownEntries();
    return !own.isEmpty() && (toZip ? sameFiles(c.strTarget, own.last()) : sameFiles(own.last(), c.strTarget));
}

bool programRoundTrip(const QString &folder, bool bytesAfterMove)
{
    QString archive, back;
    QThread::msleep(20); // the folder the last round unpacked is as new
    bool ok = convert(folder, true, bytesAfterMove, &archive);
    // A source changed in the clock tick of its check has its bytes looked
    // at too: the archive was made a moment ago, a user's click comes later.
    QThread::msleep(20);
    ok = ok && convert(archive, false, bytesAfterMove, &back);
    // The dust's end, not timed: the next round finds it empty.
    for (const QString &entry : DustLedger::ownEntries())
        Platform::removeTree(entry);
    return ok && back == folder;
}

template<typename Step>
double bestSeconds(int rounds, Step step)
{
    double best = -1;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!step())
            return -1;
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (best < 0 || s < best)
            best = s;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const bool across = argc > 2 && QByteArray(argv[2]) == "across";
    IniMng::instance()->setDefaults();
    QTemporaryDir tmp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/bench_groupconversion-XXXXXX"));
    const QString folder = tmp.path() + "/data/g";
    const QString dust = (across ? shm.path() : tmp.path()) + "/dust";
    struct stat a, b;
    if (across && (!shm.isValid() || ::stat(QFile::encodeName(shm.path()).constData(), &a) != 0
                   || ::stat(QFile::encodeName(tmp.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)) {
        std::fprintf(stderr, "/dev/shm is no other file system here\n");
        return 1;
    }
    if (!prepareProgramDir(dust) || !makeFolder(folder, mib << 20)) {
        std::fprintf(stderr, "cannot make the files\n");
        return 1;
    }
    IniMng::instance()->setString(DUST_PATH, dust);
    IniMng::instance()->setBool(B_UNION_DUST, true);
    constexpr int kRounds = 3;
    const double plain = bestSeconds(kRounds, [&] { return plainRoundTrip(folder, tmp.path()); });
    const double before = bestSeconds(kRounds, [&] { return programRoundTrip(folder, true); });
    const double program = bestSeconds(kRounds, [&] { return programRoundTrip(folder, false); });
    if (plain <= 0 || program <= 0 || before <= 0) {
        std::fprintf(stderr, "a round trip failed\n");
        return 1;
    }
    std::printf("%lld MiB, dust %s: plain pack+unpack %.2f s; folder->zip->folder %.2f s (ratio %.2f), "
                "with the byte look after the move of before %.2f s (ratio %.2f); now/before %.3f\n",
                static_cast<long long>(mib), across ? "on another file system" : "beside the files", plain,
                program, program / plain, before, before / plain, program / before);
    DustLedger::release();
    return 0;
}
