// The batch handlers behind "-bcl": the File menu's work without dialogs
// or questions. A handler that starts a view's step reports the batch
// command pending and its end (and failure) when the step has ended.
#include "mainwindow/MWKivoBase.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"
#include "app/ThreadCount.h"
#include "views/Frm.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

bool takeBounded(const char *command, int value)
{
    if (value >= 1)
        return true;
    std::fprintf(stderr, "batch: %s %d is below 1, ignored\n", command, value);
    std::fflush(stderr);
    return false;
}

// The data-file suffix of a mode other than the current view's that name
// ends with (the window's views first, then every mode of the registry,
// ".ocv%1.kivo" with any number); empty when none.
QString otherModeSuffix(const QString &name, const QStringList &views, int current)
{
    QStringList known;
    for (int i = 0; i < views.size(); ++i)
        if (i != current)
            known << views.at(i);
    for (int mode = 1; mode < 20; ++mode)
        known << ModeMng::modeSuffix(mode);
    const QString own = views.value(current);
    QString found;
    for (const QString &suffix : std::as_const(known)) {
        if (suffix.isEmpty() || suffix == own)
            continue;
        QString matched;
        if (suffix.contains(QLatin1String("%1"))) {
            const QStringList parts = suffix.split(QLatin1String("%1"));
            QStringList escaped;
            for (const QString &part : parts)
                escaped << QRegularExpression::escape(part);
            const QRegularExpressionMatch m =
                QRegularExpression(escaped.join(QLatin1String("[0-9]+")) + QLatin1Char('$')).match(name);
            if (m.hasMatch())
                matched = m.captured(0);
        } else if (name.endsWith(suffix)) {
            matched = suffix;
        }
        if (matched.size() > found.size())
            found = matched;
    }
    return found;
}

// Why a batch load found no file at path: given (what the command named)
// with the current view's suffix appended when it lacked it. A file given
// with another mode's suffix is that mode's data, not a missing file.
QString loadMissingText(const QString &given, const QString &path, const QStringList &suffixes, int current)
{
    const QString own = suffixes.value(current);
    if (given == path || !QFileInfo(given).isFile())
        return MWKivoBase::tr("no such file: %1").arg(path);
    const QString other = otherModeSuffix(given, suffixes, current);
    if (!other.isEmpty())
        return MWKivoBase::tr("%1 is a data file of another mode (%2), not of the current view (%3)")
            .arg(given, other, own);
    return MWKivoBase::tr("%1 is no data file of the current view (%2), and %3 does not exist").arg(given, own, path);
}

} // namespace

void MWKivoBase::afterViewStep(Frm *view, const std::function<bool()> &start,
                               std::function<void(bool, const QString &)> then)
{
    auto ended = std::make_shared<bool>(false);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(view, &Frm::sig_workEnded, this, [ended, connection, then](bool done, const QString &why) {
        QObject::disconnect(*connection);
        *ended = true;
        then(done, why);
    });
    const bool started = start();
    if (*ended)
        return;
    if (started && view->isWorking())
        return;
    // Refused, or a view whose operations end within their calls.
    disconnect(*connection);
    then(started, started ? QString() : tr("the view is busy"));
}

void MWKivoBase::batchStepBegins()
{
    bBatchPending = false;
    strBatchFailure.clear();
}

void MWKivoBase::batchStepFails(const QString &why)
{
    strBatchFailure = why;
}

void MWKivoBase::batchStepWaits()
{
    bBatchPending = true;
}

void MWKivoBase::batchStepEnds(bool done, const QString &why)
{
    if (!done && strBatchFailure.isEmpty())
        strBatchFailure = why.isEmpty() ? tr("stopped") : why;
    bBatchPending = false;
    if (auto ended = std::exchange(fnBatchStepEnded, nullptr))
        ended();
}

void MWKivoBase::whenIdle(std::function<void()> fn)
{
    if (!isAnyViewWorking()) {
        fn();
        return;
    }
    lWhenIdle.append(std::move(fn));
}

void MWKivoBase::scriptChangeMode(int index)
{
    batchStepBegins();
    if (index < 0 || index >= lModeAction.size()) {
        batchStepFails(tr("no view %1").arg(index));
        return;
    }
    lModeAction.at(index)->setChecked(true);
    slotSearchMode(lModeAction.at(index));
    if (iMode != index)
        batchStepFails(tr("the view did not change"));
}

void MWKivoBase::scriptAddData(const QString &path)
{
    batchStepBegins();
    Frm *view = currentFrm();
    if (!view) {
        batchStepFails(tr("no view"));
        return;
    }
    if (!QFileInfo::exists(path)) {
        batchStepFails(tr("no such file or folder"));
        return;
    }
    const QStringList targets{path};
    strLastDir = path;
    lLastTarget = targets;
    batchStepWaits();
    afterViewStep(
        view,
        [view, targets] {
            view->slotAddTarget(targets);
            return true;
        },
        [this](bool done, const QString &why) { batchStepEnds(done, why); });
}

void MWKivoBase::scriptLoad(const QString &given)
{
    batchStepBegins();
    const QString path = withDataSuffix(given, lDataSuffix.value(iMode));
    // A mistyped path must not pass for a load: a following save would
    // write the empty view over what the user meant to keep.
    if (!currentFrm()) {
        batchStepFails(tr("no view"));
        return;
    }
    if (!QFileInfo::exists(path)) {
        batchStepFails(loadMissingText(given, path, lDataSuffix, iMode));
        return;
    }
    strLastDir = parentPath(path);
    batchStepWaits();
    loadAsRecentFile(path, true, [this](bool done, const QString &why) { batchStepEnds(done, why); });
}

void MWKivoBase::scriptSaveAs(QString path, int type)
{
    batchStepBegins();
    path = withDataSuffix(path, lDataSuffix.value(iMode));
    // An existing file stays until the view's save has written the new one
    // completely and put it in its place; a failed save keeps the old file.
    if (path.isEmpty() || !currentFrm()) {
        batchStepFails(tr("no view"));
        return;
    }
    strLastDir = parentPath(path);
    batchStepWaits();
    saveCurrent(path, type, [this](bool done, const QString &why) { batchStepEnds(done, why); });
}

void MWKivoBase::scriptSave(const QString &path) { scriptSaveAs(path, 0); }
void MWKivoBase::scriptSaveComp(const QString &path) { scriptSaveAs(path, 1); }
void MWKivoBase::scriptSaveCache(const QString &path) { scriptSaveAs(path, 2); }

void MWKivoBase::scriptClearFileHist()
{
    batchStepBegins();
    slotFileClearRecentFiles();
}

void MWKivoBase::scriptClear()
{
    batchStepBegins();
    slotFileClearCacheAll();
}

void MWKivoBase::scriptCacheAppSize(int mb)
{
    batchStepBegins();
    if (!takeBounded("cacheAppSize", mb))
        return;
    IniMng::instance()->setUInt64(CACHE_APP_MAX_SIZE, quint64(qint64(mb)) * 1048576u);
    updateMenu();
}

void MWKivoBase::scriptCacheBlockNum(int n)
{
    batchStepBegins();
    if (!takeBounded("cacheBlockNum", n))
        return;
    IniMng::instance()->setInt(N_CACHE_BLOCK, n);
    updateMenu();
}

void MWKivoBase::scriptNThread(int n)
{
    batchStepBegins();
    if (!takeBounded("nthread", n))
        return;
    if (n > kMaxThreadCount) {
        const QString line = QStringLiteral("nthread %1 is above %2, set to %2").arg(n).arg(kMaxThreadCount);
        std::fprintf(stderr, "batch: %s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        if (IniMng::getBool(B_LOG))
            LogMng::warning(line);
        n = kMaxThreadCount;
    }
    IniMng::instance()->setInt(N_THREAD, n);
    updateMenu();
}

void MWKivoBase::closeForBatch()
{
    // The close waits for running work by itself.
    bBatchExit = true;
    close();
}
