#pragma once
// Mode code of a collection by its exact run-time class.
//
// Each mode collection class registers its code once, from its constructor
// or with the macro in its .cpp file:
//     DataBinDirFull::DataBinDirFull() { registerDataMode(typeid(DataBinDirFull), 3); }
//     KIVO_REGISTER_DATA_MODE(DataBinDirFull, 3);
// A class derived from a registered class is not that mode (it answers 0),
// as the item factory and the data files dispatch by exact class.
#include <typeinfo>

class Data;

// The codes of the eleven collection classes: 1 BF, 2 BDP, 3 BDF, 4 CF,
// 5 CDP, 6 CDF, 13 OpenCVF, 14 OpenCVDP, 15 OpenCVDF, 17 BG, 19 OpenCVG.
// Registering another code, or a second code for a class, is refused (false).
bool registerDataMode(const std::type_info &cls, int code);

// The mode code of d's exact class; 0 for null or an unregistered class.
int modeId(const Data *d);
// Whether the mode compares items as folders. The plain-check colour and
// local-feature modes (5, 14) compare by their first file, and then not as
// folders, while DP_SIM_VAL_SINGLE is on (read at each call).
bool isDirMode(const Data *d);
bool isDirModeCode(int code);

#define KIVO_REGISTER_DATA_MODE(Class, code)                                                        \
    static const bool kivoDataModeRegistered_##Class = registerDataMode(typeid(Class), code)
