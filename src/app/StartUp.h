#pragma once
// Start-up option handling of the program entry, in its fixed order:
// "-ini", "-log", the dust folder, "-v", "-zud", "-ddebug",
// "-noddebug"/"-dnodebug", "-frmredir", "-prof", "-bcl". Options are whole,
// case-sensitive arguments; the first occurrence counts.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

class QCoreApplication;

struct StartOptions {
    enum Action {
        RunWindow,    // go on: translations, main window, batch, event loop
        PrintVersion, // "-v": print the version lines and end with 0
        RunProfile,   // "-prof": run profileMain(profileArgs) and end with 0
    };
    Action action = RunWindow;
    QStringList profileArgs; // every argument behind "-prof"
    QStringList batchList;   // the last argument behind "-bcl", split at ","
};

namespace StartUp {

// The program folder: QCoreApplication::applicationDirPath, or the folder
// named by the environment variable KIVO_PROGRAM_DIR when that is set (the
// test runner points it at a temporary folder, so that a run from the build
// folder leaves nothing there).
QString programFolder();

// Creates the settings (defaults), stores programDir into BIN_DIR, loads the
// settings file, opens the log, prepares the dust folder, bounds decoded
// pictures by the memory settings and applies the options. args is the
// argument list without the program path.
StartOptions readOptions(QStringList args, const QString &programDir);

// Whether readOptions will end the run before the window ("-v", "-prof"),
// read from the argument list alone (without the program path), so that
// such a run can start without a window system: no display is needed to
// print the version or run the benchmark.
bool endsBeforeWindow(const QStringList &args);

// Makes DUST_PATH an absolute, usable dust folder (and DRIVE_DUST_PATH its
// path below its mount point): the configured folder when it exists, else
// "dust" in the program folder, else one in the user's data folder, else
// one in the temp folder.
void prepareDustFolder(const QString &programDir);

// Removes what runs that ended left (their journals in the dust folders and
// in the user's run record, the unfinished copies of their moves across file
// systems there and where their journals say they began them, the folders
// such moves had set aside when their copies hold them) and takes this run's
// journal in the common dust folder, so other runs sharing it know; the
// copies and set-asides this run begins are noted in the run record from now
// on.
void useDustFolders();

// The word size that "-v" ("BIT=32bit") and the Help > Version box
// (" (32bit)") both give, as every earlier build gave it.
constexpr int kVersionBits = 32;

// The lines "-v" prints: "VER=" + VERSION and "BIT=32bit".
QString versionText();

// The program translation to load for the LANG value: ":/kivo_<lang>.qm"
// in lower case when that exists, else the one for the system language
// (Japanese: "ja", anything else: "en").
QString translationFile(const QString &lang, QLocale::Language systemLanguage,
                        const std::function<bool(const QString &)> &exists);

// Installs Qt's own translation for the system locale (when it loads) and
// the program translation (always), both children of app.
void installTranslations(QCoreApplication *app);

} // namespace StartUp
