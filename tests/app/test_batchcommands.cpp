// The batch list after "-bcl": which words call which script operation with
// which argument, where the batch ends, and what is skipped.
#include "app/BatchCommands.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

// Records each operation the batch calls as text in calls, in call order, so a test can compare a
// whole run with one string list. Nothing is loaded, saved or opened here, which is why the rows
// can use paths such as "/r" that need not exist.
class RecordingTarget : public BatchTarget
{
public:
    void scriptChangeMode(int i) override { add("changeMode", i); }
    void scriptAddData(const QString &p) override { add("addData", p); }
    void scriptLoad(const QString &p) override { add("load", p); }
    void scriptSave(const QString &p) override { add("save", p); }
    void scriptSaveComp(const QString &p) override { add("saveComp", p); }
    void scriptSaveCache(const QString &p) override { add("saveCache", p); }
    // Operations without an argument are recorded as the bare name, with no parentheses.
    void scriptClearFileHist() override { calls << "clearFileHist"; }
    void scriptClear() override { calls << "clear"; }
    void scriptCacheAppSize(int mb) override { add("cacheAppSize", mb); }
    void scriptCacheBlockNum(int n) override { add("cacheBlockNum", n); }
    void scriptNThread(int n) override { add("nthread", n); }

    QStringList calls;

private:
    // An int is written in decimal, so add("changeMode", 1) gives "changeMode(1)".
    void add(const char *name, int v) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); }
    // Both strings go into a single arg() call, so a "%1" inside a path is kept as it is and not
    // replaced in a second pass.
    void add(const char *name, const QString &v) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), v); }
};

// Runs list (split at "," as main splits it) and returns the error lines.
QString runList(const QString &list, RecordingTarget &target, bool *ended)
{
    // The batch writes its messages to a C stream; a temporary file takes them so they can be read
    // back.
    std::FILE *err = std::tmpfile();
    *ended = BatchCommands::run(list.split(QLatin1Char(','), Qt::KeepEmptyParts), target, err);
    // A stream that was just written to must be repositioned before it is read; this also goes
    // back to the first message.
    std::rewind(err);
    QByteArray text;
    char buf[256];
    // A line longer than the buffer arrives in several pieces, which the appending joins again.
    while (std::fgets(buf, sizeof buf, err))
        text += buf;
    std::fclose(err);
    return QString::fromLocal8Bit(text);
}

} // namespace

class TestBatchCommands : public QObject
{
    Q_OBJECT

private slots:
    void commands_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("ended");
        // Tells only whether anything was written to the error stream; the wording is checked in
        // the other tests.
        QTest::addColumn<bool>("complains");

        QTest::newRow("full forms") << "changeMode,1,addData,/a,save,/r,exit"
                                    << QStringList{"changeMode(1)", "addData(/a)", "save(/r)"} << true << false;
        QTest::newRow("short forms") << "cm,1,ad,/a,ad,/b,s,/r,end"
                                     << QStringList{"changeMode(1)", "addData(/a)", "addData(/b)", "save(/r)"} << true << false;
        // No ending word closes this list, so the run reaches its last word and ended stays false.
        QTest::newRow("load and the other saves")
            << "load,/x,l,/y,saveComp,/c,sp,/d,saveCache,/e,sc,/f"
            << QStringList{"load(/x)", "load(/y)", "saveComp(/c)", "saveComp(/d)", "saveCache(/e)", "saveCache(/f)"}
            << false << false;
        QTest::newRow("clears") << "clearFileHist,clfh,clear,cl"
                                << QStringList{"clearFileHist", "clearFileHist", "clear", "clear"} << false << false;
        QTest::newRow("numbers") << "cacheAppSize,3000,cas,512,cacheBlockNum,7,cbn,8,nthread,4,nth,2"
                                 << QStringList{"cacheAppSize(3000)", "cacheAppSize(512)", "cacheBlockNum(7)",
                                                "cacheBlockNum(8)", "nthread(4)", "nthread(2)"}
                                 << false << false;
        // The sign is part of the number: "-3" is handed on as -3 without a range check, and "+12"
        // arrives as 12.
        QTest::newRow("signed numbers") << "nth,-3,cbn,+12,cm,0"
                                        << QStringList{"nthread(-3)", "cacheBlockNum(12)", "changeMode(0)"} << false << false;
        QTest::newRow("empty word skipped quietly") << "clfh,,end" << QStringList{"clearFileHist"} << true << false;
        QTest::newRow("unknown word skipped") << "foo,end" << QStringList{} << true << true;
        // "Save" is unknown and does not take "/r" with it, so "/r" is read as a command word too
        // and skipped; "cm,2" then runs as usual.
        QTest::newRow("case matters") << "Save,/r,cm,2" << QStringList{"changeMode(2)"} << false << true;
        // Were "true" or "0" not taken as the argument, it would be read as an unknown word and
        // complained about.
        QTest::newRow("cache takes its word, no effect") << "cache,true,ca,0,cm,1" << QStringList{"changeMode(1)"} << false << false;
        QTest::newRow("fin ends, rest ignored") << "fin,cm,1" << QStringList{} << true << false;
        // With no word left for its argument, save is not called; the list has run out, so this
        // does not count as ended.
        QTest::newRow("argument missing at the end") << "cm,1,save" << QStringList{"changeMode(1)"} << false << true;
        // "exit" becomes the path of the save, so it no longer ends the batch.
        QTest::newRow("argument is the next word whatever it is") << "s,exit" << QStringList{"save(exit)"} << false << false;
        QTest::newRow("empty list") << "" << QStringList{} << false << false;
    }

    void commands()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, calls);
        QFETCH(bool, ended);
        QFETCH(bool, complains);
        RecordingTarget target;
        bool wasEnded = false;
        const QString err = runList(list, target, &wasEnded);
        QCOMPARE(target.calls, calls);
        QCOMPARE(wasEnded, ended);
        QCOMPARE(!err.isEmpty(), complains);
    }

    // A word of the wrong kind ends the batch as failed, naming the command
    // and the word, before the command or anything behind it is called:
    // "cache,exit" must not take "exit" as its switch and leave the program
    // running, "cm,x" must not pick the first view.
    void wrongKindFails_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("calls");
        // The command as typed and its word, as they stand between "batch: " and " failed: " in
        // the error line.
        QTest::addColumn<QString>("named");
        QTest::newRow("view that is no number") << "clfh,changeMode,x,exit" << QStringList{"clearFileHist"} << "changeMode x";
        QTest::newRow("number with a tail") << "cbn,12abc,clfh" << QStringList{} << "cbn 12abc";
        // With an empty argument the message holds the command alone, without a space behind it.
        QTest::newRow("empty number") << "nth,,exit" << QStringList{} << "nth";
        // 99999999999 is above 2147483647, the largest 32-bit int.
        QTest::newRow("number too large for an int") << "cas,99999999999,exit" << QStringList{} << "cas 99999999999";
        QTest::newRow("fraction") << "nthread,2.5,exit" << QStringList{} << "nthread 2.5";
        QTest::newRow("cache before exit") << "clfh,cache,exit" << QStringList{"clearFileHist"} << "cache exit";
        QTest::newRow("short cache, no switch word") << "ca,yes,cl" << QStringList{} << "ca yes";
    }
    void wrongKindFails()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, calls);
        QFETCH(QString, named);
        RecordingTarget target;
        std::FILE *err = std::tmpfile();
        // The runner is used directly because runList() reports just a bool, while end() tells a
        // failed batch from other ends.
        BatchRunner runner(list.split(QLatin1Char(','), Qt::KeepEmptyParts), target, err);
        runner.start();
        // No event loop is run between start() and this check, so the failure has to be known when
        // start() returns.
        QVERIFY(runner.hasEnded());
        QCOMPARE(int(runner.end()), int(BatchRunner::End::Failed));
        QCOMPARE(target.calls, calls);
        std::rewind(err);
        char buf[512] = {};
        // Fails when nothing was written. Just the first line is read, so the failure must be the
        // first message.
        QVERIFY(std::fgets(buf, sizeof buf, err));
        std::fclose(err);
        const QString line = QString::fromLocal8Bit(buf);
        // The reason behind "failed: " is left open, so its wording can change without breaking
        // this test.
        QVERIFY2(line.startsWith(QStringLiteral("batch: %1 failed: ").arg(named)), qPrintable(line));
    }

    void unknownWordIsNamed()
    {
        RecordingTarget target;
        bool ended = false;
        const QString err = runList(QStringLiteral("cm,0,bogus,clfh"), target, &ended);
        QVERIFY2(err.contains(QLatin1String("bogus")), qPrintable(err));
        // "clfh" stands behind the unknown word and still runs.
        QCOMPARE(target.calls, (QStringList{"changeMode(0)", "clearFileHist"}));
    }

    // The README's table of batch commands names every command word with its
    // short form and whether it takes an argument, as the program reads them.
    void readmeTableMatchesTheCommands()
    {
        const QString data = qEnvironmentVariable("KIVO_TEST_DATA");
        if (data.isEmpty())
            QSKIP("KIVO_TEST_DATA is not set: run through CTest");
        // The README is looked for two levels above the test data folder.
        QFile readme(data + QStringLiteral("/../../README.md"));
        QVERIFY2(readme.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(readme.fileName()));
        const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
        const auto section = std::find_if(lines.cbegin(), lines.cend(),
                                          [](const QString &l) { return l.startsWith(QLatin1String("## Batch commands")); })
                             - lines.cbegin();
        // find_if() gives the end when no line matches, which makes section equal to lines.size().
        QVERIFY(section < lines.size());
        const qsizetype header = lines.indexOf(QStringLiteral("| Command | Short form | Argument | What it does |"), section);
        // indexOf() gives -1 for a missing header, which fails here as well. The header line must
        // match to the character.
        QVERIFY(header > section);
        static const QRegularExpression word(QStringLiteral("`([^`]+)`"));
        QStringList documented;
        // Starts two lines down, past the header and its separator row, and stops at the first
        // line that is no table row.
        for (qsizetype i = header + 2; i < lines.size() && lines.at(i).startsWith(QLatin1Char('|')); ++i) {
            const QStringList cells = lines.at(i).split(QLatin1Char('|'));
            // Four columns split into six parts, as the outer bars leave an empty part at each
            // end; cells 1 to 4 are the columns. A bar inside a cell would break the count.
            QVERIFY2(cells.size() == 6, qPrintable(lines.at(i)));
            const QString shortName = word.match(cells.at(2)).captured(1);
            const bool takesArgument = !cells.at(3).trimmed().isEmpty();
            // A cell may name several commands, which then share the row's short form and
            // argument. A row with `save`, `s` and some argument text gives "save s 1".
            for (auto it = word.globalMatch(cells.at(1)); it.hasNext();)
                documented << QStringLiteral("%1 %2 %3").arg(it.next().captured(1), shortName).arg(takesArgument);
        }
        QStringList commands;
        for (const BatchCommands::Command &c : BatchCommands::table())
            commands << QStringLiteral("%1 %2 %3")
                            .arg(QLatin1String(c.name), QLatin1String(c.shortName ? c.shortName : ""))
                            .arg(c.arg != BatchCommands::Arg::None);
        // Sorting makes the order of the rows irrelevant, while a command listed twice on one side
        // still fails the comparison.
        documented.sort();
        commands.sort();
        QCOMPARE(documented, commands);
    }
};

QTEST_GUILESS_MAIN(TestBatchCommands)
#include "test_batchcommands.moc"
