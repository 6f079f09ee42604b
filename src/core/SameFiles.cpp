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
