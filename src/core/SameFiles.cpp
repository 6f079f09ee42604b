#include "core/SameFiles.h"

#include "core/Data.h"
#include "core/NodeFactory.h"

#include <QFile>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

bool fileIdOf(const QString &path, FileId &out)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    out.dev = quint64(st.st_dev);
    out.ino = quint64(st.st_ino);
    return true;
}

bool FileIdCache::idOf(const QString &path, const QByteArray &print, FileId &out)
{
    {
        QMutexLocker lock(&mutex);
        const auto it = known.constFind(path);
        if (it != known.constEnd() && it->print == print) {
            out = it->id;
            return it->ok;
        }
    }
    Known k{print, FileId(), false};
    k.ok = fileIdOf(path, k.id);
    QMutexLocker lock(&mutex);
    constexpr qsizetype kMostKept = 1 << 16; // a few MB at most
    if (known.size() >= kMostKept)
        known.clear();
    known.insert(path, k);
    out = k.id;
    return k.ok;
}

FileIdCache::ItemIds FileIdCache::itemIds(const QString &path, const QList<QString> &names,
                                          const QList<QByteArray> &prints)
{
    {
        QMutexLocker lock(&mutex);
        const auto it = knownItems.constFind(path);
        if (it != knownItems.constEnd() && it->names == names && it->prints == prints)
            return it->ids;
    }
    auto ids = std::make_shared<ItemIdList>();
    ids->ids.resize(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray entry = QFile::encodeName(path + QLatin1Char('/') + names.at(i));
        struct stat st;
        if (::lstat(entry.constData(), &st) != 0)
            continue;
        const bool link = S_ISLNK(st.st_mode);
        if (link && ::stat(entry.constData(), &st) != 0)
            continue;
        if (!S_ISREG(st.st_mode))
            continue;
        ids->ids[size_t(i)] = {quint64(st.st_dev), quint64(st.st_ino)};
        ids->mayShare = ids->mayShare || link || st.st_nlink > 1;
    }
    QMutexLocker lock(&mutex);
    constexpr qsizetype kMostItems = 1 << 14;
    if (knownItems.size() >= kMostItems)
        knownItems.clear();
    knownItems.insert(path, {names, prints, ids});
    return ids;
}

bool sameFile(const QString &a, const QString &b)
{
    FileId ia, ib;
    return fileIdOf(a, ia) && fileIdOf(b, ib) && ia == ib;
}

ItemFiles ItemFiles::of(const QString &path, const QStringList &names)
{
    ItemFiles out;
    FileId id;
    // An archive is one file, whatever its members.
    const bool isFile = fileIdOf(path, id);
    if (isFile || names.isEmpty()) {
        out.bKnown = isFile;
        if (isFile)
            out.ids.push_back(id);
        return out;
    }
    out.bKnown = true;
    out.ids.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (!fileIdOf(path + QLatin1Char('/') + name, id)) {
            out.bKnown = false;
            out.ids.clear();
            return out;
        }
        out.ids.push_back(id);
    }
    std::sort(out.ids.begin(), out.ids.end());
    out.ids.erase(std::unique(out.ids.begin(), out.ids.end()), out.ids.end());
    return out;
}

ItemFiles ItemFiles::of(const Data &data, Node *item)
{
    const std::unique_ptr<Node> copy = storedCopy(data, item);
    if (!copy)
        return ItemFiles();
    return of(copy->strPath, copy->fileNames());
}

bool ItemFiles::sameFilesAs(const ItemFiles &other) const
{
    if (!bKnown || !other.bKnown || ids.empty() || other.ids.empty())
        return false;
    const auto inside = [](const std::vector<FileId> &small, const std::vector<FileId> &big) {
        return std::includes(big.cbegin(), big.cend(), small.cbegin(), small.cend());
    };
    return inside(ids, other.ids) || inside(other.ids, ids);
}

const ItemFiles &SameFilesRule::filesOf(Node *item)
{
    auto it = mFiles.find(item);
    if (it == mFiles.end())
        it = mFiles.insert(item, ItemFiles::of(*pData, item));
    return *it;
}

bool SameFilesRule::sameFiles(Node *a, Node *b)
{
    const ItemFiles fa = filesOf(a); // a copy: the second look-up may grow the table
    return fa.sameFilesAs(filesOf(b));
}
