/*
 * Collects what a search could not take, from the stages' threads, and reports it when the run
 * ends. The named lists are shared under mutexPassed and normalized after each append; the getters
 * return copies taken under that mutex, so a caller can use them while stages go on noting.
 */
#include "pipeline/SearchMaster.h"

#include "app/AuxFile.h"

#include <QFile>

SearchMaster::SearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : PipelineMaster(parent), pData(data), listTarget(targets), bUpdateKnown(updateKnown)
{
}

void SearchMaster::notePassedOver(const PassedOver &entries)
{
    if (entries.isEmpty())
        return;
    QMutexLocker lock(&mutexPassed);
    passed.append(entries);
    passed.normalize();
}

void SearchMaster::noteNoFingerprint(int pictures, const NoFingerprint &named)
{
    // The count is atomic and separate from the named list, so pictures can be counted without
    // being named.
    if (pictures > 0)
        nNoFingerprint.fetch_add(pictures);
    if (named.isEmpty())
        return;
    QMutexLocker lock(&mutexPassed);
    fingerless.append(named);
    fingerless.normalize();
}

NoFingerprint SearchMaster::noFingerprintNamed() const
{
    QMutexLocker lock(&mutexPassed);
    return fingerless;
}

int SearchMaster::passedOver() const
{
    QMutexLocker lock(&mutexPassed);
    qsizetype n = 0;
    // Only the kinds below kNotTaken count; entries of other kinds stay in passed and show up in
    // passedOverNamed alone.
    for (int k = 0; k < PassedOver::kNotTaken; ++k)
        n += passed.paths[k].size();
    return int(n);
}

PassedOver SearchMaster::passedOverNamed() const
{
    QMutexLocker lock(&mutexPassed);
    return passed;
}

void SearchMaster::noteUnreadable(const QStringList &files, const QList<QByteArray> &digests)
{
    // A stand-in has no digest either: it is reported as passed over.
    PassedOver unreadable;
    // Files and digests are matched by index, up to the shorter list: with 5 files and 3 digests,
    // the last 2 files are not judged.
    for (qsizetype i = 0; i < qMin(files.size(), digests.size()); ++i)
        if (digests.at(i).isEmpty() && !AuxFile::isStandInPath(files.at(i)))
            unreadable.add(PassedOver::Unreadable, QFile::encodeName(files.at(i)));
    notePassedOver(unreadable);
}

void SearchMaster::runEnded()
{
    QMutexLocker lock(&mutexPassed);
    passed.report();
    fingerless.report();
}
