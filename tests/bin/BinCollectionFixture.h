#pragma once
// Small fixtures for the byte folder and group collection tests: folders of
// small files made in a temporary folder, the collections with their
// protected state opened up, and the settings they read.
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "bin/DataBinDirFull.h"
#include "bin/DataBinDirPlain.h"
#include "bin/DataBinGroup.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "features/GrpSimType.h"
#include "support/LockedReads.h"

#include <functional>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QTemporaryDir>

#include <memory>

namespace BinFixture {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below root with its contents, dot-files included, the
// program's bookkeeping files left out (a run's dust journal appears with
// its first delete).
inline QMap<QString, QByteArray> filesBelow(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isProgramDirBookkeeping(it.fileName()))
            out.insert(QDir(root).relativeFilePath(path), readFile(path));
    }
    return out;
}

// A folder of files given as name=contents pairs ("sub/x.jpg" makes sub/).
inline QString makeFolder(const QString &root, const QString &name,
                          const QList<QPair<QString, QByteArray>> &files)
{
    const QString dir = root + QLatin1Char('/') + name;
    QDir().mkpath(dir);
    for (const auto &f : files)
        writeFile(dir + QLatin1Char('/') + f.first, f.second);
    return dir;
}

// The digest a test tags with a small number (no file behind it).
inline QByteArray tag(int n)
{
    return QByteArray(16, char(n));
}

inline QByteArray md5(const QByteArray &bytes)
{
    return bytesMd5(bytes);
}

// The settings the collections read, at their defaults, with the common
// dust folder in dust.
inline void useSettings(const QString &dust)
{
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setInt(NE_MAX, 10);
    ini->setInt(EDGE_LEVEL_DEF, 1);
    ini->setInt(NODE_LEVEL_DEF, 1);
    ini->setInt(GRP_SIM_TYPE, BOUND2);
    ini->setInt(GRP_SIM_TYPE_DEF, BOUND2);
    ini->setIntList(GRP_SIM_TYPE_LIST, {2, 2, 2, 2, 2});
    ini->setBool(B_UNION_DUST, true);
    if (!dust.isEmpty()) {
        prepareProgramDir(dust);
        ini->setString(DUST_PATH, dust);
    }
}

template <class D>
class Probe : public D
{
public:
    using D::bEdgeSorted;
    using D::bModified;
    using D::kindRanges;
    using D::kindRangesQ;
    using D::mFN;
    using D::mNEq;
    using D::mNEs;
    using D::mPathNode;
    using D::sEq;
    using D::sEs;
    using D::sNq;
    using D::sNs;
    using D::refreshKeys;
    using D::setAbort;

    ~Probe() override { this->clearCollection(); }

    // Each completion of an item's digests, by the item's path; and how
    // many ran while the collection's lock was held.
    void completeCopy(Node &copy) const override
    {
        if (this->mutexSub.tryLock())
            this->mutexSub.unlock();
        else
            ++completionsUnderLock;
        ++completions[copy.strPath];
        D::completeCopy(copy);
    }
    mutable QHash<QString, int> completions;
    mutable int completionsUnderLock = 0;

    // Each file read for a digest, and each time an item's digests are
    // made anew.
    QByteArray digestOfFile(const QString &path) const override
    {
        digestReads.note(this->mutexSub);
        if (beforeDigest)
            beforeDigest(path);
        return D::digestOfFile(path);
    }
    // Called before each digest read (an outside change racing the read).
    std::function<void(const QString &)> beforeDigest;
    void refreshKeys(NodeNames &copy) const override
    {
        digestReads.note(this->mutexSub);
        D::refreshKeys(copy);
    }
    LockedReads digestReads;

    // How often the item is filed under the digest.
    int filings(const QByteArray &key, Node *n) const { return mFN.count(key, n); }
    int filings(Node *n) const { return int(mFN.keysOf(n).size()); }
    bool flagSorted() const { return bEdgeSorted; }
    bool flagModified() const { return bModified; }
    void clearModified() { bModified = false; }
    void markSorted() { bEdgeSorted = true; }
};

using FullProbe = Probe<DataBinDirFull>;
using PlainProbe = Probe<DataBinDirPlain>;
using GroupProbe = Probe<DataBinGroup>;

// 0 full, 1 plain, any other a group collection.
inline std::unique_ptr<DataBinKeyed> keyedOfKind(int kind)
{
    if (kind == 0)
        return std::make_unique<FullProbe>();
    if (kind == 1)
        return std::make_unique<PlainProbe>();
    return std::make_unique<GroupProbe>();
}

// A folder item made from lists alone (no files), added to the given set.
template <class D>
NodeBinDir *addDir(D &data, const QString &path, const QList<QString> &names, const QList<QByteArray> &md5s,
                   int set = 1)
{
    auto *n = new NodeBinDir(data.newNodeId(), path, names, md5s, 1);
    if (!data.addNode(n, set)) {
        delete n;
        return nullptr;
    }
    return n;
}

inline QStringList names(Node *n)
{
    return static_cast<NodeNames *>(n)->lFileNames;
}

inline QList<QByteArray> md5s(Node *n)
{
    if (auto *g = dynamic_cast<NodeBinGroup *>(n))
        return g->lMd5s;
    return static_cast<NodeBinDir *>(n)->lMd5s;
}

inline QStringList entries(const QString &dir)
{
    QStringList out;
    const QFileInfoList list =
        QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &fi : list) {
        if (!isProgramDirBookkeeping(fi.fileName()))
            out.append(fi.fileName());
    }
    return out;
}

} // namespace BinFixture
