#include "app/BatchCommands.h"

#include "app/AuxValue.h"

BatchTarget::~BatchTarget() = default;

namespace BatchCommands {

namespace {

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

void say(std::FILE *err, const char *format, const QString &word)
{
    std::fprintf(err, format, word.toLocal8Bit().constData());
    std::fflush(err);
}

void call(const Command &c, const QString &arg, BatchTarget &t)
{
    const int number = arg.toInt(nullptr, 10);
    switch (c.id) {
    case Id::ChangeMode: t.scriptChangeMode(number); break;
    case Id::AddData: t.scriptAddData(arg); break;
    case Id::Load: t.scriptLoad(arg); break;
    case Id::Save: t.scriptSave(arg); break;
    case Id::SaveComp: t.scriptSaveComp(arg); break;
    case Id::SaveCache: t.scriptSaveCache(arg); break;
    case Id::ClearFileHist: t.scriptClearFileHist(); break;
    case Id::Clear: t.scriptClear(); break;
    // Read and without effect.
    case Id::Cache: parseBool(arg); break;
    case Id::CacheAppSize: t.scriptCacheAppSize(number); break;
    case Id::CacheBlockNum: t.scriptCacheBlockNum(number); break;
    case Id::NThread: t.scriptNThread(number); break;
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
    while (!list.isEmpty()) {
        const QString word = list.takeFirst();
        if (word.isEmpty())
            continue;
        const Command *c = find(word);
        if (!c) {
            say(err, "batch: unknown command \"%s\" skipped\n", word);
            continue;
        }
        if (c->id == Id::Exit)
            return true;
        QString arg;
        if (c->arg != Arg::None) {
            if (list.isEmpty()) {
                say(err, "batch: \"%s\" has no argument, skipped\n", word);
                continue;
            }
            arg = list.takeFirst();
        }
        call(*c, arg, target);
    }
    return false;
}

} // namespace BatchCommands
