/*
 * Rechecks folder items in two steps: the names and the first file's digest decide whether a
 * folder changed, and the remaining files are read only if it did. An unchanged folder therefore
 * costs one file's hashing.
 */
#include "bin/ThreadBinDirPlainReNode.h"

#include "app/AuxFile.h"
#include "bin/BinFolderFiles.h"
#include "bin/DataBin.h"
#include "core/NodeBinDir.h"

namespace {

class TBDP_RN_Node2Node : public BinFolderRecheckStage
{
public:
    using BinFolderRecheckStage::BinFolderRecheckStage;

protected:
    void recheckFolder(Node *n, NodeBinDir &copy, const QStringList &files) override
    {
        const QList<QString> names = BinFolderFiles::relativeNames(copy.strPath, files);
        QByteArray first;
        // The list must hold at least one file, since first() may not be called on an empty one.
        if (!hashing([&] { first = AuxFile::md5(files.first()); }, KIVO_HERE))
            return;
        // value(0) yields an empty digest when the stored list is empty, where an index would be
        // out of range.
        if (names == copy.lFileNames && first == copy.lMd5s.value(0))
            return;
        // A changed folder gets every file hashed.
        QList<QByteArray> md5s{first};
        // The first digest is already in the list, so mid(1) leaves that file out: of three files,
        // two are read here.
        if (!hashing([&] { md5s.append(BinFolderFiles::md5List(files.mid(1))); }, KIVO_HERE))
            return;
        // An unreadable first file is no key: such folders are not duplicates.
        refileChanged(
            n,
            [&] {
                copy.lFileNames = names;
                copy.lMd5s = md5s;
                bins().updateNode(n, &copy);
            },
            !first.isEmpty());
    }
};

} // namespace

ThreadBinDirPlainReNode::ThreadBinDirPlainReNode(Data *data, const QList<Node *> &nodes, int startIndex,
                                                 QObject *parent)
    : BinRecheckMaster(data, nodes, startIndex, BinKey::FirstDigest, parent)
{
    setSource(KIVO_HERE);
    bCleanPath = false; // the stored path is tested through a copy, never rewritten
}

ThreadBinDirPlainReNode::~ThreadBinDirPlainReNode()
{
    stopAndWait();
}

void ThreadBinDirPlainReNode::runPipeline()
{
    runRecheck<RecheckFeed, TBDP_RN_Node2Node>();
}
