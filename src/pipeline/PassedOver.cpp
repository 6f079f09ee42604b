#include "pipeline/PassedOver.h"

#include "app/LogMng.h"
#include "pipeline/FolderFiles.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

struct KindTexts
{
    const char *log;
    const char *one;
    const char *many;
};

const KindTexts kTexts[PassedOver::kKinds] = {
    {"Skipped, name not valid UTF-8: %1", "Skipped 1 entry whose name is not valid UTF-8: %1",
     "Skipped %1 entries whose names are not valid UTF-8: %2"},
    {"Skipped, path too long: %1", "Skipped 1 entry whose path is too long: %1",
     "Skipped %1 entries whose paths are too long: %2"},
    {"Skipped, archive member left out: %1", "Skipped 1 archive member left out for its name or size: %1",
     "Skipped %1 archive members left out for their names or sizes: %2"},
};

} // namespace

void PassedOver::append(const PassedOver &other)
{
    for (int k = 0; k < kKinds; ++k)
        paths[k].append(other.paths[k]);
}

int PassedOver::count() const
{
    qsizetype n = 0;
    for (const QList<QByteArray> &list : paths)
        n += list.size();
    return int(n);
}

void PassedOver::normalize()
{
    for (QList<QByteArray> &list : paths) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
}

QString PassedOver::summary(Kind kind, const QList<QByteArray> &list)
{
    if (list.isEmpty())
        return QString();
    constexpr int kShown = 5;
    QStringList shown;
    for (qsizetype i = 0; i < qMin<qsizetype>(kShown, list.size()); ++i)
        shown << FolderFiles::escapedPath(list.at(i));
    if (list.size() > kShown)
        shown << QStringLiteral("...");
    const KindTexts &t = kTexts[kind];
    const QString text =
        list.size() == 1 ? QString::fromLatin1(t.one) : QString::fromLatin1(t.many).arg(list.size());
    return text.arg(shown.join(QStringLiteral(", ")));
}

void PassedOver::report() const
{
    for (int k = 0; k < kKinds; ++k) {
        for (const QByteArray &path : paths[k])
            LogMng::warning(QString::fromLatin1(kTexts[k].log).arg(FolderFiles::escapedPath(path)));
    }
    for (int k = 0; k < kKinds; ++k) {
        if (!paths[k].isEmpty())
            std::fprintf(stderr, "%s\n", summary(Kind(k), paths[k]).toLocal8Bit().constData());
    }
    std::fflush(stderr);
}
