// Speed of the byte folder collection's pair making: 10,000 folders of 20
// digests each, in groups of five that share half their digests. Every folder
// asks the digest index for its candidates and is compared with each of them,
// as the pair-making stage of a search does. Prints comparisons per second,
// beside a reference: the same comparisons on the bare lists, without the
// index, the copies and the locks.
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/BinMatch.h"
#include "bin/DataBinDirFull.h"
#include "core/NodeBinDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFolders = 10000;
constexpr int kDigests = 20;
constexpr int kGroup = 5;  // folders sharing digests
constexpr int kShared = 10; // digests shared within a group

QByteArray digest(int n)
{
    return bytesMd5(QByteArray::number(n));
}

struct Folder
{
    QString path;
    QList<QString> names;
    QList<QByteArray> md5s;
};

std::vector<Folder> makeFolders()
{
    std::vector<Folder> folders(kFolders);
    for (int i = 0; i < kFolders; ++i) {
        Folder &f = folders[size_t(i)];
        f.path = QStringLiteral("/bench/%1/f%2").arg(i / kGroup).arg(i);
        for (int k = 0; k < kDigests; ++k) {
            f.names.append(QStringLiteral("img%1.jpg").arg(k, 2, 10, QLatin1Char('0')));
            const int id = k < kShared ? (i / kGroup) * kDigests + k : 1000000 + i * kDigests + k;
            f.md5s.append(digest(id));
        }
    }
    return folders;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    IniMng::instance()->setInt(NE_MAX, 10);
    const std::vector<Folder> folders = makeFolders();

    DataBinDirFull data;
    QList<Node *> items;
    QElapsedTimer fill;
    fill.start();
    for (const Folder &f : folders) {
        auto *n = new NodeBinDir(data.newNodeId(), f.path, f.names, f.md5s, 1);
        data.addNode(n, 1);
        items.append(n);
    }
    const double fillSec = fill.nsecsElapsed() / 1e9;

    QElapsedTimer run;
    run.start();
    qint64 comparisons = 0, similar = 0;
    QList<Node *> candidates;
    for (Node *n : std::as_const(items)) {
        data.candidateNodes(n, candidates);
        for (Node *c : std::as_const(candidates)) {
            if (!data.compareKeys(n, c).isEmpty())
                ++similar;
            ++comparisons;
        }
    }
    const double runSec = run.nsecsElapsed() / 1e9;

    // Reference: the same pairs compared on the bare lists.
    QElapsedTimer ref;
    ref.start();
    qint64 refComparisons = 0, refSimilar = 0;
    for (int i = 0; i < kFolders; ++i) {
        const int first = (i / kGroup) * kGroup;
        for (int j = first; j < first + kGroup; ++j) {
            if (j == i)
                continue;
            const Folder &a = folders[size_t(i)];
            const Folder &b = folders[size_t(j)];
            if (!compareBinSides({a.path, a.names, a.md5s}, {b.path, b.names, b.md5s}).isEmpty())
                ++refSimilar;
            ++refComparisons;
        }
    }
    const double refSec = ref.nsecsElapsed() / 1e9;

    const double rate = comparisons / runSec;
    const double refRate = refComparisons / refSec;
    std::printf("folders %d, digests per folder %d, filing %.3f s\n", kFolders, kDigests, fillSec);
    std::printf("through the index: %lld comparisons (%lld similar) in %.3f s: %.0f comparisons/s\n",
                static_cast<long long>(comparisons), static_cast<long long>(similar), runSec, rate);
    std::printf("bare lists:        %lld comparisons (%lld similar) in %.3f s: %.0f comparisons/s\n",
                static_cast<long long>(refComparisons), static_cast<long long>(refSimilar), refSec, refRate);
    std::printf("ratio index / bare: %.2f\n", rate / refRate);
    data.clearCollection();
    data.freeRetired();
    return 0;
}
