#pragma once
// Picks a group's representative images by GRP_SIM_TYPE (FRIST, BOUND2,
// FULL; anything else picks none) and fingerprints each picked image. The
// output list is emptied first and gets one fingerprint per picked image, in
// picked order, also when a fingerprint comes out empty (unreadable file).
#include "app/AuxZip.h"
#include "app/MemoryBudget.h"
#include "features/GrpSimType.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

// Indexes 0..count-1 picked by type; isImage(i) tells which entries count.
// BOUND2: up to two from the front, then up to two from the back above the
// front's second image, never one twice.
QList<int> samplePick(int count, int type, const std::function<bool(int)> &isImage);

void sampleFileKeys(QStringList paths, QList<QByteArray> *keys, int type);
void sampleDirFileKeys(QString folder, QStringList names, QList<QByteArray> *keys, int type);
void sampleZipEntryKeys(QList<ZipEntry> entries, QList<QByteArray> *keys, int type);
// The entries of an archive taken as a group: those of zipEntryInfoList
// (folders left out, natural order) and a stand-in (nIndex -1) for each
// image member that the listing left out for its name or stated size, named
// by its name without the parts that would leave the archive. A stand-in is
// never read: the sampling gives it an empty fingerprint, so it counts in
// its group as a member without a match. leftOut (when given) receives the
// names of those members as the archive has them (as zipEntryInfoList
// gives them: AuxFile::standInBytes has a name's bytes back). False when there is no
// such file (zipEntryInfoList).
bool zipGroupEntries(const QString &archive, QList<ZipEntry> *entries, QStringList *leftOut = nullptr);

// The same over entries listed without bytes (zipEntryInfoList of archive,
// or zipGroupEntries, whose stand-ins are picked but never read): only the
// picked members are read, one at a time, each hashed as it inflates (never
// held whole). A picked member that cannot be read completely becomes a
// stand-in in *entries (nIndex -1) with an empty fingerprint: it counts in
// its group as a member without a match. A most of zero or more keeps only
// that many of the first picked (the others are not read).
void sampleZipMemberKeys(const QString &archive, QList<ZipEntry> *entries, QList<QByteArray> *keys, int type,
                         int most = -1);
// What sampleZipMemberKeys does, for a fingerprint of the whole member:
// visit(i, bytes) gets each picked member of *entries that is no stand-in
// (bounded as zipReadMembers with maxRatio reads, held in budget when one
// is given); returns the pick (indexes into *entries), each of whose
// members was visited once unless it is a stand-in afterwards.
QList<int> sampleZipMembers(const QString &archive, QList<ZipEntry> *entries, int type, int most, qint64 maxRatio,
                            const std::function<void(int, const QByteArray &)> &visit,
                            MemoryBudget *budget = nullptr);

// The members that picture sampling holds whole at once, every search and
// worker of the process together: each is held from before it is read until
// its picture is fingerprinted, so N workers over archives of 256 MiB
// members hold at most this much (and one member above it alone).
constexpr qint64 kSampledMemberBudget = qint64(512) << 20;
MemoryBudget &sampledMemberBudget();
