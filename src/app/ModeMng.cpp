/*
 * Turns mode numbers into titles, explanations, file suffixes and short codes, and converts mode
 * and menu names to and from numbers. The tables are indexed by the number itself, so their order
 * is what gives each entry its meaning. ModeMng copies the mode texts into parallel lists when
 * instance() first builds it, and the static getters read from those lists. The name functions at
 * the end use the constant tables directly and need no instance.
 */
#include "app/ModeMng.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

struct ModeText {
    const char *title;
    const char *explain;
    const char *suffix;
    const char *code;
};

// The row number is the mode, in step with kModeNames. The empty rows hold their places, and
// removing one would shift every mode after it.
const ModeText kModes[20] = {
    {"", "", "", ""},
    {QT_TRANSLATE_NOOP("QObject", "File-Binary"),
     QT_TRANSLATE_NOOP("QObject", "Every file, Compare MD5 of file"), ".bf.kivo", "BF"},
    {QT_TRANSLATE_NOOP("QObject", "Dir-Binary (Plain Check)"),
     QT_TRANSLATE_NOOP("QObject", "Every dir, Compare MD5 of 1st file in the dir"), ".bdp.kivo", "BDP"},
    {QT_TRANSLATE_NOOP("QObject", "Dir-Binary (Full)"),
     QT_TRANSLATE_NOOP("QObject", "Every dir, Compare MD5 of all files in the dir"), ".bdf.kivo", "BDF"},
    {QT_TRANSLATE_NOOP("QObject", "File-Color"),
     QT_TRANSLATE_NOOP("QObject", "Every file, Compare full color feature of file"), ".cf.kivo", "CF"},
    {QT_TRANSLATE_NOOP("QObject", "Dir-Color (Plain Check)"),
     QT_TRANSLATE_NOOP("QObject", "Every dir, Compare full color feature of 1st file in the dir"),
     ".cdp.kivo", "CDP"},
    {QT_TRANSLATE_NOOP("QObject", "Dir-Color (Full)"),
     QT_TRANSLATE_NOOP("QObject", "Eery dir, Compare full color feature of all files in the dir"),
     ".cdf.kivo", "CDF"},
    {"", "", "", ""}, // 7 Y_FILE
    {"", "", "", ""}, // 8 Y_DIR_PLAIN
    {"", "", "", ""}, // 9 Y_DIR_FULL
    {"", "", "", ""}, // 10 SURF_FILE
    {"", "", "", ""}, // 11 SURF_DIR_PLAIN
    {"", "", "", ""}, // 12 SURF_DIR_FULL
    {"", "", ".ocv%1.kivo", "OPENCVF"},
    {"", "", ".ocv%1.kivo", "OPENCVDP"},
    {"", "", ".ocv%1.kivo", "OPENCVDF"},
    {"", "", "", ""}, // 16 RE_DIR
    {QT_TRANSLATE_NOOP("QObject", "DirZip-Binary"),
     QT_TRANSLATE_NOOP("QObject", "Every dir/zip, Compare MD5 of the dir/zip"), ".bg.kivo", "BG"},
    {QT_TRANSLATE_NOOP("QObject", "DirZip-Color"),
     QT_TRANSLATE_NOOP("QObject", "Every dir/zip, Compare full color feature of the dir/zip"),
     ".cg.kivo", "CG"},
    {QT_TRANSLATE_NOOP("QObject", "DirZip-"), "", ".og.kivo", "OG"},
};

const char *const kModeNames[21] = {
    "NON", "BIN_FILE", "BIN_DIR_PLAIN", "BIN_DIR_FULL", "COLOR_FILE", "COLOR_DIR_PLAIN",
    "COLOR_DIR_FULL", "Y_FILE", "Y_DIR_PLAIN", "Y_DIR_FULL", "SURF_FILE", "SURF_DIR_PLAIN",
    "SURF_DIR_FULL", "OPENCV_FILE", "OPENCV_DIR_PLAIN", "OPENCV_DIR_FULL", "RE_DIR", "BIN_GROUP",
    "COLOR_GROUP", "OPENCV_GROUP", "_END",
};

const char *const kMenuNames[29] = {
    "NON", "MODE", "FILE_LOAD", "FILE_SAVE", "FILE_ADD", "FILE_CLEAR", "FILE_CLEAR_ALL",
    "EDIT_UNDO", "EDIT_REDO", "EDIT_RE_THUMB", "EDIT_RE_VIEW", "EDIT_RE_EDGE", "EDIT_RE_NODE",
    "EDIT_RE_TARGET", "EDIT_NODE_LEVEL_PLUS", "EDIT_NODE_LEVEL_MINUS", "EDIT_NODE_LEVEL_CUSTOM",
    "EDIT_EDGE_LEVEL_PLUS", "EDIT_EDGE_LEVEL_MINUS", "EDIT_EDGE_LEVEL_CUSTOM", "EDIT_NODE_ZIP",
    "VIEW_SIM_TYPE", "VIEW_SIM_VAL_LIMIT_VIEW", "VIEW_SIM_VAL_LIMIT_EDGE", "OPT_CLEAR_DUST",
    "HELP_DOC_HTML", "HELP_VERSION", "--", "_END",
};

// Position of name among the first count entries of table; 0 when none.
int lookup(const char *const *table, int count, const char *name)
{
    // 0 is also the position of "NON", so a caller can't tell an unknown name from that one. The
    // comparison is case-sensitive, and qstrcmp accepts a null name, which matches nothing.
    for (int i = 0; i < count; ++i) {
        if (qstrcmp(table[i], name) == 0)
            return i;
    }
    return 0;
}

QString translated(const char *text)
{
    if (!*text)
        return QString();
    // The context has to be the same "QObject" that the QT_TRANSLATE_NOOP marks use, or no
    // translation is found.
    return QCoreApplication::translate("QObject", text);
}

} // namespace

ModeMng *ModeMng::pInstance = nullptr;

ModeMng::ModeMng()
{
    // The texts are translated here, once. A translator installed later has no effect on them
    // until destroy() is called and the next instance() builds the lists again.
    for (const ModeText &m : kModes) {
        lTitles.append(translated(m.title));
        lExplains.append(translated(m.explain));
        lSuffixes.append(QString::fromLatin1(m.suffix));
        lCodes.append(QString::fromLatin1(m.code));
    }
}

ModeMng *ModeMng::instance()
{
    if (!pInstance)
        pInstance = new ModeMng;
    return pInstance;
}

void ModeMng::destroy()
{
    delete pInstance;
    // Without this the next instance() would return the deleted object.
    pInstance = nullptr;
}

// A code outside the table gives empty texts rather than a read past its end.
QString ModeMng::modeTitle(int mode) { return instance()->lTitles.value(mode); }
QString ModeMng::modeExplain(int mode) { return instance()->lExplains.value(mode); }
// Modes 13 to 15 return their suffix with the %1 still in it, for the caller to fill in.
QString ModeMng::modeSuffix(int mode) { return instance()->lSuffixes.value(mode); }
QString ModeMng::modeCode(int mode) { return instance()->lCodes.value(mode); }

const char *modeName(int mode)
{
    // 20 is let through and gives "_END", the last entry.
    if (mode < 0 || mode > 20)
        return "";
    return kModeNames[mode];
}

int modeFromName(const char *name)
{
    // The count of 20 leaves "_END" out of the search, so that name gives 0 although modeName(20)
    // returns it.
    return lookup(kModeNames, 20, name);
}

int menuIdFromName(const char *name)
{
    // Here too "_END" is left out, while "--" is still found, at 27.
    return lookup(kMenuNames, 28, name);
}
