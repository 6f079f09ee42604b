#pragma once
// Which entries of the dust folders this run put there, and which ones belong
// to other running Kivos.
//
// Several runs may share one dust folder (the default "./dust" of one
// installation). A run erases at its end only what it moved into the dust
// itself and what is still there as it was put there (not taken back by an
// undo, not replaced by another run's entry of the same name).
//
// So that the other runs know, every run keeps a journal in each dust folder
// it uses (".kivo-run.<pid>", a dot-file beside the entries) and holds an
// exclusive lock on it for as long as it runs: one line for each entry put in
// ("+name") or taken out ("-name"), the name percent-encoded. A journal in
// the user's run record (runRecordDir, outside every dust folder) names each
// copy across file systems the run begins ("*path"), wherever it goes, and
// each folder such a move takes out of its place (">aside from copy"), so
// that the next start finds what a kill left whichever dust folder it uses.
// A journal that nobody holds locked is left by a run that ended; its
// entries belong to nobody any more.
//
// Every function is safe to call from any thread.
#include "platform/CheckedRemoval.h"
#include "platform/TreeStamps.h"

#include <QList>

#include <QSet>
#include <QString>
#include <QStringList>

namespace DustLedger {

// Notes a move that succeeded: when to lies directly inside a dust folder of
// the settings in force it is this run's entry from now on, stamped whole as
// it arrived; when from was one of this run's entries it is no longer. Called by the move helpers of
// AuxDir and AuxPath, so every move into or out of the dust is noted.
void noteMove(const QString &from, const QString &to);

// An entry to erase with what was checked of it: every entry inside, as
// stamped, and (may be empty) the comparison of a file's bytes with what
// was checked, for where the erase can take no lease.
struct Checked {
    QString path;
    Platform::TreeStamps stamps;
    Platform::CheckedBytes bytes;
};

// This run's entries that are still in the dust as they were put there
// (every entry inside as stamped when it arrived, or as checked), in the
// order they arrived; one that changed since is logged and kept from then
// on. An entry that a move is taking out of the dust (an undo that runs) is
// not among them.
QList<Checked> ownChecked();
QStringList ownEntries(); // their paths

// An entry of this run's that it leaves in the dust, and why.
struct Kept {
    enum class Why {
        Changed,    // something inside changed after its check
        Arrived,    // something arrived inside after its check
        InUse,      // another program had a file of it open for writing
        NotRemoved, // the system refused to remove part of it
    };
    QString path;
    Why why = Why::Changed;
};
// Those still there, in the order they were kept.
QList<Kept> keptEntries();

// Erases what was checked of the entry, entry by entry, each only as it was
// checked and while no other program holds it open for writing
// (Platform::removeChecked); what stays is logged and, for this run's
// entries, kept from then on. False when the system refused a removal (the
// entry's path goes to *failures, may be null).
bool erase(const Checked &entry, QStringList *failures);

// What was checked of this run's entry (each entry inside it, as stamped
// once it had arrived; bytes as for Checked): from now on the end erases it
// only while every entry inside is still as stamped; one changed since keeps
// it there, off this run's list, with a log line. Nothing when entry is none
// of this run's.
void noteChecked(const QString &entry, const Platform::TreeStamps &stamps, const Platform::CheckedBytes &bytes = {});

// A move is about to take entry out of the dust (noteMove ends it, or
// noteStayed when the move failed): until then it is none to erase.
void noteLeaving(const QString &entry);
void noteStayed(const QString &entry);

// This run no longer erases the entry at its end (a source that changed
// after its check and could not leave the dust again): it stays there for
// the user. Its journal still names it, so the other runs leave it alone
// while this one runs.
void disown(const QString &entry);

// Takes this run's journal in dir (creating it, locked): from now on other
// runs know this run uses the folder. False when dir is no folder or the
// journal cannot be made.
bool useDir(const QString &dir);

// What the other running Kivos hold in dir.
struct OtherRuns {
    bool inUse = false;     // some other run holds a journal in dir
    bool everything = false; // a journal could not be read whole: all of dir is theirs
    QSet<QString> entries;  // full paths of their entries listed in dir
};
OtherRuns otherRunsIn(const QString &dir);

// The folder of this user's run record: $XDG_STATE_HOME/kivo/runs
// (~/.local/state/kivo/runs when that is not set).
QString runRecordDir();

// Notes in this run's journal of the run record (of the common dust folder
// when the record cannot be made) that a copy across file systems is begun
// under the temporary path part (Platform's move watcher).
void noteCopyBegun(const QString &part);

// Notes there that the source from of a folder move across file systems,
// whose checked copy stands at copy, leaves its place for the set-aside path
// aside (Platform's set-aside watcher).
void noteSetAside(const QString &aside, const QString &from, const QString &copy);

// The names of the journals (so the dust listings can leave them out).
bool isJournalName(const QString &name);

// Removes the journals in dir that no run holds (their runs ended), and
// first the torn copies such a run left where its journal says it began
// copies across file systems. A source folder it had set aside goes only
// when its copy still holds all of it; otherwise it is put back under its
// old name (or the first free name(n)), and a journal whose set-aside folder
// could be neither removed nor put back stays for the next start.
int removeStaleJournals(const QString &dir);

// Ends this run's use of the dust: its journals are removed, their locks
// released and its entries forgotten (they belong to nobody afterwards).
void release();

} // namespace DustLedger
