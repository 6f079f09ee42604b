/*
 * Turns a flat list of words into calls on a BatchTarget, one command at a time. BatchRunner::next
 * takes a word, looks it up with find, checks its argument with wrongKind and passes both to call.
 * It loops while commands end within their calls; for a pending one it returns, and the target's
 * report through fnBatchStepEnded enters it again. The flags bInCall, bWaiting and bEnded keep
 * these two ways of going on apart. Every ending goes through finish, which emits sig_ended.
 */
#include "app/BatchCommands.h"

#include "app/AuxValue.h"

BatchTarget::~BatchTarget() = default;

namespace BatchCommands {

namespace {

// find returns the first match from the top, so a name used twice would reach only its upper row.
const QList<Command> kCommands = {
    {Id::ChangeMode, "changeMode", "cm", Arg::Int},
    {Id::Exit, "exit", nullptr, Arg::None},
    {Id::Exit, "fin", nullptr, Arg::None},
    {Id::Exit, "end", nullptr, Arg::None},
    {Id::AddData, "addData", "ad", Arg::Text},
    {Id::Load, "load", "l", Arg::Text},
    {Id::Save, "save", "s", Arg::Text},
    {Id::SaveComp, "saveComp", "sp", Arg::Text},
    {Id::SaveCache, "saveCache", "sc", Arg::Text},
    {Id::ClearFileHist, "clearFileHist", "clfh", Arg::None},
    {Id::Clear, "clear", "cl", Arg::None},
    {Id::Cache, "cache", "ca", Arg::Bool},
    {Id::CacheAppSize, "cacheAppSize", "cas", Arg::Int},
    {Id::CacheBlockNum, "cacheBlockNum", "cbn", Arg::Int},
    {Id::NThread, "nthread", "nth", Arg::Int},
};

} // namespace

} // namespace BatchCommands

namespace {

void say(std::FILE *err, const char *format, const QString &word)
{
    // The format must hold exactly one %s, for the word.
    std::fprintf(err, format, word.toLocal8Bit().constData());
    std::fflush(err);
}

} // namespace

namespace BatchCommands {

namespace {

// Why arg is not the kind of word c takes; empty when it is. A number is
// a whole decimal int, a switch one of parseBool's words: anything else
// would run the command with a value the caller never gave.
QString wrongKind(const Command &c, const QString &arg, int *number)
{
    bool ok = true;
    switch (c.arg) {
    // "12" passes; "12a", an empty word and "3000000000", which overflows an int, all fail.
    case Arg::Int:
        *number = arg.toInt(&ok, 10);
        return ok ? QString() : QStringLiteral("\"%1\" is not a number").arg(arg);
    case Arg::Bool:
        parseBool(arg, &ok);
        return ok ? QString() : QStringLiteral("\"%1\" is not a switch (true, false, 1, 0, t or f)").arg(arg);
    case Arg::None:
    case Arg::Text:
        break;
    }
    return QString();
}

void call(const Command &c, const QString &arg, int number, BatchTarget &t)
{
    switch (c.id) {
    case Id::ChangeMode: t.scriptChangeMode(number); break;
    case Id::AddData: t.scriptAddData(arg); break;
    case Id::Load: t.scriptLoad(arg); break;
    case Id::Save: t.scriptSave(arg); break;
    case Id::SaveComp: t.scriptSaveComp(arg); break;
    case Id::SaveCache: t.scriptSaveCache(arg); break;
    case Id::ClearFileHist: t.scriptClearFileHist(); break;
    case Id::Clear: t.scriptClear(); break;
    // Its word is checked and has no effect.
    case Id::Cache: break;
    case Id::CacheAppSize: t.scriptCacheAppSize(number); break;
    case Id::CacheBlockNum: t.scriptCacheBlockNum(number); break;
    case Id::NThread: t.scriptNThread(number); break;
    // next ends the batch before it would call this one; the case only completes the switch.
    case Id::Exit: break;
    }
}

} // namespace

const QList<Command> &table()
{
    return kCommands;
}

const Command *find(const QString &word)
{
    for (const Command &c : kCommands)
        if (word == QLatin1String(c.name) || (c.shortName && word == QLatin1String(c.shortName)))
            return &c;
    return nullptr;
}

bool run(QStringList list, BatchTarget &target, std::FILE *err)
{
    BatchRunner runner(std::move(list), target, err);
    runner.start();
    // A command still pending here gives false, and the runner's destructor then drops its
    // callback.
    return runner.hasEnded() && runner.end() == BatchRunner::End::Exit;
}

} // namespace BatchCommands

BatchRunner::BatchRunner(QStringList list, BatchTarget &t, std::FILE *err, QObject *parent)
    : QObject(parent), lList(std::move(list)), target(t), pErr(err)
{
}

BatchRunner::~BatchRunner()
{
    // The callback captures this runner, so it must not outlive it. The target in turn has to
    // outlive the runner.
    target.fnBatchStepEnded = nullptr;
}

void BatchRunner::start()
{
    next();
}

void BatchRunner::next()
{
    using namespace BatchCommands;
    while (!bEnded && !bWaiting) {
        if (lList.isEmpty()) {
            finish(End::ListDone);
            return;
        }
        const QString word = lList.takeFirst();
        if (word.isEmpty())
            continue;
        const Command *c = find(word);
        if (!c) {
            say(pErr, "batch: unknown command \"%s\" skipped\n", word);
            continue;
        }
        if (c->id == Id::Exit) {
            finish(End::Exit);
            return;
        }
        QString arg;
        if (c->arg != Arg::None) {
            if (lList.isEmpty()) {
                say(pErr, "batch: \"%s\" has no argument, skipped\n", word);
                continue;
            }
            // The next word is taken whatever it says: in load,save the word "save" is the path to
            // load. An empty word counts as an argument here too.
            arg = lList.takeFirst();
        }
        // Kept as members because failed() may need them after next has returned, when a pending
        // command reports its end.
        strWord = word;
        strArg = arg;
        int number = 0;
        const QString wrong = wrongKind(*c, arg, &number);
        if (!wrong.isEmpty()) {
            failed(wrong);
            return;
        }
        // Both flags are set before the call, as the target may report the end from inside it.
        bInCall = true;
        bEndedInCall = false;
        target.fnBatchStepEnded = [this] {
            // A report from within the call is only noted; the loop below goes on by itself.
            // Calling next here would start the next command inside the present one.
            if (bInCall) {
                bEndedInCall = true;
                return;
            }
            if (!bWaiting)
                return;
            // Cleared first, or the loop in next would stop at once.
            bWaiting = false;
            if (stepEnded())
                next();
        };
        call(*c, arg, number, target);
        bInCall = false;
        // Asked only when no report came during the call; waiting for a second report would stall
        // the batch.
        if (!bEndedInCall && target.batchStepPending()) {
            bWaiting = true;
            return;
        }
        if (!stepEnded())
            return;
    }
}

bool BatchRunner::stepEnded()
{
    // This can run from inside the callback itself. The target must have moved the function out
    // before calling it, or this assignment would destroy it while it runs.
    target.fnBatchStepEnded = nullptr;
    const QString why = target.batchStepFailure();
    if (why.isEmpty())
        return true;
    failed(why);
    return false;
}

void BatchRunner::failed(const QString &why)
{
    // For cm,x this gives "cm x", followed by the reason from wrongKind.
    const QString command = strArg.isEmpty() ? strWord : strWord + QLatin1Char(' ') + strArg;
    std::fprintf(pErr, "batch: %s failed: %s\n", command.toLocal8Bit().constData(), why.toLocal8Bit().constData());
    std::fflush(pErr);
    finish(End::Failed);
}

void BatchRunner::finish(End end)
{
    // The state is set before the signal, so a slot already finds hasEnded() true and end() final.
    bEnded = true;
    nEnd = end;
    emit sig_ended(end);
}
