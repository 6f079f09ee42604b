#pragma once
// The mode registry: for each mode code 0..19 its display title, explanation,
// data-file suffix and short code, and the lookups between mode codes, mode
// enum names and tool-bar action names used by the settings.
//
// Mode codes: 1 BF, 2 BDP, 3 BDF, 4 CF, 5 CDP, 6 CDF, 13 OpenCVF, 14 OpenCVDP,
// 15 OpenCVDF, 16 the folder categoriser view, 17 BG, 18 CG, 19 OpenCVG.

#include <QString>
#include <QStringList>

class ModeMng
{
public:
    // The registry, built on first use. Titles and explanations are
    // translated then, so the translators must be installed before.
    static ModeMng *instance();
    static void destroy();

    // Texts of a mode code 0..19 (empty for other codes). The local-feature suffix
    // ".ocv%1.kivo" keeps its placeholder for the parameter-set number.
    static QString modeTitle(int mode);
    static QString modeExplain(int mode);
    static QString modeSuffix(int mode);
    static QString modeCode(int mode);

private:
    ModeMng();
    ModeMng(const ModeMng &) = delete;
    ModeMng &operator=(const ModeMng &) = delete;

    QStringList lTitles;
    QStringList lExplains;
    QStringList lSuffixes;
    QStringList lCodes;

    static ModeMng *pInstance;
};

// Enum name of a mode code 0..20 ("NON" .. "OPENCV_GROUP", "_END"); "" otherwise.
const char *modeName(int mode);
// Mode code of an enum name (exact, case-sensitive; codes 0..19); 0 when none.
int modeFromName(const char *name);
// Tool-bar action id of an action name (ids 0..27, 27 = "--"); 0 when none.
int menuIdFromName(const char *name);
