#include "core/SameFiles.h"

#include "core/Data.h"
#include "core/NodeFactory.h"
#include "platform/FileChanges.h"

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

ItemFiles ItemFiles::ofFile(const FileId &id)
{
    ItemFiles out;
    out.bKnown = true;
    out.ids.push_back(id);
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

// ---- the run's snapshot ----

struct FileIdSnapshot::Folder
{
    enum : char { Unknown, Known, None };
    QList<QString> names;
    quint64 changes = 0; // Platform::fileChangeCount() its answers were taken at
    std::vector<char> looked;
    std::vector<FileId> ids;
    bool allKnown = false;
    // The partners it was compared with (maySharePartner), counted when
    // they change: only speed depends on it.
    const Folder *lastPartner = nullptr;
    int partners = 0;

    bool comparedWithOthers(const Folder *partner)
    {
        if (partner != lastPartner) {
            lastPartner = partner;
            ++partners;
        }
        return partners > 1;
    }
    std::vector<FileId> all; // every identity of its entries, sorted, once each

    void forgetAnswers()
    {
        std::fill(looked.begin(), looked.end(), Unknown);
        allKnown = false;
        all.clear();
    }
};

namespace {
thread_local FileIdSnapshot *t_snapshot = nullptr;            // a Use in force
thread_local std::weak_ptr<FileIdSnapshot> t_threadSnapshot; // holdForThread

FileIdSnapshot *currentSnapshot(std::shared_ptr<FileIdSnapshot> &held)
{
    if (t_snapshot)
        return t_snapshot;
    held = t_threadSnapshot.lock();
    return held.get();
}
} // namespace

void FileIdSnapshot::holdForThread(const std::shared_ptr<FileIdSnapshot> &snapshot)
{
    t_threadSnapshot = snapshot;
}

FileIdSnapshot::FileIdSnapshot() = default;
FileIdSnapshot::~FileIdSnapshot() = default;

FileIdSnapshot::Use::Use(FileIdSnapshot &snapshot) : pOuter(t_snapshot) { t_snapshot = &snapshot; }

FileIdSnapshot::Use::~Use() { t_snapshot = pOuter; }

std::shared_ptr<FileIdSnapshot::Folder> FileIdSnapshot::folder(const QString &dir, const QList<QString> &names)
{
    std::shared_ptr<Folder> &kept = mFolders[dir];
    // An item that lists other names since (an edit in the run) is looked
    // at anew.
    if (!kept || kept->names != names) {
        kept = std::make_shared<Folder>();
        kept->names = names;
        kept->changes = Platform::fileChangeCount();
        kept->looked.assign(size_t(names.size()), Folder::Unknown);
        kept->ids.resize(size_t(names.size()));
    }
    return kept;
}

EntryIds::EntryIds(const QString &dir, const QList<QString> &names) : strDir(dir), lNames(names) {}

bool EntryIds::kept()
{
    // Most comparisons ask nothing: the run's snapshot is asked at the first.
    if (!pKept) {
        std::shared_ptr<FileIdSnapshot> held;
        if (FileIdSnapshot *snapshot = currentSnapshot(held))
            pKept = snapshot->folder(strDir, lNames);
    }
    if (!pKept)
        return false;
    // The count is read before the entries are looked at: a change that
    // ends after this moves it, and the next ask looks again.
    const quint64 changes = Platform::fileChangeCount();
    if (pKept->changes != changes) {
        pKept->forgetAnswers();
        pKept->changes = changes;
    }
    return true;
}

bool EntryIds::idOf(qsizetype i, FileId &out)
{
    if (i < 0 || i >= lNames.size())
        return false;
    const auto path = [&] { return strDir + QLatin1Char('/') + lNames.at(i); };
    out = FileId();
    if (!kept())
        return fileIdOf(path(), out);
    using Folder = FileIdSnapshot::Folder;
    char &looked = pKept->looked[size_t(i)];
    if (looked == Folder::Unknown)
        looked = fileIdOf(path(), pKept->ids[size_t(i)]) ? Folder::Known : Folder::None;
    if (looked == Folder::Known)
        out = pKept->ids[size_t(i)];
    return looked == Folder::Known;
}

const std::vector<FileId> &EntryIds::allIds()
{
    if (!pKept->allKnown) {
        const quint64 asked = pKept->changes;
        std::vector<FileId> all;
        all.reserve(size_t(lNames.size()));
        FileId id;
        for (qsizetype i = 0; i < lNames.size(); ++i) {
            if (idOf(i, id))
                all.push_back(id);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        pKept->all = std::move(all);
        // A change made meanwhile: good for this ask only.
        pKept->allKnown = pKept->changes == asked;
    }
    return pKept->all;
}

bool EntryIds::maySharePartner(EntryIds &other, bool look)
{
    if (!kept() || !other.kept())
        return true;
    if (!look && !(pKept->allKnown && other.pKept->allKnown))
        return true;
    // An item compared with one partner only is looked at where its digests
    // are shared (as outside a run); all its entries once it meets another.
    const bool mineMet = pKept->comparedWithOthers(other.pKept.get());
    if (!other.pKept->comparedWithOthers(pKept.get()) || !mineMet)
        return true;
    const std::vector<FileId> &mine = allIds();
    const std::vector<FileId> &theirs = other.allIds();
    auto a = mine.cbegin();
    auto b = theirs.cbegin();
    while (a != mine.cend() && b != theirs.cend()) {
        if (*a == *b)
            return true;
        if (*a < *b)
            ++a;
        else
            ++b;
    }
    return false;
}
