#pragma once
// The colour block of a data file's header (32 bytes): qint32 FC_NSIZE,
// FC_N_DIV_X, FC_N_DIV_Y, FC_COLOR_VAL_SAMP, then double
// VIEW_SIM_VAL_LIMIT_VIEW and VIEW_SIM_VAL_LIMIT_EDGE. Loading a file makes
// its fingerprint parameters and limits the current settings.
//
// The values come from a file and become what every later fingerprint costs,
// so a block beyond what the program's own settings give is refused (the
// stream is marked corrupt, which refuses the file) and no setting changes:
// a side outside 1..kMaxSide (the scaled square, the fingerprint's working
// size), divisions outside 1..side, a colour step outside 1..256, a
// histogram of more than kMaxBins bins (cells x bins per cell) or limits
// outside 0..1.
#include <QDataStream>
#include <QtGlobal>

struct ColorHeader
{
    // The largest picture side the program works at (thumbnails are held to
    // the same): a million pixels per fingerprint.
    static constexpr qint32 kMaxSide = 1024;
    // No quantisation (step 1) on the default 4 x 4 grid; the histogram keys
    // stay far below 2^31.
    static constexpr qint64 kMaxBins = qint64(1) << 28;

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
