#pragma once
// The batch commands after "-bcl": one flat list of command words and their
// arguments (as in cm,3,ad,/photos,s,/out/result), run one by one on the
// main window's script operations.
//
// Words are matched whole and case-sensitively against the long and short
// names, in table order. A command with an argument takes the next word.
// A number must be a whole decimal int and a switch a parseBool word
// ("cache" takes one and has no effect); a word of the wrong kind fails
// the command as below, before anything is called.
// "exit", "fin" and "end" end the batch and the program. A word that names
// no command is dropped with a line on the error stream; an empty word (two
// commas in a row) is dropped quietly. A command that needs an argument but
// stands last is dropped the same way as an unknown word.
//
// A command whose work goes on after its call returns (a search, a load, a
// save) is waited for: the runner goes on when the target reports its end,
// from the event loop, without waiting in a loop of its own. A command that
// failed ends the batch: "batch: <command> <argument> failed: <reason>" on
// the error stream, the rest of the list skipped.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

// What the batch drives. Each operation starts its command; unless
// batchStepPending() says so right after the call, the command has ended
// when the call returns. A pending command's end is reported by calling
// fnBatchStepEnded (set by the runner) once, from the event loop or within
// the call; the target takes it out first (std::exchange), as the runner
// may set the next one from inside.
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

    // The command just called still works.
    virtual bool batchStepPending() const { return false; }
    // Why the command that ended last failed; empty when it did not.
    virtual QString batchStepFailure() const { return QString(); }

    std::function<void()> fnBatchStepEnded;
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
// Runs the list on a target whose commands end within their calls; true
// when an end command ended it. Messages go to err.
bool run(QStringList list, BatchTarget &target, std::FILE *err = stderr);

} // namespace BatchCommands

// Runs a batch list command by command, going on when each has ended.
class BatchRunner : public QObject
{
    Q_OBJECT
public:
    enum class End {
        ListDone, // the list ran out: the program goes on for the user
        Exit,     // an end command: the program ends with 0
        Failed,   // a command failed: the program ends with 2
    };
    BatchRunner(QStringList list, BatchTarget &target, std::FILE *err = stderr, QObject *parent = nullptr);
    ~BatchRunner() override;

    // Runs commands until one waits for its work or the list ends.
    void start();
    bool hasEnded() const { return bEnded; }
    End end() const { return nEnd; }

signals:
    void sig_ended(BatchRunner::End end);

private:
    void next();
    // The command called last has ended: a failure ends the batch.
    bool stepEnded();
    // Ends the batch as failed, naming the command, its word and why.
    void failed(const QString &why);
    void finish(End end);

    QStringList lList;
    BatchTarget &target;
    std::FILE *pErr;
    QString strWord;
    QString strArg;
    bool bInCall = false;
    bool bEndedInCall = false;
    bool bWaiting = false;
    bool bEnded = false;
    End nEnd = End::ListDone;
};
