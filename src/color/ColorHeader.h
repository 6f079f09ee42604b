#pragma once
// The colour block of a data file's header (32 bytes): qint32 FC_NSIZE,
// FC_N_DIV_X, FC_N_DIV_Y, FC_COLOR_VAL_SAMP, then double
// VIEW_SIM_VAL_LIMIT_VIEW and VIEW_SIM_VAL_LIMIT_EDGE. Loading a file makes
// its fingerprint parameters and limits the current settings.
//
// The values come from a file and become what every later fingerprint costs,
// so a block outside the fingerprint ranges (app/FingerprintRanges.h) is
// refused (the stream is marked corrupt, which refuses the file) and no
// setting changes; so are limits outside 0..1.
#include <QDataStream>
#include <QtGlobal>

#include <functional>

struct ColorHeader
{
    qint32 nSize = 0;
    qint32 nDivX = 0;
    qint32 nDivY = 0;
    qint32 nColorStep = 0;
    double dLimitView = 0;
    double dLimitEdge = 0;

    static ColorHeader fromSettings();
    bool isValid() const;
    // The global values, and entry cacheNo of the per-view limit lists when
    // the lists have one (a collection of no view has -1).
    void toSettings(int cacheNo) const;
};

void writeColorHeader(QDataStream &out);
// False (stream corrupt, settings unchanged) for a block cut short or out of range.
bool readColorHeader(QDataStream &in, int cacheNo);

// The similarity limits of a data file's header (the colour and the
// local-feature modes): a value from 0 to 1 (false for NaN).
bool isLimit(double v);
// VIEW_SIM_VAL_LIMIT_VIEW and VIEW_SIM_VAL_LIMIT_EDGE, and entry cacheNo of
// their per-view lists when the lists have one.
void storeLimitSettings(double view, double edge, int cacheNo);
// The settings a mode header may change (the colour parameters, the two
// limits and their per-view lists) as they are now; calling the result puts
// them back.
std::function<void()> keepHeaderSettings();
