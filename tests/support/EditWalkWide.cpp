// The wide walk (Walk::widen): outside changes that last over several
// steps, comparisons, rechecks, odd names and archives, and the check that
// an edit that failed left the collection as it was.
#include "support/EditWalk.h"

#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "platform/FileSystem.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

#include <QDir>

#include <algorithm>

using TestFiles::readFile;
using TestFiles::writeFile;

namespace EditWalk {

QString Walk::archiveOf(const QString &path) const
{
    // A file item is an archive (a renamed one may have lost its suffix, a
    // folder may have taken one), also while it is away.
    if (isFile(path))
        return path;
    if (isDir(path))
        return QString(); // a folder now at the name of a file that is away
    // Away itself: what went away last under the name says what it is. A
    // folder that took the name of a file lost earlier, and then went away
    // too, is no archive.
    for (const QList<Away> *list : {&aways, &lost}) {
        for (qsizetype i = list->size() - 1; i >= 0; --i) {
            const Away &a = list->at(i);
            if (!under(path, a.origin))
                continue;
            const QString parked = a.parked + path.mid(a.origin.size());
            if (isFile(parked))
                return path;
            if (isDir(parked))
                return QString();
        }
    }
    return QString();
}

bool Walk::isAway(const QString &path) const
{
    for (const Away &a : aways) {
        if (under(path, a.origin))
            return true;
    }
    for (const Away &a : lost) {
        if (under(path, a.origin) && !Platform::existsNoFollow(path))
            return true;
    }
    return false;
}

QList<QByteArray> Walk::contentsOf(const QString &path) const
{
    if (!bWide)
        return {readFile(path)};
    // A member of an archive: its bytes as the walk wrote them.
    QString archive = parentPath(path);
    while (!archive.isEmpty() && !isDir(archive) && archiveOf(archive).isEmpty())
        archive = parentPath(archive);
    if (!archive.isEmpty() && !isDir(archive)) {
        const QString member = path.mid(archive.size() + 1);
        QList<QByteArray> out;
        QStringList places{archive};
        for (const QList<Away> *list : {&aways, &lost}) {
            for (const Away &a : *list) {
                if (under(archive, a.origin))
                    places.append(a.parked + archive.mid(a.origin.size()));
            }
        }
        for (const QString &place : std::as_const(places)) {
            for (const auto &m : archives.value(readFile(place))) {
                if (m.first == member)
                    out.append(m.second);
            }
        }
        return out;
    }
    QList<QByteArray> out;
    if (isFile(path))
        out.append(readFile(path));
    out += formerBytes.value(path);
    for (const QList<Away> *list : {&aways, &lost}) {
        for (const Away &a : *list) {
            const QString parked = a.parked + path.mid(a.origin.size());
            if (under(path, a.origin) && isFile(parked))
                out.append(readFile(parked));
        }
    }
    return out;
}

QList<QByteArray> Walk::contentsBelow(const QString &itemPath) const
{
    QStringList places{itemPath};
    for (const QList<Away> *list : {&aways, &lost}) {
        for (const Away &a : *list) {
            if (under(a.origin, itemPath))
                places.append(a.parked + itemPath.mid(qMin(itemPath.size(), a.origin.size())));
            if (under(itemPath, a.origin))
                places.append(a.parked + itemPath.mid(a.origin.size()));
        }
    }
    QList<QByteArray> out;
    for (const QString &place : std::as_const(places)) {
        if (!archiveOf(itemPath).isEmpty()) {
            for (const auto &m : archives.value(readFile(place)))
                out.append(m.second);
            continue;
        }
        if (isFile(place)) {
            out.append(readFile(place)); // a file of the item, parked
            continue;
        }
        QStringList files;
        fileList(place, &files, true, true);
        for (const QString &f : std::as_const(files))
            out.append(readFile(f));
    }
    for (auto it = formerBytes.cbegin(); it != formerBytes.cend(); ++it) {
        if (under(it.key(), itemPath))
            out += it.value();
    }
    return out;
}

void Walk::makeWideTree()
{
    const QString tree = lAreas.first() + QStringLiteral("/t");
    auto content = [this] { return subject->content(int(rng.bounded(9u))); };
    // Folders and files whose names differ by case only, files without a
    // picture suffix (one of them a picture).
    for (const QString &folder : {QStringLiteral("w0"), QStringLiteral("W0")}) {
        const QString dir = join(tree, folder);
        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("A.jpg"), QStringLiteral("b.jpg"),
                                    QStringLiteral("0plain")})
            writeFile(join(dir, name), content());
        writeFile(join(dir, QStringLiteral("notes.txt")), "notes of " + folder.toUtf8());
        data->makeNode(dir);
    }
    if (!subject->takesArchives())
        return;
    for (int z = 0; z < 2; ++z) {
        QList<ZipWriter::Entry> entries;
        QList<QPair<QString, QByteArray>> members;
        for (const QString &name : {QStringLiteral("m.jpg"), QStringLiteral("M.jpg"), QStringLiteral("sub/n.jpg"),
                                    QStringLiteral("readme.txt")}) {
            const QByteArray bytes = name.endsWith(QStringLiteral(".txt")) ? QByteArray("readme") : content();
            entries.append({name, bytes});
            members.append({name, bytes});
        }
        const QString path = join(tree, QStringLiteral("z%1.zip").arg(z));
        if (!ZipWriter::makeZip(path, entries, true))
            continue;
        archives.insert(readFile(path), members);
        data->makeNode(path);
    }
}

bool Walk::wideStep(int index, quint32 r)
{
    if (r < 10)
        awayFor(index);
    else if (r < 15)
        rewrite();
    else if (r < 22)
        compareStep();
    else if (r < 25)
        modeConversionStep();
    else
        recheckStep();
    lTrail.append(QStringLiteral("%1: %2").arg(index).arg(strEdit));
    if (!strFault.isEmpty())
        return false;
    if (!countsAgree())
        return false;
    return agrees();
}

bool Walk::extraStep(int index, quint32 x)
{
    if (x < 12 && subject->converts())
        zipStep();
    else if (x < 18)
        writerStep();
    else
        closeStep();
    lTrail.append(QStringLiteral("%1: %2%3").arg(index).arg(strEdit, strOutside));
    undoOutside();
    if (!strFault.isEmpty())
        return false;
    if (!countsAgree())
        return false;
    return agrees();
}

void Walk::awayFor(int index)
{
    Node *n = pickItem();
    if (!n) {
        strEdit = QStringLiteral("away: no item");
        return;
    }
    QString path = pathOf(n);
    const QStringList names = namesOf(n);
    if (archiveOf(path).isEmpty() && !names.isEmpty() && rng.bounded(2u))
        path = join(path, pick(names));
    strEdit = QStringLiteral("away %1").arg(path);
    if (isAway(path) || !Platform::existsNoFollow(path))
        return;
    const QString parked = join(areaOf(path) + QStringLiteral("/aside"), freshName(QString()));
    const int back = index + 1 + int(rng.bounded(6u));
    if (QDir().rename(path, parked)) {
        aways.append({path, parked, back});
        strEdit += QStringLiteral(" until step %1").arg(back);
    }
}

void Walk::bringBack(int index, bool all)
{
    for (int i = int(aways.size()) - 1; i >= 0; --i) {
        const Away a = aways.at(i);
        if (!all && a.back > index)
            continue;
        aways.removeAt(i);
        if (Platform::existsNoFollow(a.origin) || !isDir(parentPath(a.origin)) || !QDir().rename(a.parked, a.origin)) {
            lost.append(a); // its name was taken, or its folder left
            lTrail.append(QStringLiteral("%1: %2 stays away").arg(index).arg(a.origin));
            continue;
        }
        lTrail.append(QStringLiteral("%1: back %2").arg(index).arg(a.origin));
        // A recheck meanwhile dropped its name: the item no longer lists it.
        for (Node *n : items()) {
            const QString dir = pathOf(n);
            if (a.origin.startsWith(dir + QLatin1Char('/')) && archiveOf(dir).isEmpty()) {
                QStringList files{a.origin};
                if (isDir(a.origin))
                    fileList(a.origin, &files, true, true);
                for (const QString &f : std::as_const(files)) {
                    if (!namesOf(n).contains(QDir(dir).relativeFilePath(f)))
                        unlisted.insert(f);
                }
            }
        }
    }
}

void Walk::rewrite()
{
    Node *n = pickFolderItem();
    const QString dir = n ? pathOf(n) : QString();
    const QString name = n ? pick(namesOf(n)) : QString();
    const QString path = join(dir, name);
    strEdit = QStringLiteral("rewrite %1").arg(path);
    if (name.isEmpty() || !isFile(path))
        return;
    const QByteArray old = readFile(path);
    QByteArray now = subject->content(int(rng.bounded(9u)));
    if (now == old)
        now = subject->content(int(rng.bounded(9u)));
    if (now == old || !writeFile(path, now))
        return;
    formerBytes[path].append(old);
    if (--counts[old] == 0)
        counts.remove(old);
    ++counts[now];
}

bool Walk::compareStep()
{
    Node *a = pickItem();
    Node *b = pickItem();
    if (!a || a == b) {
        strEdit = QStringLiteral("compare: no two items");
        return false;
    }
    strEdit = QStringLiteral("compare %1 %2").arg(pathOf(a), pathOf(b));
    if (data->edgeBetween(a, b, SetS) || data->edgeBetween(a, b, SetQ)) {
        // Two paired items: the views show their comparison.
        float s1 = 0, s2 = 0;
        data->compareKeys(a, b);
        data->compareDirs(a, b, &s1, &s2);
        return true;
    }
    // As the views link two items: lower address first.
    data->compareAndLink(std::min(a, b), std::max(a, b), false);
    return true;
}

bool Walk::recheckStep()
{
    strEdit = QStringLiteral("recheck");
    const QHash<Node *, Held> before = holdings();
    if (!subject->recheck())
        return compareStep();
    // Items the recheck took out are the collection's to free.
    for (int i = int(deletedFiles.size()) - 1; i >= 0; --i) {
        if (!data->containsNode(deletedFiles.at(i).item, SetAll))
            deletedFiles.removeAt(i);
    }
    if (!subject->recheckRelists())
        return true;
    // A folder whose fresh read gives no fingerprint stays as it was (its
    // names too): what it did not list stays unlisted.
    QSet<QString> still;
    for (Node *n : items()) {
        const auto it = before.constFind(n);
        if (it == before.cend() || it->path != pathOf(n) || it->names != namesOf(n))
            continue;
        for (const QString &u : std::as_const(unlisted)) {
            if (under(u, it->path))
                still.insert(u);
        }
    }
    unlisted = still;
    return true;
}

void Walk::follow(const QList<Move> &moves)
{
    auto moved = [&moves](const QString &p) {
        for (const Move &m : moves) {
            if (under(p, m.from))
                return m.to + p.mid(m.from.size());
        }
        return p;
    };
    // What is away moves with a folder that holds it; a move of the very
    // path that is away moved another item that took its name.
    for (QList<Away> *list : {&aways, &lost}) {
        for (Away &a : *list) {
            const bool taken = std::any_of(moves.cbegin(), moves.cend(), [&a](const Move &m) { return m.from == a.origin; });
            if (!taken)
                a.origin = moved(a.origin);
        }
    }
    QSet<QString> nowUnlisted;
    for (const QString &u : std::as_const(unlisted))
        nowUnlisted.insert(moved(u));
    unlisted = nowUnlisted;
    QHash<QString, QList<QByteArray>> former;
    for (auto it = formerBytes.cbegin(); it != formerBytes.cend(); ++it)
        former[moved(it.key())] += it.value();
    formerBytes = former;
    // A writer's file, and one rewritten in the dust only while it stays
    // there.
    for (Mapping &m : mappings)
        m.path = moved(m.path);
    QSet<QString> touched;
    for (const QString &p : std::as_const(touchedInDust)) {
        if (inDust(moved(p)) && moved(p) == p)
            touched.insert(p);
    }
    touchedInDust = touched;
}

QHash<Node *, Walk::Held> Walk::holdings()
{
    QHash<Node *, Held> out;
    for (Node *n : items())
        out.insert(n, {pathOf(n), namesOf(n), subject->prints(n)});
    return out;
}

QHash<ItemPair, QByteArray> Walk::pairTexts() const
{
    QHash<ItemPair, QByteArray> out;
    for (Edge *e : data->edgeList(SetAll)) {
        QList<Node *> ends;
        data->edgeNodes(e, ends);
        if (ends.size() == 2)
            out.insert(qMakePair(std::min(ends.at(0), ends.at(1)), std::max(ends.at(0), ends.at(1))),
                       data->pairText(e));
    }
    return out;
}

bool Walk::unchangedBy(const QHash<Node *, Held> &before, const QHash<ItemPair, QByteArray> &pairs)
{
    const QList<Node *> now = items();
    QSet<Node *> completed;
    if (!expect(now.size() == before.size(), "the failed edit changed the items"))
        return false;
    for (Node *n : now) {
        const auto it = before.constFind(n);
        if (!expect(it != before.cend(), "the failed edit changed the items"))
            return false;
        if (!expect(it->path == pathOf(n) && it->names == namesOf(n),
                    "the failed edit changed the names of " + it->path))
            return false;
        const QList<QByteArray> prints = subject->prints(n);
        // A completion may have made what the item lacked (from the files
        // as they are now, which the item checks have seen), never dropped
        // what it held.
        const bool kept = prints == it->prints || (subject->holdsAll(n) && prints.size() >= it->prints.size());
        if (!expect(kept, QStringLiteral("the failed edit changed the fingerprints of %1 (%2 held, %3 now)")
                              .arg(it->path)
                              .arg(it->prints.size())
                              .arg(prints.size())))
            return false;
        if (prints != it->prints)
            completed.insert(n);
    }
    // A completion that was stored takes the item's pairs to what it holds
    // now (they may have been made from an earlier read): those may change
    // or go, never come.
    const QHash<ItemPair, QByteArray> after = pairTexts();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const bool repaired = completed.contains(it.key().first) || completed.contains(it.key().second);
        if (!expect(pairs.value(it.key()) == it.value() || (repaired && pairs.contains(it.key())),
                    "the failed edit changed the pairs"))
            return false;
    }
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        const bool repaired = completed.contains(it.key().first) || completed.contains(it.key().second);
        if (!expect(after.contains(it.key()) || repaired, "the failed edit changed the pairs"))
            return false;
    }
    return true;
}

} // namespace EditWalk
