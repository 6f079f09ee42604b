#include "app/AuxZip.h"

#include "app/AuxFile.h"
#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/AuxZipName.h"
#include "app/FingerprintReads.h"
#include "app/LogMng.h"
#include "app/MemoryBudget.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMultiMap>
#include <QRegularExpression>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kPiece = 52428800; // 50 MiB: the largest single read

// Whether the open entry, of which got bytes were read, came whole: exactly
// expected bytes and a close without error (a CRC mismatch shows at the
// close). Closes it.
bool entryEndsWhole(QuaZipFile &file, qint64 got, qint64 expected)
{
    char extra;
    const bool longer = file.read(&extra, 1) > 0;
    file.close();
    return got == expected && !longer && file.getZipError() == UNZ_OK;
}

// Reads the open entry completely: true when it came whole.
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
    return entryEndsWhole(file, got, expected);
}

// Hands the open entry to piece as it inflates, kZipStreamPiece bytes at a
// time at most: true when it came whole.
bool streamEntry(QuaZipFile &file, qint64 expected, const std::function<void(const char *, qint64)> &piece)
{
    QByteArray buffer(int(qBound<qint64>(1, expected, kZipStreamPiece)), Qt::Uninitialized);
    qint64 got = 0;
    while (got < expected) {
        const qint64 n = file.read(buffer.data(), qMin<qint64>(buffer.size(), expected - got));
        if (n <= 0)
            break;
        piece(buffer.constData(), n);
        got += n;
    }
    return entryEndsWhole(file, got, expected);
}

void logSkipped(const QuaZip &zip, const QString &name, const QString &why)
{
    LogMng::warning(QStringLiteral("zip member skipped: %1 in %2: %3").arg(name, zip.getZipName(), why));
}

// Why the member-name rule passes over a member; empty when it is used.
QString whyPassedOver(const JudgedMember &m)
{
    switch (m.use) {
    case MemberUse::Used: return QString();
    case MemberUse::NotUtf8: return QStringLiteral("its name is not valid UTF-8");
    case MemberUse::Outside: return QStringLiteral("its name leaves the archive");
    case MemberUse::Twice: return QStringLiteral("another member has the same name");
    case MemberUse::FileAndFolder: return QStringLiteral("its name is a folder of the archive too");
    }
    return QString();
}

// The record of the archive's current entry, judged (judgeZipMembers) as
// judged, without bytes; false when it is left out: no readable record, a
// folder with skipDirs, a member the name rule passes over (never read
// under a name it does not have, nor by a name a data file could not hold
// or that another member has too) or a stated size above maxBytes (all
// logged, and the name of a member that is no folder noted in leftOut when
// given: a name held by several members once).
bool currentEntry(QuaZip &zip, int index, const JudgedMember *judged, bool skipDirs, qint64 maxBytes,
                  ZipEntry *entry, QStringList *leftOut = nullptr)
{
    QuaZipFileInfo64 info;
    ZipMemberName member;
    if (!judged || !zip.getCurrentFileInfo(&info) || !currentMemberName(zip, &member) || member.raw != judged->name.raw)
        return false;
    const QString &name = member.name;
    const bool folder = name.endsWith(QLatin1Char('/'));
    if (skipDirs && folder)
        return false;
    if (folder && judged->use == MemberUse::Used && judged->path.isEmpty())
        return false; // the archive's own folder: nothing to list
    QString why = whyPassedOver(*judged);
    if (why.isEmpty() && info.uncompressedSize > quint64(maxBytes))
        why = QStringLiteral("states %1 bytes, more than %2").arg(info.uncompressedSize).arg(maxBytes);
    if (!why.isEmpty()) {
        // A name that is not UTF-8 as its own bytes: two such names never
        // look alike.
        logSkipped(zip, member.lossless ? name : printableBytes(member.raw), why);
        if (leftOut && !folder && !judged->repeat)
            leftOut->append(member.lossless ? name : AuxFile::standInName(member.raw));
        return false;
    }
    entry->strName = name;
    entry->dtTime = info.dateTime;
    entry->uSize = quint32(info.uncompressedSize);
    entry->nIndex = index;
    return true;
}

// The judged member at index, null past the names that could be read.
const JudgedMember *judgedAt(const QList<JudgedMember> &judged, int index)
{
    return index >= 0 && index < judged.size() ? &judged.at(index) : nullptr;
}

void sortByName(QList<ZipEntry> *entries)
{
    std::stable_sort(entries->begin(), entries->end(),
                     [](const ZipEntry &a, const ZipEntry &b) { return naturalLess(a.strName, b.strName); });
}

} // namespace

ZipLimits ZipLimits::forListing()
{
    const qint64 physical = totalPhysicalMemory();
    ZipLimits l;
    l.maxTotalBytes = physical > 0 ? physical / 4 : qint64(1) << 30;
    l.maxEntryBytes = qMin(kZipMemberMaxBytes, l.maxTotalBytes);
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
    if (AuxFile::isRegularFile(zipPath) && zip.open(QuaZip::mdUnzip)) {
        const qint64 maxEntry = qMin<qint64>(limits.maxEntryBytes, std::numeric_limits<quint32>::max());
        qint64 total = 0;
        int index = -1;
        QList<JudgedMember> judged;
        judgeZipMembers(zip, &judged);
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            ZipEntry entry;
            ++index;
            if (!currentEntry(zip, index, judgedAt(judged, index), skipDirs, maxEntry, &entry))
                continue;
            if (qint64(entry.uSize) > limits.maxTotalBytes - total)
                continue; // too large to hold with the others: not read at all
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::ReadOnly))
                continue; // never listed with another entry's data
            if (!readWholeEntry(file, qint64(entry.uSize), &entry.baData)) {
                QuaZipFileInfo64 info;
                const bool encrypted = zip.getCurrentFileInfo(&info) && (info.flags & kZipEncrypted);
                logSkipped(zip, entry.strName, encrypted ? QStringLiteral("encrypted")
                                                         : QStringLiteral("damaged, or not of its stated size"));
                continue;
            }
            total += qint64(entry.uSize);
            out->append(entry);
        }
        zip.close();
    }
    if (sorted)
        sortByName(out);
    return true;
}

bool zipEntryInfoList(const QString &zipPath, QList<ZipEntry> *out, bool skipDirs, bool sorted,
                      QStringList *leftOut)
{
    if (zipPath.isEmpty() || !QFileInfo::exists(zipPath))
        return false;
    out->clear();
    if (leftOut)
        leftOut->clear();
    QuaZip zip(zipPath);
    if (AuxFile::isRegularFile(zipPath) && zip.open(QuaZip::mdUnzip)) {
        int index = -1;
        QList<JudgedMember> judged;
        judgeZipMembers(zip, &judged);
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            ZipEntry entry;
            ++index;
            if (currentEntry(zip, index, judgedAt(judged, index), skipDirs, kZipMemberMaxBytes, &entry, leftOut))
                out->append(entry);
        }
        zip.close();
    }
    if (sorted)
        sortByName(out);
    return true;
}

namespace {

// What reads one open member list[i] (e): true when it came whole.
using MemberRead = std::function<bool(int i, QuaZipFile &file, const ZipEntry &e)>;

// The members list[i] for i in which, in archive order, each checked against
// what was listed, its bounds and maxRatio before read gets it.
QList<int> readMembers(const QString &zipPath, const QList<ZipEntry> &list, const QList<int> &which,
                       qint64 maxRatio, const MemberRead &readMember)
{
    QList<int> failed;
    QMultiMap<int, int> wanted; // archive place -> position in list
    for (int i : which) {
        if (i < 0 || i >= list.size() || list.at(i).nIndex < 0)
            failed.append(i);
        else
            wanted.insert(list.at(i).nIndex, i);
    }
    auto next = wanted.constBegin();
    QuaZip zip(zipPath);
    if (!wanted.isEmpty() && AuxFile::isRegularFile(zipPath) && zip.open(QuaZip::mdUnzip)) {
        int index = -1;
        for (bool more = zip.goToFirstFile(); more && next != wanted.constEnd(); more = zip.goToNextFile()) {
            if (next.key() != ++index)
                continue;
            QuaZipFileInfo64 info;
            ZipMemberName member;
            const bool known = zip.getCurrentFileInfo(&info) && currentMemberName(zip, &member) && member.lossless;
            for (; next != wanted.constEnd() && next.key() == index; ++next) {
                const ZipEntry &e = list.at(next.value());
                // The archive must still hold, at that place, what was listed there.
                bool read = known && member.name == e.strName && info.uncompressedSize == e.uSize
                            && qint64(e.uSize) <= kZipMemberMaxBytes;
                if (read && maxRatio > 0 && info.uncompressedSize > quint64(maxRatio) * qMax<quint64>(info.compressedSize, 1)) {
                    logSkipped(zip, e.strName, QStringLiteral("inflates %1 bytes from %2, more than %3:1")
                                                   .arg(info.uncompressedSize).arg(info.compressedSize).arg(maxRatio));
                    failed.append(next.value());
                    continue;
                }
                if (read) {
                    QuaZipFile file(&zip);
                    read = file.open(QIODevice::ReadOnly) && readMember(next.value(), file, e);
                }
                if (!read) {
                    logSkipped(zip, e.strName, known && (info.flags & kZipEncrypted)
                                                   ? QStringLiteral("encrypted")
                                                   : QStringLiteral("damaged, changed, or not of its stated size"));
                    failed.append(next.value());
                }
            }
        }
        zip.close();
    }
    for (; next != wanted.constEnd(); ++next)
        failed.append(next.value()); // the archive is gone or shorter now
    std::sort(failed.begin(), failed.end());
    return failed;
}

} // namespace

QList<int> zipReadMembers(const QString &zipPath, const QList<ZipEntry> &list, const QList<int> &which,
                          const std::function<void(int, const QByteArray &)> &visit, qint64 maxRatio,
                          MemoryBudget *budget)
{
    return readMembers(zipPath, list, which, maxRatio, [&](int i, QuaZipFile &file, const ZipEntry &e) {
        // Held from before the member is read until visit is done with it.
        const MemoryBudget::Hold hold(budget, qint64(e.uSize));
        QByteArray bytes;
        if (!readWholeEntry(file, qint64(e.uSize), &bytes))
            return false;
        visit(i, bytes);
        return true;
    });
}

QList<int> zipMemberDigests(const QString &zipPath, const QList<ZipEntry> &list, const QList<int> &which,
                            QHash<int, QByteArray> *digests)
{
    return readMembers(zipPath, list, which, 0, [&](int i, QuaZipFile &file, const ZipEntry &e) {
        FingerprintReads::note();
        QCryptographicHash md5(QCryptographicHash::Md5);
        if (!streamEntry(file, qint64(e.uSize),
                         [&](const char *bytes, qint64 n) { md5.addData(QByteArrayView(bytes, n)); }))
            return false; // what was hashed of it is dropped: no digest
        digests->insert(i, md5.result());
        return true;
    });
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
