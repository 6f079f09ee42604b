#include "core/PassedOver.h"

#include "app/LogMng.h"
#include "core/FolderFiles.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

const PathKindTexts kPassedOver[PassedOver::kKinds] = {
    {"Skipped, name not valid UTF-8: %1", "Skipped 1 entry whose name is not valid UTF-8: %1",
     "Skipped %1 entries whose names are not valid UTF-8: %2"},
    {"Skipped, path too long: %1", "Skipped 1 entry whose path is too long: %1",
     "Skipped %1 entries whose paths are too long: %2"},
    {"Skipped, archive member left out: %1", "Skipped 1 archive member left out for its name or size: %1",
     "Skipped %1 archive members left out for their names or sizes: %2"},
    {"Unreadable, matches nothing: %1", "1 file cannot be read and matches nothing: %1",
     "%1 files cannot be read and match nothing: %2"},
    {"Member without keypoints, matches nothing: %1", "1 group member gives no keypoints and matches nothing: %1",
     "%1 group members give no keypoints and match nothing: %2"},
};

const PathKindTexts kNoFingerprint[NoFingerprint::kKinds] = {
    {"No fingerprint, too large to decode within the memory bound: %1",
     "No fingerprint for 1 picture too large to decode within the memory bound: %1",
     "No fingerprint for %1 pictures too large to decode within the memory bound: %2"},
    {"No fingerprint, no keypoints: %1", "No fingerprint for 1 picture without keypoints: %1",
     "No fingerprint for %1 pictures without keypoints: %2"},
    {"No fingerprint, not decodable: %1", "No fingerprint for 1 picture that cannot be decoded: %1",
     "No fingerprint for %1 pictures that cannot be decoded: %2"},
};

} // namespace

namespace PathReport {

void normalize(QList<QByteArray> &list)
{
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

QString summary(const PathKindTexts &t, const QList<QByteArray> &list)
{
    if (list.isEmpty())
        return QString();
    constexpr int kShown = 5;
    QStringList shown;
    for (qsizetype i = 0; i < qMin<qsizetype>(kShown, list.size()); ++i)
        shown << FolderFiles::escapedPath(list.at(i));
    if (list.size() > kShown)
        shown << QStringLiteral("...");
    const QString text =
        list.size() == 1 ? QString::fromLatin1(t.one) : QString::fromLatin1(t.many).arg(list.size());
    return text.arg(shown.join(QStringLiteral(", ")));
}

void report(const PathKindTexts *texts, const QList<QByteArray> *lists, int kinds)
{
    for (int k = 0; k < kinds; ++k) {
        for (const QByteArray &path : lists[k])
            LogMng::warning(QString::fromLatin1(texts[k].log).arg(FolderFiles::escapedPath(path)));
    }
    for (int k = 0; k < kinds; ++k) {
        if (!lists[k].isEmpty())
            std::fprintf(stderr, "%s\n", summary(texts[k], lists[k]).toLocal8Bit().constData());
    }
    std::fflush(stderr);
}

} // namespace PathReport

QString PassedOver::summary(Kind kind, const QList<QByteArray> &list)
{
    return PathReport::summary(kPassedOver[kind], list);
}

void PassedOver::report() const
{
    PathReport::report(kPassedOver, paths, kKinds);
}

QString NoFingerprint::summary(Kind kind, const QList<QByteArray> &list)
{
    return PathReport::summary(kNoFingerprint[kind], list);
}

void NoFingerprint::report() const
{
    PathReport::report(kNoFingerprint, paths, kKinds);
}
