#include "app/AuxZip.h"

#include "app/AuxMemory.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kPiece = 52428800; // 50 MiB: the largest single read

// Reads the open entry completely: true when exactly expected bytes came and
// the entry closed without error (a CRC mismatch shows up at the close).
bool readWholeEntry(QuaZipFile &file, qint64 expected, QByteArray *data)
{
    data->clear();
    qint64 got = 0;
    // Grow as bytes really arrive, so a lying stated size costs no memory.
    while (got < expected) {
        const qint64 piece = qMin(kPiece, expected - got);
        data->resize(got + piece);
        const qint64 n = file.read(data->data() + got, piece);
        if (n <= 0)
            break;
        got += n;
    }
    data->resize(got);
    char extra;
    const bool longer = file.read(&extra, 1) > 0;
    file.close();
    return got == expected && !longer && file.getZipError() == UNZ_OK;
}

} // namespace

ZipLimits ZipLimits::forListing()
{
    const qint64 physical = totalPhysicalMemory();
    ZipLimits l;
    l.maxTotalBytes = physical > 0 ? physical / 4 : qint64(1) << 30;
    l.maxEntryBytes = qMin<qint64>(std::numeric_limits<quint32>::max(), l.maxTotalBytes);
    return l;
}

ZipLimits ZipLimits::forExtracting()
{
    ZipLimits l;
    l.maxEntryBytes = std::numeric_limits<qint64>::max();
    l.maxTotalBytes = std::numeric_limits<qint64>::max();
    return l;
}

bool zipEntryList(const QString &zipPath, QList<ZipEntry> *out, bool skipDirs, bool sorted)
{
    return zipEntryList(zipPath, out, skipDirs, sorted, ZipLimits::forListing());
}

bool zipEntryList(const QString &zipPath, QList<ZipEntry> *out, bool skipDirs, bool sorted,
                  const ZipLimits &limits)
{
    if (zipPath.isEmpty() || !QFileInfo::exists(zipPath))
        return false;
    out->clear();
    QuaZip zip(zipPath);
    if (zip.open(QuaZip::mdUnzip)) {
        const qint64 maxEntry = qMin<qint64>(limits.maxEntryBytes, std::numeric_limits<quint32>::max());
        qint64 total = 0;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFileInfo64 info;
            if (!zip.getCurrentFileInfo(&info))
                continue;
            if (skipDirs && info.name.endsWith(QLatin1Char('/')))
                continue;
            const quint64 stated = info.uncompressedSize;
            if (stated > quint64(maxEntry) || qint64(stated) > limits.maxTotalBytes - total)
                continue; // too large to hold: not read at all
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::ReadOnly))
                continue; // never listed with another entry's data
            ZipEntry entry;
            entry.strName = info.name;
            entry.dtTime = info.dateTime;
            entry.uSize = quint32(stated);
            if (!readWholeEntry(file, qint64(stated), &entry.baData))
                continue; // damaged or lying about its size
            total += qint64(stated);
            out->append(entry);
        }
        zip.close();
    }
    if (sorted) {
        std::stable_sort(out->begin(), out->end(), [](const ZipEntry &a, const ZipEntry &b) {
            return naturalLess(a.strName, b.strName);
        });
    }
    return true;
}

bool naturalLess(const QString &a, const QString &b)
{
    auto digitFirst = [](const QString &s) {
        return !s.isEmpty() && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('9');
    };
    if (!digitFirst(a) && !digitFirst(b)) {
        // \d with Unicode properties, as the old pattern engine had it: other
        // digits match but do not convert, and the plain comparison decides.
        static thread_local const QRegularExpression re(QStringLiteral("(\\D*)(\\d+)\\D*$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch ma = re.match(a);
        const QRegularExpressionMatch mb = re.match(b);
        if (ma.hasMatch() && mb.hasMatch()) {
            bool okA = false, okB = false;
            const int na = ma.captured(2).toInt(&okA, 10);
            const int nb = mb.captured(2).toInt(&okB, 10);
            if (okA && okB && ma.captured(1).toLower() == mb.captured(1).toLower())
                return na < nb;
        }
    }
    return a.toLower() < b.toLower();
}
