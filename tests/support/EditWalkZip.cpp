// The walk's folder <-> zip conversion, as the group views run it ("Zip
// ..." on one item, Subject::convert): a folder becomes an archive beside
// it, an archive a folder, and the source goes into the dust. The
// conversion has no undo; the walk takes it back by converting the new form
// again. Checked against the disk and a fresh read of it: the source went
// whole into the dust and the new form holds exactly its files, no file's
// content is lost, the new item is the one a fresh read makes, and its
// pairs include those the search's pairing gives a fresh read of the items.
#include "support/EditWalk.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/DataMode.h"
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "core/ItemPlace.h"
#include "core/Node.h"
#include "core/NodeNames.h"
#include "platform/FileSystem.h"
#include "support/ModeCollections.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

using TestFiles::readFile;

namespace EditWalk {

namespace {

QStringList namesOfItem(Node *n)
{
    return static_cast<NodeNames *>(n)->lFileNames;
}

// The paths of the items paired with n.
QSet<QString> partnerPaths(const Data &d, Node *n)
{
    QSet<QString> out;
    for (Edge *e : d.edgeList(SetAll)) {
        QList<Node *> ends;
        d.edgeNodes(e, ends);
        if (ends.size() == 2 && (ends.at(0) == n || ends.at(1) == n))
            out.insert((ends.at(0) == n ? ends.at(1) : ends.at(0))->strPath);
    }
    return out;
}

// The files below dir as found on the disk, by their names relative to it.
QMap<QString, QByteArray> filesBelow(const QString &dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path.mid(dir.size() + 1), readFile(path));
    }
    return out;
}

} // namespace

bool Walk::awayBelow(const QString &path) const
{
    for (const QList<Away> *list : {&aways, &lost}) {
        for (const Away &a : *list) {
            if (under(a.origin, path) || under(path, a.origin))
                return true;
        }
    }
    return false;
}

QSet<QString> Walk::dustEntries() const
{
    QSet<QString> out;
    for (const QString &dust : lDusts) {
        for (const QString &name :
             QDir(dust).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (!isProgramDirBookkeeping(name)) // the marker, the runs' journals
                out.insert(join(dust, name));
        }
    }
    return out;
}

bool Walk::zipStep()
{
    strEdit = QStringLiteral("zip/unzip");
    // Items with nothing away: a fresh read of them is what they hold.
    QList<Node *> can = items();
    can.removeIf([this](Node *n) { return awayBelow(pathOf(n)) || !Platform::existsNoFollow(pathOf(n)); });
    Node *n = nullptr;
    // Now and then the item converted last goes back.
    if (!lConverted.isEmpty() && extra.bounded(2u))
        n = data->nodeByPath(lConverted.last());
    if (!can.contains(n))
        n = can.isEmpty() ? nullptr : can.at(int(extra.bounded(quint32(can.size()))));
    if (!n) {
        strEdit += QStringLiteral(": no item");
        return true;
    }
    const QString source = pathOf(n);
    const bool toZip = archiveOf(source).isEmpty();
    strEdit = QStringLiteral("%1 %2").arg(toZip ? "zip" : "unzip", source);
    // In its way: the name it would take, the source or its folder
    // immutable (the source cannot go into the dust, or nothing can be made
    // beside it).
    const QString named = toZip ? source + QStringLiteral(".zip")
                                : (hasSuffix(source, QStringLiteral("zip")) ? source.chopped(4) : source + "_");
    const quint32 o = extra.bounded(100u);
    if (o < 15)
        takeName(named, extra.bounded(2u) == 0);
    else if (o < 22)
        setFlag(source, BinFixture::FileAttrs::Immutable);
    else if (o < 27)
        setFlag(parentPath(source), BinFixture::FileAttrs::Immutable);
    // A writer's mapping below it keeps a copy's source from being removed
    // across file systems: then the conversion fails, rightly.
    for (const Mapping &m : std::as_const(mappings)) {
        if (under(m.path, source))
            strOutside += QStringLiteral(" {%1 held by a writer}").arg(m.path);
    }
    const Snapshot before = scan();
    const QSet<QString> dustBefore = dustEntries();
    const QHash<Node *, Held> heldBefore = holdings();
    const QHash<ItemPair, QByteArray> pairsBefore = pairTexts();
    QSet<QString> pathsBefore;
    for (Node *m : items())
        pathsBefore.insert(pathOf(m));

    const QStringList listed = namesOf(n);
    const bool hasPicture = std::any_of(listed.cbegin(), listed.cend(), [](const QString &name) { return isImageFile(name); });
    bool shown = false;
    QString why;
    const bool ok = subject->convert(n, &shown, &why);
    if (!shown) {
        strEdit += QStringLiteral(" [no row to select]");
        return true;
    }
    QStringList made;
    for (Node *m : items()) {
        if (!pathsBefore.contains(pathOf(m)))
            made.append(pathOf(m));
    }
    strEdit += ok ? QStringLiteral(" [ok %1]").arg(made.join(QLatin1Char(','))) : QStringLiteral(" [failed: %1]").arg(why);
    if (!ok) {
        // Nothing moved, nothing made, the user told why; and only for a
        // cause the walk put in its way, or for an item whose edits left it
        // no picture (no group is made of what holds none).
        if (!expect(!why.isEmpty(), QStringLiteral("the conversion failed without a message"))
            || !expect(scan() == before, QStringLiteral("the disk after a failed conversion"))
            || !expect(!strOutside.isEmpty() || !hasPicture,
                       QStringLiteral("the conversion failed with nothing in its way (%1 holds %2)")
                           .arg(source, QStringList(filesBelow(source).keys()).join(QLatin1Char(',')))))
            return false;
        return unchangedBy(heldBefore, pairsBefore);
    }
    if (!expect(made.size() == 1 && !data->nodeByPath(source), QStringLiteral("the conversion left the items %1")
                                                                    .arg(made.join(QLatin1Char(',')))))
        return false;
    const QString target = made.first();
    if (!expect(parentPath(target) == parentPath(source) && archiveOf(target).isEmpty() == !toZip,
                QStringLiteral("the new form %1 of %2").arg(target, source)))
        return false;
    // The source went whole into the dust, under one new name.
    const QList<QString> arrived = (dustEntries() - dustBefore).values();
    if (!expect(arrived.size() == 1, QStringLiteral("the dust gained %1 entries").arg(arrived.size())))
        return false;
    const QString dust = arrived.first();
    const QList<Move> moves{{source, dust}};
    // The new form holds the source's files: an archive every file below
    // the folder, a folder every member of the archive.
    QMap<QString, QByteArray> members;
    if (toZip) {
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key().startsWith(source + QLatin1Char('/')))
                members.insert(it.key().mid(source.size() + 1), it.value());
        }
        QTemporaryDir unpacked;
        QString into = unpacked.path();
        if (!expect(extractZip(target, &into, false, nullptr) && filesBelow(into) == members,
                    QStringLiteral("the archive %1 does not hold the files of %2").arg(target, source)))
            return false;
    } else {
        for (const auto &m : archives.value(before.value(source)))
            members.insert(m.first, m.second);
    }
    Snapshot expected = applied(before, moves);
    if (toZip) {
        expected.insert(target, readFile(target));
    } else {
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            expected.insert(join(target, it.key()), it.value());
    }
    if (!expect(scan() == expected, QStringLiteral("the disk does not show the conversion")))
        return false;

    // The walk follows: the new content, the new item, what was below the
    // source now in the dust.
    if (toZip) {
        const QByteArray bytes = readFile(target);
        ++counts[bytes];
        QList<QPair<QString, QByteArray>> list;
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            list.append({it.key(), it.value()});
        archives.insert(bytes, list);
    } else {
        for (const QByteArray &bytes : std::as_const(members)) {
            if (!bytes.startsWith("junk-"))
                ++counts[bytes];
        }
    }
    follow(moves);
    lConvertedDust.append(dust);
    lConverted.removeAll(source);
    lConverted.append(target);
    for (int i = int(deletedFiles.size()) - 1; i >= 0; --i) {
        if (!data->containsNode(deletedFiles.at(i).item, SetAll))
            deletedFiles.removeAt(i); // its item is gone; what it put into the dust stays there
    }
    return convertedAgrees(target);
}

bool Walk::convertedAgrees(const QString &path)
{
    Node *n = data->nodeByPath(path);
    auto *walked = dynamic_cast<DataModeBase *>(data);
    std::unique_ptr<Data> freshData = ModeCollections::collectionOf(modeId(data));
    auto *fresh = dynamic_cast<DataModeBase *>(freshData.get());
    if (!expect(n && walked && fresh, QStringLiteral("no item at %1, or no fresh collection of its mode").arg(path)))
        return false;
    const auto emptied = qScopeGuard([&freshData] { freshData->clearCollection(); });
    // The item is the one a fresh read makes: its names in order, and its
    // fingerprints (or, completed by a comparison, all of them, which the
    // item check has seen).
    Node *f = fresh->makeNode(path);
    if (!expect(f, QStringLiteral("a fresh read of %1 makes no item").arg(path)))
        return false;
    if (!expect(namesOfItem(n) == namesOfItem(f),
                QStringLiteral("%1 lists %2, a fresh read %3")
                    .arg(path, namesOfItem(n).join(QLatin1Char(',')), namesOfItem(f).join(QLatin1Char(',')))))
        return false;
    if (!expect(subject->prints(n) == subject->prints(f) || subject->holdsAll(n),
                QStringLiteral("%1 does not hold the fingerprints a fresh read gives").arg(path)))
        return false;
    // Its pairs include those the search's pairing gives the items read
    // afresh, among the items that are what a fresh read makes of them (the
    // others hold what they held while a file was away, or a completion);
    // where the candidates depend on the collection's history, each pair's
    // text is checked against what the two hold (Subject::pairFault).
    if (!subject->candidatesExact())
        return true;
    QSet<QString> same;
    for (Node *m : items()) {
        const QString p = pathOf(m);
        if (m == n || awayBelow(p) || !Platform::existsNoFollow(p))
            continue;
        Node *g = fresh->makeNode(p);
        if (g && namesOfItem(g) == namesOfItem(m) && subject->prints(g) == subject->prints(m))
            same.insert(p);
    }
    QList<Node *> all;
    for (int i = 0; i < fresh->nodeCount(SetAll); ++i)
        all.append(fresh->nodeAt(i, SetAll));
    for (Node *x : std::as_const(all))
        linkWithCandidates(*fresh, x);
    // The walk's collection may know more than a fresh read: completions
    // its comparisons made, kept beside the items or stored in them (a
    // comparison with an item that holds what it held completes the new
    // item too, which then finds more partners). So every pair the fresh
    // read gives must be there; more may be.
    const QSet<QString> want = partnerPaths(*fresh, f) & same;
    const QSet<QString> have = partnerPaths(*data, n) & same;
    if (!expect(have.contains(want), QStringLiteral("%1 is paired with %2, a fresh read pairs it with %3")
                                         .arg(path, QStringList(have.values()).join(QLatin1Char(',')),
                                              QStringList(want.values()).join(QLatin1Char(',')))))
        return false;
    return true;
}

} // namespace EditWalk
