// Settings that size a fingerprint or compare with a similarity get the
// bounds of the data-file headers: a hand-edited FC_NSIZE=100000 would make
// every colour fingerprint allocate gigabytes, and a limit above 1 would let
// a view save a file that it then refuses to load.
#include "app/FingerprintRanges.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ThreadCount.h"

#include <QMutexLocker>

#include <memory>
#include <utility>

namespace {

QString shown(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

} // namespace

QVariant IniMng::defaultValue(int key)
{
    static const std::unique_ptr<IniMng> defaults = [] {
        instance(); // the first setDefaults of the process belongs to the store
        std::unique_ptr<IniMng> d(new IniMng);
        d->setDefaults();
        return d;
    }();
    QMutexLocker lock(&defaults->mutex);
    return defaults->value_unlock(key);
}

QStringList IniMng::takeRepairNotes()
{
    QMutexLocker lock(&mutex);
    return std::exchange(lRepairNotes, {});
}

void IniMng::noteRepair(const QString &line)
{
    if (LogMng::exists() && valBool(B_LOG)) {
        LogMng::warning(line);
        return;
    }
    QMutexLocker lock(&mutex);
    lRepairNotes.append(line);
}

void IniMng::resetToDefault(int key)
{
    const QVariant was = [&] {
        QMutexLocker lock(&mutex);
        return value_unlock(key);
    }();
    const QVariant d = defaultValue(key);
    if (d.typeId() == QMetaType::Int)
        setInt(key, d.toInt());
    else if (d.typeId() == QMetaType::Double)
        setDouble(key, d.toDouble());
    else
        setStringList(key, d.toStringList());
    noteRepair(QStringLiteral("Setting %1=%2 is out of range, set to its default %3")
                   .arg(QLatin1String(iniKeyName(key)), shown(was), shown(d)));
}

void IniMng::repairFingerprintSettings()
{
    using namespace FingerprintRanges;

    // Colour: each value, then the block as a whole (a grid finer than its
    // side, too many bins) as the colour header checks it.
    const struct { int key; IntRange range; } colorInts[] = {
        {FC_NSIZE, kSide}, {FC_N_DIV_X, kColorDiv}, {FC_N_DIV_Y, kColorDiv}, {FC_COLOR_VAL_SAMP, kColorStep}};
    for (const auto &c : colorInts)
        if (!c.range.contains(valInt(c.key)))
            resetToDefault(c.key);
    if (!colorGridFits(valInt(FC_NSIZE), valInt(FC_N_DIV_X), valInt(FC_N_DIV_Y), valInt(FC_COLOR_VAL_SAMP)))
        for (const auto &c : colorInts)
            resetToDefault(c.key);

    // Keypoint histograms: the keys in the order of a histogram list.
    for (int i = 0; i < kHistogramInts; ++i)
        if (!kHistogramIntRanges[i].contains(valInt(IMGF_MAX_SIZE_W_DEF + i)))
            resetToDefault(IMGF_MAX_SIZE_W_DEF + i);
    if (!kKeypointArea.contains(valDouble(IMGF_SIZE_LIMIT_RATE)))
        resetToDefault(IMGF_SIZE_LIMIT_RATE);
    if (!kKeypointGaussian.contains(valInt(IMGF_GAUSSIAN_DEF)))
        resetToDefault(IMGF_GAUSSIAN_DEF);
    for (int m = 0; m < 20; ++m)
        if (!histogramListInRange(valStringList(USER0_FS + 2 * m)))
            resetToDefault(USER0_FS + 2 * m);

    // Thresholds; a view's own entry falls back to the value every view
    // without one uses.
    const struct { int key; int def; int list; } thresholds[] = {
        {VIEW_SIM_VAL_VALID, VIEW_SIM_VAL_VALID_DEF, VIEW_SIM_VAL_VALID_LIST},
        {VIEW_SIM_VAL_LIMIT_VIEW, VIEW_SIM_VAL_LIMIT_VIEW_DEF, VIEW_SIM_VAL_LIMIT_VIEW_LIST},
        {VIEW_SIM_VAL_LIMIT_EDGE, VIEW_SIM_VAL_LIMIT_EDGE_DEF, VIEW_SIM_VAL_LIMIT_EDGE_LIST}};
    for (const auto &t : thresholds) {
        for (int key : {t.key, t.def})
            if (!kSimilarity.contains(valDouble(key)))
                resetToDefault(key);
        const QList<double> list = valDoubleList(t.list);
        QList<double> repaired = list;
        for (double &v : repaired)
            if (!kSimilarity.contains(v))
                v = valDouble(t.def);
        if (repaired != list) {
            setDoubleList(t.list, repaired);
            QStringList was;
            for (double v : list)
                was.append(QString::number(v));
            noteRepair(QStringLiteral("Setting %1=%2 is out of range, entries set to %3 (%4)")
                           .arg(QLatin1String(iniKeyName(t.list)), was.join(QStringLiteral(", ")),
                                QLatin1String(iniKeyName(t.def)), QString::number(valDouble(t.def))));
        }
    }
}

void IniMng::repairSearchSizes()
{
    // No round would give the local-feature file search no pair at all,
    // with no word why.
    if (valInt(KDTREE_NLOOP_SEARCH) < 1)
        resetToDefault(KDTREE_NLOOP_SEARCH);
    const int threads = valInt(N_THREAD);
    if (threads < 1) {
        resetToDefault(N_THREAD);
    } else if (threads > kMaxThreadCount) {
        setInt(N_THREAD, kMaxThreadCount);
        noteRepair(QStringLiteral("Setting N_THREAD=%1 is above %2, set to %2").arg(threads).arg(kMaxThreadCount));
    }
}
