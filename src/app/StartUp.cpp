#include "app/StartUp.h"

#include "app/AuxDust.h"
#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

namespace {

// The command line while the options with a value are taken out of it:
// each word remembers its place in the whole line, so that "-prof" can pass
// on everything behind it, those options included.
class OptionWords
{
public:
    explicit OptionWords(const QStringList &all) : lAll(all), lWords(all)
    {
        for (int i = 0; i < all.size(); ++i)
            lPlaces.append(i);
    }

    const QStringList &words() const { return lWords; }

    // Takes option (and the argument behind it) out of the words. Returns
    // false when the option is not there; *value is then left.
    bool takeOption(const QString &option, QString *value, const QString &fallback)
    {
        const int at = lWords.indexOf(option);
        if (at < 0)
            return false;
        remove(at);
        if (at < lWords.size()) {
            *value = lWords.at(at);
            remove(at);
        } else {
            *value = fallback;
        }
        return true;
    }

    // Everything behind the first option in the words, from the whole line.
    bool takeRest(const QString &option, QStringList *rest) const
    {
        const int at = lWords.indexOf(option);
        if (at < 0)
            return false;
        *rest = lAll.mid(lPlaces.at(at) + 1);
        return true;
    }

private:
    void remove(int at)
    {
        lWords.removeAt(at);
        lPlaces.removeAt(at);
    }

    QStringList lAll;
    QStringList lWords;
    QList<int> lPlaces;
};

// "-ini" and "-log" with the words they take, out of the line first: a word
// that one of them takes is no option ("-log -v" names the log "-v").
struct ValueOptions {
    bool ini = false;
    QString iniFile;
    bool log = false;
    QString logFile;
};

OptionWords takeValueOptions(const QStringList &all, ValueOptions *found)
{
    OptionWords words(all);
    found->ini = words.takeOption(QStringLiteral("-ini"), &found->iniFile, QStringLiteral("kivo.ini"));
    found->log = words.takeOption(QStringLiteral("-log"), &found->logFile, QStringLiteral("log.txt"));
    return words;
}

// Takes option and every argument behind it out of args.
bool takeRest(QStringList &args, const QString &option, QStringList *rest)
{
    const int at = args.indexOf(option);
    if (at < 0)
        return false;
    *rest = args.mid(at + 1);
    args = args.mid(0, at);
    return true;
}

// The switches that count wherever they stand, also behind "-bcl": such a
// word there is the switch, never a batch list.
bool isSwitch(const QString &word)
{
    static const QStringList switches = {
        QStringLiteral("-v"),         QStringLiteral("-zud"),      QStringLiteral("-ddebug"),
        QStringLiteral("-noddebug"),  QStringLiteral("-dnodebug"), QStringLiteral("-frmredir"),
        QStringLiteral("-prof"),      QStringLiteral("-bcl"),
    };
    return switches.contains(word);
}

void setDriveDustPath(const QString &dust)
{
    // A dust folder at a mount point has no path below it; the per-drive
    // dust would then be every drive's root, so the old value stays.
    const QString below = driveDustPathFrom(dust);
    if (!below.isEmpty())
        IniMng::instance()->setString(DRIVE_DUST_PATH, below);
}

} // namespace

namespace StartUp {

void useDustFolders()
{
    // What runs that ended left behind goes (what they began outside the
    // dust is in the user's run record, whatever dust folder they used);
    // then the other runs see that this one uses the common dust folder,
    // before anything is deleted.
    DustLedger::removeStaleJournals(DustLedger::runRecordDir());
    for (const QString &dir : dustDirList()) {
        DustLedger::removeStaleJournals(dir);
        Platform::removeStaleMoveParts(dir);
    }
    DustLedger::useDir(IniMng::getString(DUST_PATH));
    Platform::setMovePartWatcher(DustLedger::noteCopyBegun);
    Platform::setSetAsideWatcher(DustLedger::noteSetAside);
}

QString programFolder()
{
    const QString set = qEnvironmentVariable("KIVO_PROGRAM_DIR");
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}

void prepareDustFolder(const QString &programDir)
{
    IniMng *ini = IniMng::instance();
    QString dust = absoluteCleanPath(ini->valString(DUST_PATH));
    if (QFileInfo(dust).isDir() && prepareDustDir(dust)) {
        ini->setString(DUST_PATH, dust);
        setDriveDustPath(dust);
        return;
    }
    dust = programDir + QStringLiteral("/dust");
    const bool existed = QFileInfo::exists(dust);
    if (prepareDustDir(dust)) {
        ini->setString(DUST_PATH, dust);
        if (!existed)
            setDriveDustPath(dust);
        return;
    }
    // An installed program cannot write its own folder. The temp folder
    // itself is never a dust folder: clearing it would take other files along.
    const QStringList fallbacks = {
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/dust"),
        QDir::tempPath() + QStringLiteral("/kivo_dust"),
    };
    for (const QString &candidate : fallbacks) {
        if (prepareDustDir(candidate)) {
            ini->setString(DUST_PATH, candidate);
            setDriveDustPath(candidate);
            return;
        }
    }
    ini->setString(DUST_PATH, fallbacks.last());
}

StartOptions readOptions(QStringList all, const QString &programDir)
{
    StartOptions out;
    ValueOptions values;
    OptionWords words = takeValueOptions(all, &values);
    IniMng *ini = IniMng::instance();
    ini->setString(BIN_DIR, programDir);

    ini->load(values.ini ? absoluteCleanPath(values.iniFile) : QString());

    if (values.log) {
        ini->setBool(B_LOG, true);
        LogMng::create(values.logFile);
        LogMng::writeStartLines();
        for (const QString &line : ini->takeRepairNotes())
            LogMng::warning(line);
    }

    QStringList args = words.words();
    prepareDustFolder(programDir);
    useDustFolders();
    applyPictureMemoryBound();

    if (args.contains(QStringLiteral("-v"))) {
        out.action = StartOptions::PrintVersion;
        return out;
    }

    if (args.contains(QStringLiteral("-zud")) && !ini->valBool(ZUD))
        ini->setBool(ZUD, true);
    if (args.contains(QStringLiteral("-ddebug")) && !ini->valBool(DDEBUG))
        ini->setBool(DDEBUG, true);
    if ((args.contains(QStringLiteral("-noddebug")) || args.contains(QStringLiteral("-dnodebug")))
        && ini->valBool(DDEBUG))
        ini->setBool(DDEBUG, false);
    if (args.contains(QStringLiteral("-frmredir")) && !ini->valBool(FRM_RE_DIRE))
        ini->setBool(FRM_RE_DIRE, true);

    // The benchmark gets every word behind "-prof", "-ini" and "-log" with
    // their values too: it counts them as the words of its own line.
    if (words.takeRest(QStringLiteral("-prof"), &out.profileArgs)) {
        out.action = StartOptions::RunProfile;
        return out;
    }

    QStringList batchArgs;
    if (takeRest(args, QStringLiteral("-bcl"), &batchArgs)) {
        // Each argument replaces the list: only the last one counts. A
        // switch behind the list ("-bcl cm,1,exit -zud") stays a switch.
        for (const QString &arg : batchArgs)
            if (!isSwitch(arg))
                out.batchList = arg.split(QLatin1Char(','), Qt::KeepEmptyParts);
    }
    return out;
}

bool endsBeforeWindow(const QStringList &all)
{
    ValueOptions values;
    const QStringList words = takeValueOptions(all, &values).words();
    return words.contains(QStringLiteral("-v")) || words.contains(QStringLiteral("-prof"));
}

QString versionText()
{
    return QStringLiteral("VER=%1\nBIT=%2bit\n").arg(IniMng::getString(VERSION)).arg(kVersionBits);
}

QString translationFile(const QString &lang, QLocale::Language systemLanguage,
                        const std::function<bool(const QString &)> &exists)
{
    const QString pattern = QStringLiteral(":/kivo_%1.qm");
    if (!lang.isEmpty()) {
        const QString file = pattern.arg(lang.toLower());
        if (exists(file))
            return file;
    }
    return pattern.arg(systemLanguage == QLocale::Japanese ? QStringLiteral("ja")
                                                           : QStringLiteral("en"));
}

void installTranslations(QCoreApplication *app)
{
    const QString file = translationFile(IniMng::getString(LANG), QLocale::system().language(),
                                         [](const QString &f) { return QFile::exists(f); });

    auto *qtTranslator = new QTranslator(app);
    if (qtTranslator->load(QStringLiteral("qt_") + QLocale::system().name(),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app->installTranslator(qtTranslator);

    auto *kivoTranslator = new QTranslator(app);
    static_cast<void>(kivoTranslator->load(file));
    app->installTranslator(kivoTranslator);
}

} // namespace StartUp
