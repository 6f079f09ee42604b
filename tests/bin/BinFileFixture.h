#pragma once
// The byte file collection with its protected state opened up, and items made
// from files or from digests alone, for the file-mode tests.
#include "BinCollectionFixture.h"
#include "bin/DataBinFile.h"
#include "core/DataMode.h"
#include "core/NodeBinFile.h"

namespace BinFileFixture {

class FileProbe : public DataBinFile
{
public:
    using DataBinFile::bEdgeSorted;
    using DataBinFile::mFN;
    using DataBinFile::mNEq;
    using DataBinFile::mNEs;
    using DataBinFile::mPathNode;
    using DataBinFile::sEq;
    using DataBinFile::sEs;
    using DataBinFile::sNq;
    using DataBinFile::sNs;
    using DataBinFile::strDirBase;
    using DataBinFile::uniEID;
    using DataBinFile::uniNID;
    using DataBinFile::baCacheKey;
    using DataBinFile::bModified;

    // The data-file readers dispatch on the exact class.
    FileProbe() { registerDataMode(typeid(FileProbe), 1); }
    ~FileProbe() override { clearCollection(); }
};

// An item of the path with the digest (no file needed), added to the set.
inline NodeBinFile *addFile(DataBinFile &data, const QString &path, const QByteArray &md5, int set = 1)
{
    auto *n = new NodeBinFile(data.newNodeId(), path, md5, 1);
    if (!data.addNode(n, set)) {
        delete n;
        return nullptr;
    }
    return n;
}

inline QByteArray md5Of(const DataBinFile &data, const Node *n)
{
    NodeBinFile copy;
    data.copyNode(n, &copy);
    return copy.baMd5;
}

inline QString pathOf(const DataBinFile &data, const Node *n)
{
    NodeBinFile copy;
    data.copyNode(n, &copy);
    return copy.strPath;
}

} // namespace BinFileFixture
