#include "core/Sampling.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "core/ItemReader.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

QList<int> samplePick(int count, int type, const std::function<bool(int)> &isImage)
{
    QList<int> picked;
    switch (type) {
    case FRIST:
        for (int i = 0; i < count; ++i) {
            if (isImage(i)) {
                picked.append(i);
                break;
            }
        }
        break;
    case BOUND2: {
        int stop = count;
        for (int i = 0; i < count; ++i) {
            if (isImage(i)) {
                picked.append(i);
                if (picked.size() == 2) {
                    stop = i;
                    break;
                }
            }
        }
        QList<int> back;
        for (int i = count - 1; i > stop && back.size() < 2; --i) {
            if (isImage(i))
                back.prepend(i);
        }
        picked.append(back);
        break;
    }
    case FULL:
        for (int i = 0; i < count; ++i) {
            if (isImage(i))
                picked.append(i);
        }
        break;
    default:
        break;
    }
    return picked;
}

void sampleFileKeys(QStringList paths, QList<QByteArray> *keys, int type)
{
    keys->clear();
    const QList<int> picked = ItemReader::sampled(paths, type);
    for (int i : picked)
        keys->append(AuxFile::md5(paths.at(i), -1));
}

void sampleDirFileKeys(QString folder, QStringList names, QList<QByteArray> *keys, int type)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + QLatin1Char('/') + name);
    sampleFileKeys(paths, keys, type);
}

void sampleZipEntryKeys(QList<ZipEntry> entries, QList<QByteArray> *keys, int type)
{
    keys->clear();
    const QList<int> picked =
        ItemReader::sampled(int(entries.size()), type, [&](int i) { return entries.at(i).strName; });
    for (int i : picked)
        keys->append(bytesMd5(entries.at(i).baData));
}

namespace {

// The member's name without empty, "." and ".." parts, "\" taken as "/".
QString insideName(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name.remove(QChar(0));
    QStringList kept;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part != QLatin1String(".") && part != QLatin1String(".."))
            kept.append(part);
    }
    return kept.join(QLatin1Char('/'));
}

} // namespace

bool zipGroupEntries(const QString &archive, QList<ZipEntry> *entries, QStringList *leftOut)
{
    QStringList left;
    if (!zipEntryInfoList(archive, entries, true, false, &left))
        return false;
    if (leftOut)
        leftOut->clear();
    for (const QString &name : std::as_const(left)) {
        // Named in the group as its bytes decode (U+FFFD for the bad ones),
        // as the items of older data files have it; never read by that name.
        const QString inside = insideName(QString::fromUtf8(AuxFile::standInBytes(name)));
        if (inside.isEmpty() || !ItemReader::carriesFingerprint(inside))
            continue;
        ZipEntry standIn;
        standIn.strName = inside;
        entries->append(standIn);
        if (leftOut)
            leftOut->append(name);
    }
    std::stable_sort(entries->begin(), entries->end(),
                     [](const ZipEntry &a, const ZipEntry &b) { return naturalLess(a.strName, b.strName); });
    return true;
}

namespace {

// The pick of *entries by type (the first most when most >= 0); read(unread)
// reads the picked members that are no stand-ins and returns those it could
// not read completely, which become stand-ins: dropping them would let a
// group that differs only there score as an exact copy.
QList<int> pickZipMembers(QList<ZipEntry> *entries, int type, int most,
                          const std::function<QList<int>(const QList<int> &)> &read)
{
    QList<int> picked =
        ItemReader::sampled(int(entries->size()), type, [entries](int i) { return entries->at(i).strName; });
    if (most >= 0 && picked.size() > most)
        picked.resize(most);
    QList<int> unread;
    for (int i : picked) {
        // A stand-in stays picked, unread: its fingerprint is empty.
        if (entries->at(i).nIndex >= 0)
            unread.append(i);
    }
    for (int i : read(unread))
        (*entries)[i].nIndex = -1;
    return picked;
}

} // namespace

MemoryBudget &sampledMemberBudget()
{
    static MemoryBudget budget(kSampledMemberBudget);
    return budget;
}

QList<int> sampleZipMembers(const QString &archive, QList<ZipEntry> *entries, int type, int most, qint64 maxRatio,
                            const std::function<void(int, const QByteArray &)> &visit, MemoryBudget *budget)
{
    return pickZipMembers(entries, type, most, [&](const QList<int> &unread) {
        return zipReadMembers(archive, *entries, unread, visit, maxRatio, budget);
    });
}

void sampleZipMemberKeys(const QString &archive, QList<ZipEntry> *entries, QList<QByteArray> *keys, int type,
                         int most)
{
    keys->clear();
    // Hashed as they inflate: no member is held whole.
    QHash<int, QByteArray> digests; // by place in *entries
    const QList<int> picked = pickZipMembers(entries, type, most, [&](const QList<int> &unread) {
        return zipMemberDigests(archive, *entries, unread, &digests);
    });
    for (int i : picked)
        keys->append(entries->at(i).nIndex >= 0 ? digests.value(i) : QByteArray());
}
