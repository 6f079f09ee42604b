/*
 * Takes a benchmark from its arguments to its printed results. Answer files and flags are cut out
 * of the argument list first, then the family prepares and makes a collection and a search over
 * the target, and the search runs to its end before anything is read from the collection. The node
 * and edge counts are printed after every finished search; the pairs are visited only when a
 * listing or a score was asked for.
 */
#include "benchmark/ProfileRun.h"

#include "app/AuxPath.h"
#include "benchmark/ProfileAux.h"
#include "benchmark/ProfileFamily.h"
#include "benchmark/ProfilePairs.h"
#include "benchmark/ProfileScore.h"
#include "benchmark/ProfileStreams.h"
#include "core/Data.h"
#include "pipeline/PipelineMaster.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The answer file of option (-r or -s) into list. True when the option came
// with a file name: the run then reports a score, also when the file could
// not be read.
bool takeAnswerFile(QStringList &args, const QString &option, const QString &target, AnswerList &list,
                    const ProfileStreams &io)
{
    const int at = args.indexOf(option);
    if (at < 0)
        return false;
    // With the option gone, its file name has moved to the same index, where takeAt below picks it
    // up.
    args.removeAt(at);
    if (at >= args.size()) {
        io.errLine(QStringLiteral("Err: no arg after ") + option);
        return false;
    }
    QString path = args.takeAt(at);
    // A name that does not exist as given is tried below the target folder.
    if (!QFileInfo::exists(path))
        path = target + QDir::separator() + path;
    if (!QFileInfo::exists(path)) {
        io.errLine(QStringLiteral("Err: not found right file"));
        io.errLine(QStringLiteral("  ") + path);
    }
    QStringList keys;
    if (readAnswerPairs(path, &keys, io)) {
        list.add(keys);
    } else {
        io.outLine(QStringLiteral("Err: parse error "));
        io.errLine(QStringLiteral("  ") + path);
    }
    return true;
}

bool takeFlag(QStringList &args, const QString &flag)
{
    return args.removeOne(flag);
}

} // namespace

void runProfile(QStringList args, ProfileFamily &family, const ProfileStreams &io)
{
    // Index 0 is the keyword, so a family with two arguments of its own has its target at index 3.
    const int targetAt = 1 + family.argumentsBeforeTarget();
    if (args.size() <= targetAt + 1) {
        io.errLine(QStringLiteral("arg error"));
        io.errLine(family.usageLine());
        io.errLine(QStringLiteral("   [-r (ansRight)]"));
        io.errLine(QStringLiteral("   [-s (ansSimi)]"));
        return;
    }
    if (!family.readArguments(args, io))
        return;
    const QString target = args.at(targetAt);
    if (!isDir(target)) {
        io.errLine(QStringLiteral("パスが存在しません"));
        io.outLine(QStringLiteral("  ") + target);
        return;
    }

    ProfileScore score(family.hasSimilarity());
    bool answers = takeAnswerFile(args, QStringLiteral("-r"), target, score.right, io);
    // The call stands left of the || so that -s is taken out and read even when -r already gave
    // true.
    answers = takeAnswerFile(args, QStringLiteral("-s"), target, score.similar, io) || answers;
    const bool bruteForce = takeFlag(args, QStringLiteral("-bootforce"));
    const bool listing = takeFlag(args, QStringLiteral("-out"));

    if (!family.prepare(io))
        return;
    // Declared before the search, which is given a raw pointer to it, so on an early return it is
    // destroyed after the search.
    std::unique_ptr<Data> data = family.makeCollection();
    std::unique_ptr<PipelineMaster> search = data ? family.makeSearch(data.get(), {target}) : nullptr;
    if (!search) {
        io.errLine(QStringLiteral("Err: this build has no search for \"%1\"").arg(args.at(0)));
        return;
    }
    // No event loop runs meanwhile: the search's signals reach nobody.
    search->start();
    search->wait();
    search.reset();

    io.outLine(QStringLiteral("  nNode,%1").arg(data->nodeCount(SetAll)));
    io.outLine(QStringLiteral("  nEdge,%1").arg(data->edgeCount(SetAll)));
    // Brute force alone thus compares nothing: without -out or an answer file the run ends at the
    // counts.
    if (!listing && !answers)
        return;
    // One visit serves the listing and the score: the pairs and their
    // similarities come out the same each time.
    const int listed = visitProfilePairs(*data, family, bruteForce, target, [&](const ProfilePair &p) {
        if (listing)
            io.outLine(family.hasSimilarity() ? p.key + QLatin1Char(',') + QString::fromLocal8Bit(p.text) : p.key);
        if (answers)
            score.score(p.key, p.value);
    });
    if (listing)
        io.outLine(QStringLiteral("count,%1").arg(listed));
    if (answers)
        score.report(io);
}
