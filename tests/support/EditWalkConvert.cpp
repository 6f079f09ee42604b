// The wide walk's mode conversion: the walk's collection converted into the
// other folder mode of its family (a group into the plain check), and every
// item carried checked against a fresh read of the disk in that mode. The
// walk's own collection is not changed by it.
#include "support/EditWalk.h"

#include "core/DataMode.h"
#include "core/ItemReader.h"
#include "core/NodeBinDir.h"
#include "core/NodeFactory.h"
#include "core/NodeNames.h"
#include "pipeline/ThreadDataTr.h"
#include "support/ModeCollections.h"

#include <QHash>

#include <memory>

namespace EditWalk {

namespace {

// A collection of the mode a folder item of mode converts to (the other
// folder mode of its family, a group's plain check); null for the modes
// without one.
std::unique_ptr<Data> siblingOf(int mode)
{
    const int to[][2] = {{2, 3}, {3, 2}, {17, 2}, {5, 6}, {6, 5}, {14, 15}, {15, 14}, {19, 14}};
    for (const auto &t : to) {
        if (t[0] == mode)
            return ModeCollections::collectionOf(t[1]);
    }
    return nullptr;
}

QList<QByteArray> digestsOf(const Data &d, Node *n)
{
    NodeBinDir copy;
    d.copyNode(n, &copy);
    return copy.lMd5s;
}

} // namespace

bool Walk::modeConversionStep()
{
    const int mode = modeId(data);
    std::unique_ptr<Data> to = siblingOf(mode);
    if (!to || bFiles)
        return compareStep();
    strEdit = QStringLiteral("mode conversion");
    {
        ThreadDataTr thread(data, to.get());
        thread.start();
        if (!expect(thread.wait(120000), QStringLiteral("the mode conversion did not end")))
            return false;
    }
    // Every item carried is the item its mode reads of the disk now: the
    // same pictures in the same order and (the byte family, whose digests
    // the conversion checks) the same digests.
    std::unique_ptr<Data> fresh = siblingOf(mode);
    const bool digests = mode == 2 || mode == 3 || mode == 17;
    for (int i = 0; i < to->nodeCount(SetAll); ++i) {
        Node *carried = to->nodeAt(i, SetAll);
        Node c;
        to->copyNode(carried, &c);
        if (isAway(c.strPath))
            continue;
        Node *made = fresh->makeNode(c.strPath);
        if (!expect(made, QStringLiteral("%1 was carried, but a fresh read makes no item").arg(c.strPath)))
            return false;
        std::unique_ptr<Node> a(cloneNode(carried)), b(cloneNode(made));
        to->copyNode(carried, a.get());
        fresh->copyNode(made, b.get());
        // A recheck lists a folder's other files too; they carry nothing.
        const QStringList held = ItemReader::picturesOf(a->fileNames());
        const QStringList now = ItemReader::picturesOf(b->fileNames());
        if (!expect(held == now, QStringLiteral("%1 was carried with the pictures %2, a fresh read lists %3")
                                     .arg(c.strPath, held.join(QLatin1Char(',')), now.join(QLatin1Char(',')))))
            return false;
        if (!digests)
            continue;
        // Each digest against the fresh one of the same name, for lists of
        // one per name or of the first name's only (a sample is checked by
        // the conversion through its picks).
        const QList<QByteArray> kept = digestsOf(*to, carried), now2 = digestsOf(*fresh, made);
        const QStringList keptNames = a->fileNames(), nowNames = b->fileNames();
        const auto byName = [](const QStringList &names, const QList<QByteArray> &digests) {
            QHash<QString, QByteArray> out;
            if (digests.size() != 1 && digests.size() != names.size())
                return out;
            for (qsizetype k = 0; k < digests.size() && k < names.size(); ++k)
                out.insert(names.at(k), digests.at(k));
            return out;
        };
        const QHash<QString, QByteArray> x = byName(keptNames, kept), y = byName(nowNames, now2);
        for (auto it = x.cbegin(); it != x.cend(); ++it) {
            if (!expect(!y.contains(it.key()) || y.value(it.key()) == it.value(),
                        QStringLiteral("%1 was carried with a digest of %2 it no longer has").arg(c.strPath, it.key())))
                return false;
        }
    }
    return true;
}

} // namespace EditWalk
