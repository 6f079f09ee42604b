#pragma once
// One entry of FRM_MODE_LIST as the window reads it: "--" (a separator in
// the mode menus), or a mode enum name, optionally followed by "." and a
// parameter-set number 0..19 ("OPENCV_FILE.2"; middle parts are ignored).
// The local-feature modes need the number: their title, explanation and
// suffix come from the set's ACT_MODE_OPENCV<n>_ETC list, else from the
// defaults "File-OpenCV Mode %1" ... and ".ocv%1.kivo".
#include <QString>

struct ModeListEntry {
    enum Kind { Mode, Separator, Skipped };
    Kind kind = Skipped;
    QString name;     // the mode enum name
    int code = 0;     // the mode code (0: unknown name)
    int index = -1;   // the parameter-set number, -1 when none was given
    int detector = -1; // ACT_MODE_OPENCV<n>_DETECTOR for the local-feature modes
    QString title;
    QString explain;
    QString suffix;
};

// Reads one entry. A local-feature entry without a number writes
// "ivalid suffux=" n and " modeName=" name on the error stream.
ModeListEntry readModeListEntry(const QString &entry);

// The local-feature modes (13, 14, 15, 19).
bool isLocalFeatureMode(int code);
