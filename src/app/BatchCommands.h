#pragma once
// The batch commands after "-bcl": one flat list of command words and their
// arguments (as in cm,3,ad,/photos,s,/out/result), run one by one on the
// main window's script operations before the event loop starts.
//
// Words are matched whole and case-sensitively against the long and short
// names, in table order. A command with an argument takes the next word;
// integers are read as decimal numbers, text that is no number giving 0.
// "exit", "fin" and "end" end the batch and the program. A word that names
// no command is dropped with a line on the error stream; an empty word (two
// commas in a row) is dropped quietly. A command that needs an argument but
// stands last is dropped the same way as an unknown word.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

// What the batch drives. Each operation returns when its work has ended.
class BatchTarget
{
public:
    virtual ~BatchTarget();
    virtual void scriptChangeMode(int index) = 0;
    virtual void scriptAddData(const QString &path) = 0;
    virtual void scriptLoad(const QString &path) = 0;
    virtual void scriptSave(const QString &path) = 0;
    virtual void scriptSaveComp(const QString &path) = 0;
    virtual void scriptSaveCache(const QString &path) = 0;
    virtual void scriptClearFileHist() = 0;
    virtual void scriptClear() = 0;
    virtual void scriptCacheAppSize(int mb) = 0;
    virtual void scriptCacheBlockNum(int n) = 0;
    virtual void scriptNThread(int n) = 0;
};

namespace BatchCommands {

enum class Id {
    ChangeMode, Exit, AddData, Load, Save, SaveComp, SaveCache,
    ClearFileHist, Clear, Cache, CacheAppSize, CacheBlockNum, NThread,
};
enum class Arg { None, Int, Text, Bool };

struct Command {
    Id id;
    const char *name;
    const char *shortName; // null: none ("exit", "fin", "end")
    Arg arg;
};

// Every command in matching order.
const QList<Command> &table();
// The command a word names; null for any other word.
const Command *find(const QString &word);
// Runs the list on target; true when an end command ended it. Messages on
// skipped words go to err.
bool run(QStringList list, BatchTarget &target, std::FILE *err = stderr);

} // namespace BatchCommands
