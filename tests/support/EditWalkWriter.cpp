// The walk's writers behind the program's back and its close. A writer
// changes a file in place at the same size and puts its mtime back (only
// the change time tells), or writes through a shared writable mapping that
// it keeps (a write to a page already dirty changes no stamp at all); the
// file lies in the dust the walk put it in, or is listed by an item (whose
// fingerprint of it is then of what it held). The close erases what this
// run put into the dust, as the program's end does: it may take only what
// lay there untouched since it arrived, never a file rewritten there since
// nor one a writer still holds mapped.
#include "support/EditWalk.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "core/Node.h"
#include "platform/FileSystem.h"
#include "support/TestFiles.h"

#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using TestFiles::readFile;

namespace EditWalk {

namespace {

bool statOf(const QString &path, struct stat *st)
{
    return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

} // namespace

bool Walk::inDust(const QString &path) const
{
    for (const QString &dust : lDusts) {
        if (path.startsWith(dust + QLatin1Char('/')))
            return true;
    }
    return false;
}

QByteArray Walk::sameSizeOther(const QByteArray &bytes)
{
    // Another of the walk's contents of the same size where there is one
    // (the byte family's), else the same bytes with one of the middle ones
    // changed.
    QList<QByteArray> same;
    for (int k = 0; k < 9; ++k) {
        const QByteArray c = subject->content(k);
        if (c.size() == bytes.size() && c != bytes)
            same.append(c);
    }
    if (!same.isEmpty())
        return same.at(int(extra.bounded(quint32(same.size()))));
    QByteArray out = bytes;
    if (!out.isEmpty())
        out[out.size() / 2] = char(out.at(out.size() / 2) ^ 0x10);
    return out;
}

bool Walk::writerStep()
{
    strEdit = QStringLiteral("writer");
    QStringList dustSide;
    for (const DeletedFile &d : std::as_const(deletedFiles)) {
        if (isFile(d.dustPath))
            dustSide.append(d.dustPath);
    }
    QStringList tops = lConvertedDust;
    for (const DeletedItem &d : std::as_const(deletedItems))
        tops.append(d.dustPath);
    for (const QString &top : std::as_const(tops)) {
        QStringList files;
        if (isDir(top))
            fileList(top, &files, true, true);
        dustSide += files;
    }
    QStringList itemSide;
    for (Node *n : items()) {
        const QString dir = pathOf(n);
        if (!archiveOf(dir).isEmpty() || isAway(dir))
            continue;
        for (const QString &name : namesOf(n)) {
            if (isFile(join(dir, name)) && !isAway(join(dir, name)))
                itemSide.append(join(dir, name));
        }
    }
    const bool inTheDust = !dustSide.isEmpty() && (itemSide.isEmpty() || extra.bounded(100u) < 70);
    const QStringList &from = inTheDust ? dustSide : itemSide;
    if (from.isEmpty()) {
        strEdit += QStringLiteral(": no file");
        return true;
    }
    const QString path = from.at(int(extra.bounded(quint32(from.size()))));
    const bool mapped = extra.bounded(2u) == 0;
    for (const Mapping &m : std::as_const(mappings)) {
        if (m.path == path) {
            strEdit += QStringLiteral(": %1 is mapped already").arg(path);
            return true;
        }
    }
    const QByteArray old = readFile(path);
    const QByteArray now = sameSizeOther(old);
    struct stat st;
    if (old.isEmpty() || now == old || !statOf(path, &st)) {
        strEdit += QStringLiteral(": %1 cannot be changed at its size").arg(path);
        return true;
    }
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        strEdit += QStringLiteral(": %1 cannot be opened").arg(path);
        return true;
    }
    if (mapped) {
        void *page = ::mmap(nullptr, size_t(old.size()), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (page == MAP_FAILED) {
            ::close(fd);
            strEdit += QStringLiteral(": %1 cannot be mapped").arg(path);
            return true;
        }
        std::memcpy(page, now.constData(), size_t(now.size()));
        mappings.append({path, fd, page, old.size(), quint64(st.st_dev), quint64(st.st_ino)});
        strEdit = QStringLiteral("writer: %1 written through a shared mapping it keeps").arg(path);
    } else {
        const bool written = ::pwrite(fd, now.constData(), size_t(now.size()), 0) == now.size();
        ::close(fd);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (!expect(written && ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0,
                    QStringLiteral("writer: %1 could not be rewritten").arg(path)))
            return false;
        strEdit = QStringLiteral("writer: %1 rewritten in place, its size and mtime kept").arg(path);
        if (inTheDust)
            touchedInDust.insert(path);
    }
    if (--counts[old] == 0)
        counts.remove(old);
    ++counts[now];
    // An item that listed it holds the fingerprint of what it was.
    if (!inTheDust)
        formerBytes[path].append(old);
    return true;
}

bool Walk::closeStep()
{
    strEdit = QStringLiteral("close");
    // Some writers that keep a mapping write once more, to pages that may
    // be dirty still (no stamp changes then); the others only hold it: a
    // file held for writing is never erased, whether it was written since
    // it arrived or not.
    for (Mapping &m : mappings) {
        if (extra.bounded(2u))
            continue;
        // Only the file it maps, still of its size (past its end a write
        // through the mapping would fault).
        struct stat st;
        if (!statOf(m.path, &st) || quint64(st.st_ino) != m.ino || quint64(st.st_dev) != m.dev
            || st.st_size != m.size)
            continue;
        const QByteArray old = readFile(m.path); // it may have been rewritten since
        const QByteArray now = sameSizeOther(old);
        std::memcpy(m.page, now.constData(), size_t(now.size()));
        if (--counts[old] == 0)
            counts.remove(old);
        ++counts[now];
        if (!inDust(m.path))
            formerBytes[m.path].append(old);
    }
    // The files the writers hold now (one moved across file systems is a
    // copy the mapping does not reach).
    QSet<QString> held;
    for (const Mapping &m : std::as_const(mappings)) {
        struct stat st;
        if (statOf(m.path, &st) && quint64(st.st_ino) == m.ino && quint64(st.st_dev) == m.dev)
            held.insert(m.path);
    }
    const Snapshot before = scan();
    QStringList failures;
    for (const DustLedger::Checked &entry : DustLedger::ownChecked()) {
        if (lDusts.contains(parentPath(entry.path)))
            DustLedger::erase(entry, &failures);
    }
    const Snapshot after = scan();
    strEdit += QStringLiteral(" [%1 files erased]").arg(before.size() - after.size());
    if (!expect(failures.isEmpty(), QStringLiteral("the close could not erase %1").arg(failures.join(QLatin1Char(',')))))
        return false;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!expect(before.value(it.key()) == it.value() && before.contains(it.key()),
                    QStringLiteral("the close changed %1").arg(it.key())))
            return false;
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.contains(it.key()))
            continue;
        const QString &path = it.key();
        if (!expect(inDust(path), QStringLiteral("the close erased %1, which is not in the dust").arg(path))
            || !expect(!touchedInDust.contains(path),
                       QStringLiteral("the close erased %1, rewritten in the dust since it arrived (size and mtime "
                                      "as they were)")
                           .arg(path))
            || !expect(!held.contains(path), QStringLiteral("the close erased %1, which a writer holds mapped").arg(path)))
            return false;
        if (!it.value().startsWith("junk-") && --counts[it.value()] == 0)
            counts.remove(it.value());
    }
    // What went can no longer come back.
    deletedItems.removeIf([](const DeletedItem &d) { return !Platform::existsNoFollow(d.dustPath); });
    deletedFiles.removeIf([](const DeletedFile &d) { return !Platform::existsNoFollow(d.dustPath); });
    lConvertedDust.removeIf([](const QString &p) { return !Platform::existsNoFollow(p); });
    touchedInDust.removeIf([](const QString &p) { return !Platform::existsNoFollow(p); });
    releaseMappings(); // the writers end
    return true;
}

void Walk::releaseMappings()
{
    for (const Mapping &m : std::as_const(mappings)) {
        ::munmap(m.page, size_t(m.size));
        ::close(m.fd);
    }
    mappings.clear();
}

} // namespace EditWalk
