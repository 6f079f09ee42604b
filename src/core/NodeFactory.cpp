/*
 * Makes, copies and merges items of the different classes, and fills or counts their fingerprints.
 * Most entry points turn the item's run-time class into a Kind and switch on it; merging also
 * reduces the source to a Shape, which picks the rules for files, folders or groups. Fingerprints
 * come in stages: computeFeature makes a quick first set, computeMissingFeatures completes lists,
 * and sampleFeatures replaces them by a chosen sampling. The helpers fillPerName and sampleInto
 * build their result aside and hand it over only if the files were there to read.
 */
#include "core/NodeFactory.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/NodeFeatureOpenCV.h"
#include "core/Data.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"
#include "core/Sampling.h"
#include "core/SamplingOpenCV.h"
#include "features/ImgFeatureColor.h"
#include "core/ItemReader.h"

#include <memory>
#include <typeinfo>

namespace {

// The item classes by exact run-time class.
enum class Kind { Other, Base, BinFile, BinDir, BinGroup, ColorFile, ColorDir, OpenCVFile, OpenCVDir,
                  OpenCVGroup };
// What an item stands for, whatever its fingerprint type. mergeNode selects its rules by the
// source's shape; Base and Other have none as a source.
enum class Shape { Other, Base, File, Dir, Group };

// n must not be null, since typeid on a null object throws. A derived class gives Other rather
// than its parent's kind, which keeps the static_casts that callers base on the result exact.
Kind kindOf(const Node *n)
{
    const std::type_info &t = typeid(*n);
    if (t == typeid(NodeBinFile))
        return Kind::BinFile;
    if (t == typeid(NodeBinDir))
        return Kind::BinDir;
    if (t == typeid(NodeBinGroup))
        return Kind::BinGroup;
    if (t == typeid(NodeColorFile))
        return Kind::ColorFile;
    if (t == typeid(NodeColorDir))
        return Kind::ColorDir;
    if (t == typeid(NodeOpenCVFile))
        return Kind::OpenCVFile;
    if (t == typeid(NodeOpenCVDir))
        return Kind::OpenCVDir;
    if (t == typeid(NodeOpenCVGroup))
        return Kind::OpenCVGroup;
    if (t == typeid(Node))
        return Kind::Base;
    return Kind::Other;
}

Shape shapeOf(Kind k)
{
    switch (k) {
    case Kind::Base:
        return Shape::Base;
    case Kind::BinFile:
    case Kind::ColorFile:
    case Kind::OpenCVFile:
        return Shape::File;
    case Kind::BinDir:
    case Kind::ColorDir:
    case Kind::OpenCVDir:
        return Shape::Dir;
    case Kind::BinGroup:
    case Kind::OpenCVGroup:
        return Shape::Group;
    // Listed instead of using a default, so that a compiler which warns about unhandled
    // enumerators points here when a Kind is added.
    case Kind::Other:
        break;
    }
    return Shape::Other;
}

// The group class of the same family's folder class: what a group may be
// assigned into wholesale.
bool sameFamilyFolder(Kind group, Kind dst)
{
    return (group == Kind::BinGroup && dst == Kind::BinDir)
        || (group == Kind::OpenCVGroup && dst == Kind::OpenCVDir);
}

// The path is left out because the merges still have to compare the target's old path with the new
// one.
void copyIdFields(const Node *src, Node *dst)
{
    dst->nId = src->nId;
    dst->cLevel = src->cLevel;
    dst->bChanged = src->bChanged;
}

void copyBaseFields(const Node *src, Node *dst)
{
    copyIdFields(src, dst);
    dst->strPath = src->strPath;
}

void mergeFromFile(const Node *src, Node *dst, Kind srcKind, Kind dstKind)
{
    if (dstKind == Kind::Base) {
        copyBaseFields(src, dst);
        return;
    }
    copyIdFields(src, dst);
    // A fingerprint belongs to its path. With the same path the target keeps its own, even if src
    // holds another. With a new path it takes over the one of src when the classes match and
    // otherwise loses its own: a colour item for b.jpg merged into a byte item for a.jpg leaves
    // path b.jpg and no digest.
    if (dst->strPath == src->strPath)
        return;
    dst->strPath = src->strPath;
    // This must come after copyIdFields: NodeBinFile::copyFeatureFrom sets bChanged, which copying
    // the flag from src afterwards could undo.
    if (dstKind == srcKind)
        dst->copyFeatureFrom(src);
    else
        dst->clearFeature();
}

void mergeFromDir(const Node *src, Node *dst, Kind srcKind, Kind dstKind)
{
    if (dstKind == Kind::Base) {
        copyBaseFields(src, dst);
        return;
    }
    if (srcKind == Kind::OpenCVDir && (dstKind == Kind::OpenCVDir || dstKind == Kind::OpenCVGroup)) {
        // Local-feature folder into folder or group: the whole content.
        dst->assignFrom(src);
        return;
    }
    copyIdFields(src, dst);
    // Unlike the file case, an equal path does not end the work here, because the same folder may
    // hold other files by now. Fingerprints and names are taken together so that they keep
    // matching.
    if (dstKind == srcKind) {
        dst->strPath = src->strPath;
        dst->copyFeatureFrom(src);
        dst->setFileNames(src->fileNames());
        return;
    }
    // The classes differ, for example a NodeColorDir going into a NodeBinDir, so the fingerprints
    // of src are not taken. Those of the target stay valid only while both path and names are the
    // same; otherwise they describe other files and are cleared.
    const QStringList names = src->fileNames();
    if (dst->strPath == src->strPath && dst->fileNames() == names)
        return;
    dst->strPath = src->strPath;
    dst->clearFeature();
    dst->setFileNames(names);
}

void mergeFromGroup(const Node *src, Node *dst, Kind srcKind, Kind dstKind)
{
    // For a byte group going into a byte folder, NodeBinDir::assignFrom then decides by bIsDir
    // whether the lists come along or are emptied.
    if (dstKind == srcKind || sameFamilyFolder(srcKind, dstKind)) {
        dst->assignFrom(src);
    } else if (dstKind == Kind::Base) {
        copyBaseFields(src, dst);
    }
    // The other family's group class joins here with the local-feature items:
    // base fields and bIsDir only.
}

// The keys of a group: the digest of its first sampled image, or none. Only
// that image is hashed, the others would be dropped anyway. An unreadable
// image of a folder or member of an archive still gives its (empty) key.
QList<QByteArray> firstGroupKey(const NodeBinGroup *g, const Data *data)
{
    const int type = ItemReader::groupSampling(data);
    if (g->bIsDir) {
        // The picks are indexes into lFileNames, so the sampling, not the order of names alone,
        // decides which image is hashed.
        const QList<int> picked = ItemReader::sampled(g->lFileNames, type);
        if (picked.isEmpty())
            return {};
        return {AuxFile::md5(g->strPath + QLatin1Char('/') + g->lFileNames.at(picked.first()), -1)};
    }
    // A path that is neither a folder group nor a zip has no key, which the caller stores as an
    // empty list.
    if (!hasSuffix(g->strPath, QStringLiteral("zip")))
        return {};
    QList<ZipEntry> entries;
    zipGroupEntries(g->strPath, &entries);
    QList<QByteArray> keys;
    sampleZipMemberKeys(g->strPath, &entries, &keys, type, 1);
    return keys;
}

FeatureColor colorFeatureOf(const QString &path)
{
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    return f;
}

// One fingerprint per name by of(path) into *list, unless a file that gave
// none is not there to read.
template <class F, class Of>
bool fillPerName(const QString &folder, const QStringList &names, QList<F> *list, Of of)
{
    // One entry is added per name, in name order, even an empty one: names a.jpg and b.jpg in /x
    // give the result for /x/a.jpg at 0 and for /x/b.jpg at 1. computeMissingFeatures relies on
    // this, as it takes equal list sizes for a complete folder.
    QList<F> out;
    for (const QString &name : names)
        out.append(of(folder + QLatin1Char('/') + name));
    if (!fingerprintsThere(folder, names, out))
        return false;
    *list = out;
    return true;
}

// The fingerprints of the images picked by type into *list: fromDir samples
// the folder at path, fromZip the archive, whose entries then name the item
// (*names), as a search names it. A folder item whose folder is not on disk,
// a picked file or an archive not there to read leave *list and *names as
// they were; any other path gives none.
template <class F, class FromDir, class FromZip>
bool sampleInto(const QString &path, QStringList *names, bool folderItem, int type, QList<F> *list,
                FromDir fromDir, FromZip fromZip)
{
    // Both results are collected in locals and handed over together at the end, so a false return
    // cannot leave names of one reading beside fingerprints of another.
    QList<F> out;
    QStringList listed = *names;
    if (isDir(path)) {
        fromDir(&out);
        if (!sampledFingerprintsThere(path, *names, type, out))
            return false;
    } else if (folderItem) {
        // Without this branch a missing folder would fall through to the end and have its
        // fingerprints replaced by an empty list, or be read as an archive if its name ended in
        // zip.
        return false;
    } else if (hasSuffix(path, QStringLiteral("zip"))) {
        QList<ZipEntry> entries;
        const bool read = zipGroupEntries(path, &entries);
        fromZip(&entries, &out);
        // Tested after the reading, so an archive that disappeared in the meantime is noticed too
        // and the partial result dropped.
        if (!AuxFile::isThereToRead(path))
            return false;
        // An archive that could not be listed, or has no entries, leaves the item's names as they
        // were.
        if (read && !entries.isEmpty()) {
            listed.clear();
            for (const ZipEntry &e : std::as_const(entries))
                listed.append(e.strName);
        }
    }
    *list = out;
    *names = listed;
    return true;
}

bool sampleKeysInto(NodeNames *n, QList<QByteArray> *keys, bool folderItem, int type)
{
    const QString path = n->strPath;
    QStringList names = n->fileNames();
    // The state before the call: the folder sampling reads its names from this copy, and the
    // comparison below shows whether an archive's entries have replaced them.
    const QStringList sampled = names;
    const bool done = sampleInto(
        path, &names, folderItem, type, keys,
        [&](QList<QByteArray> *out) { sampleDirFileKeys(path, sampled, out, type); },
        [&](QList<ZipEntry> *entries, QList<QByteArray> *out) { sampleZipMemberKeys(path, entries, out, type); });
    // Only an archive can bring new names, so a sampled folder keeps its list untouched.
    if (done && names != sampled)
        n->setFileNames(names);
    return done;
}

// The histogram counterpart of sampleKeysInto, working on the common base of the folder and group
// items. config is null when the caller had no Data.
bool sampleHistogramsInto(NodeOpenCVList *n, const ImgFeatureOpenCV *config, bool folderItem, int type)
{
    const QString path = n->strPath;
    QStringList names = n->fileNames();
    const QStringList sampled = names;
    const bool done = sampleInto(
        path, &names, folderItem, type, &n->lFeatures,
        [&](QList<FeatureOpenCV> *out) { sampleDirFileFeaturesOpenCV(path, sampled, config, out, type); },
        [&](QList<ZipEntry> *entries, QList<FeatureOpenCV> *out) {
            sampleZipMemberFeaturesOpenCV(path, entries, config, out, type);
        });
    if (done && names != sampled)
        n->setFileNames(names);
    return done;
}

} // namespace

// The caller owns the new item and must expect null. Some modes share a class, such as 2 and 3, so
// the mode cannot be told from the item afterwards.
Node *createNode(int mode)
{
    switch (mode) {
    case 1:
        return new NodeBinFile(0, QString(), QByteArray(), 0);
    case 2:
    case 3:
        return new NodeBinDir(0, QString(), {}, {}, 0);
    case 4:
        return new NodeColorFile(0, QString(), FeatureColor(), 0);
    case 5:
    case 6:
        return new NodeColorDir(0, QString(), {}, {}, 0);
    case 13:
        return new NodeOpenCVFile(0, QString(), FeatureOpenCV(), 0);
    case 14:
    case 15:
        return new NodeOpenCVDir(0, QString(), {}, {}, 0);
    case 17:
        return new NodeBinGroup(0, QString(), {}, {}, 0);
    case 19:
        return new NodeOpenCVGroup(0, QString(), {}, {}, 0);
    default:
        // 16 (folder categoriser) and 18 (colour groups) have no items.
        return nullptr;
    }
}

// The caller owns the copy. A plain Node gives null just as a null item does, so a null result
// alone does not tell the two apart.
Node *cloneNode(const Node *item)
{
    if (!item)
        return nullptr;
    switch (kindOf(item)) {
    case Kind::BinFile:
        return new NodeBinFile(*static_cast<const NodeBinFile *>(item));
    case Kind::BinDir:
        return new NodeBinDir(*static_cast<const NodeBinDir *>(item));
    case Kind::BinGroup:
        return new NodeBinGroup(*static_cast<const NodeBinGroup *>(item));
    case Kind::ColorFile:
        return new NodeColorFile(*static_cast<const NodeColorFile *>(item));
    case Kind::ColorDir:
        return new NodeColorDir(*static_cast<const NodeColorDir *>(item));
    case Kind::OpenCVFile:
        return new NodeOpenCVFile(*static_cast<const NodeOpenCVFile *>(item));
    case Kind::OpenCVDir:
        return new NodeOpenCVDir(*static_cast<const NodeOpenCVDir *>(item));
    case Kind::OpenCVGroup:
        return new NodeOpenCVGroup(*static_cast<const NodeOpenCVGroup *>(item));
    case Kind::Base:
    case Kind::Other:
        break;
    }
    return nullptr;
}

// The source's shape picks the rules, and the exact kinds then settle what may be copied. A plain
// Node as source changes nothing, while as target it takes the base fields from any of the three
// shapes.
void mergeNode(const Node *src, Node *dst)
{
    if (!src || !dst)
        return;
    const Kind srcKind = kindOf(src);
    const Kind dstKind = kindOf(dst);
    switch (shapeOf(srcKind)) {
    case Shape::File:
        mergeFromFile(src, dst, srcKind, dstKind);
        break;
    case Shape::Dir:
        mergeFromDir(src, dst, srcKind, dstKind);
        break;
    case Shape::Group:
        mergeFromGroup(src, dst, srcKind, dstKind);
        break;
    case Shape::Base:
    case Shape::Other:
        break;
    }
}

// The quick form: byte and colour folders get the fingerprint of their first file only, so 40
// names end up with 1 entry until computeMissingFeatures fills the rest. Old fingerprints are
// overwritten even if the file cannot be read; computedFeatureThere is the test for that
// afterwards.
void computeFeature(Node *item, Data *data)
{
    if (!item)
        return;
    switch (kindOf(item)) {
    case Kind::BinFile: {
        auto *n = static_cast<NodeBinFile *>(item);
        n->baMd5 = AuxFile::md5(n->strPath, -1);
        break;
    }
    case Kind::BinDir: {
        auto *n = static_cast<NodeBinDir *>(item);
        // Emptied before the test for names, so a folder without files ends with no digest instead
        // of a stale one.
        n->lMd5s.clear();
        if (!n->lFileNames.isEmpty())
            n->lMd5s.append(AuxFile::md5(n->filePath(), -1));
        break;
    }
    case Kind::BinGroup: {
        auto *n = static_cast<NodeBinGroup *>(item);
        n->lMd5s = firstGroupKey(n, data);
        break;
    }
    case Kind::ColorFile: {
        auto *n = static_cast<NodeColorFile *>(item);
        n->featColor = colorFeatureOf(n->strPath);
        break;
    }
    case Kind::ColorDir: {
        auto *n = static_cast<NodeColorDir *>(item);
        n->lFeatures.clear();
        if (!n->lFileNames.isEmpty())
            n->lFeatures.append(colorFeatureOf(n->filePath()));
        break;
    }
    // Keypoint histograms are made with the collection's detector.
    case Kind::OpenCVFile:
        computeOpenCVFileFeature(static_cast<NodeOpenCVFile *>(item), data ? data->detectorConfig() : nullptr);
        break;
    case Kind::OpenCVDir:
        computeOpenCVDirFeature(static_cast<NodeOpenCVDir *>(item), data ? data->detectorConfig() : nullptr);
        break;
    case Kind::OpenCVGroup:
        computeOpenCVGroupFeature(static_cast<NodeOpenCVGroup *>(item), data ? data->detectorConfig() : nullptr,
                                  ItemReader::groupSampling(data));
        break;
    case Kind::Base:
    case Kind::Other:
        break;
    }
}

// Judges the outcome of computeFeature. False means that a fingerprint is lacking because its file
// was not there; a file that is there but yields none is a valid result.
bool computedFeatureThere(const Node *item)
{
    if (!item)
        return true;
    switch (kindOf(item)) {
    case Kind::BinFile:
    case Kind::ColorFile:
    case Kind::OpenCVFile:
        // The count comes first: a fingerprint already held settles the question without going to
        // the disk.
        return featureCount(item) > 0 || AuxFile::isThereToRead(item->strPath);
    case Kind::BinDir: {
        const auto *n = static_cast<const NodeBinDir *>(item);
        // computeFeature makes one entry, so just the first is judged; mid on an empty list gives
        // an empty list.
        return fingerprintsThere(n->strPath, n->lFileNames, n->lMd5s.mid(0, 1));
    }
    case Kind::ColorDir: {
        const auto *n = static_cast<const NodeColorDir *>(item);
        return fingerprintsThere(n->strPath, n->lFileNames, n->lFeatures.mid(0, 1));
    }
    case Kind::OpenCVDir: {
        const auto *n = static_cast<const NodeOpenCVDir *>(item);
        return fingerprintsThere(n->strPath, n->lFileNames, n->lFeatures.mid(0, 1));
    }
    // Groups end here as well and count as there without a look at the disk.
    default:
        break;
    }
    return true;
}

// Equal sizes of names and fingerprints mean complete, and then nothing is read. With 12 names and
// 1 digest a byte folder has all 12 files hashed, not just the other 11. A NodeBinGroup falls to
// the default, as its list is a sample and need not match its names.
bool computeMissingFeatures(Node *item, Data *data)
{
    if (!item)
        return true;
    switch (kindOf(item)) {
    case Kind::BinDir: {
        auto *n = static_cast<NodeBinDir *>(item);
        return n->lFileNames.size() == n->lMd5s.size() || computeBinDirAllKeys(n);
    }
    case Kind::ColorDir: {
        auto *n = static_cast<NodeColorDir *>(item);
        return n->lFileNames.size() == n->lFeatures.size() || computeColorDirAllFeatures(n);
    }
    case Kind::OpenCVDir:
        return completeOpenCVDirFeatures(static_cast<NodeOpenCVDir *>(item), data ? data->detectorConfig() : nullptr);
    case Kind::OpenCVGroup: {
        auto *n = static_cast<NodeOpenCVGroup *>(item);
        // A group may be an archive, so it is completed by sampling with FULL, which handles both
        // forms, rather than file by file.
        return n->lFileNames.size() == n->lFeatures.size() || sampleFeatures(n, data, FULL);
    }
    default:
        break;
    }
    return true;
}

// False means the sampling failed and the item kept its old fingerprints. Classes not handled
// here, the file items and the colour folder among them, return true unchanged.
bool sampleFeatures(Node *item, Data *data, int type)
{
    if (!item)
        return true;
    switch (kindOf(item)) {
    case Kind::BinDir: {
        auto *n = static_cast<NodeBinDir *>(item);
        // A folder item passes true, so its path is never tried as an archive; a group passes its
        // bIsDir instead.
        return sampleKeysInto(n, &n->lMd5s, true, type);
    }
    case Kind::BinGroup: {
        auto *n = static_cast<NodeBinGroup *>(item);
        return sampleKeysInto(n, &n->lMd5s, n->bIsDir, type);
    }
    case Kind::OpenCVDir:
        return sampleHistogramsInto(static_cast<NodeOpenCVDir *>(item), data ? data->detectorConfig() : nullptr,
                                    true, type);
    case Kind::OpenCVGroup: {
        auto *n = static_cast<NodeOpenCVGroup *>(item);
        return sampleHistogramsInto(n, data ? data->detectorConfig() : nullptr, n->bIsDir, type);
    }
    default:
        break;
    }
    return true;
}

// Builds an empty item of the same class and has the collection fill it through copyNode, leaving
// item itself unchanged. The result is null for a null item, a plain Node or an unknown class.
std::unique_ptr<Node> storedCopy(const Data &data, const Node *item)
{
    if (!item)
        return nullptr;
    // Serves only to make createNode choose the class, so one mode of each pair is enough: 2 also
    // covers 3, 5 covers 6 and 14 covers 15.
    int mode = 0;
    switch (kindOf(item)) {
    case Kind::BinFile: mode = 1; break;
    case Kind::BinDir: mode = 2; break;
    case Kind::BinGroup: mode = 17; break;
    case Kind::ColorFile: mode = 4; break;
    case Kind::ColorDir: mode = 5; break;
    case Kind::OpenCVFile: mode = 13; break;
    case Kind::OpenCVDir: mode = 14; break;
    case Kind::OpenCVGroup: mode = 19; break;
    default: return nullptr;
    }
    // Owned by the smart pointer before copyNode runs, so an exception there does not leak the
    // item.
    std::unique_ptr<Node> copy(createNode(mode));
    data.copyNode(item, copy.get());
    return copy;
}

int heldFeatureCount(const Data &data, const Node *item)
{
    // The temporary copy lives until the whole expression ends, so the raw pointer stays valid
    // during the count. A null copy counts as 0.
    return featureCount(storedCopy(data, item).get());
}

// The unit depends on the class: a byte file gives the length of its digest, 16 once computed, the
// other file items give 0 or 1, and the rest give their list size. Compare the result with 0 or
// within one class only. An empty digest inside a list still counts as an entry.
int featureCount(const Node *item)
{
    if (!item)
        return 0;
    switch (kindOf(item)) {
    case Kind::BinFile:
        return int(static_cast<const NodeBinFile *>(item)->baMd5.size());
    case Kind::BinDir:
        return int(static_cast<const NodeBinDir *>(item)->lMd5s.size());
    case Kind::BinGroup:
        return int(static_cast<const NodeBinGroup *>(item)->lMd5s.size());
    case Kind::ColorFile:
        return static_cast<const NodeColorFile *>(item)->featColor.isEmpty() ? 0 : 1;
    case Kind::ColorDir:
        return int(static_cast<const NodeColorDir *>(item)->lFeatures.size());
    case Kind::OpenCVFile:
        return static_cast<const NodeOpenCVFile *>(item)->featOpenCV.isEmpty() ? 0 : 1;
    case Kind::OpenCVDir:
    case Kind::OpenCVGroup:
        return int(static_cast<const NodeOpenCVList *>(item)->lFeatures.size());
    case Kind::Base:
    case Kind::Other:
        break;
    }
    return 0;
}

// Hashes every file anew, the first one included, and swaps in the whole list. On false the old
// digests stay, so a folder with just its first digest can be completed later.
bool computeBinDirAllKeys(NodeBinDir *item)
{
    return fillPerName(item->strPath, item->lFileNames, &item->lMd5s,
                       [](const QString &path) { return AuxFile::md5(path, -1); });
}

// Works like computeBinDirAllKeys, with one histogram per name; colorFeatureOf fits as the
// callback because it takes just the path.
bool computeColorDirAllFeatures(NodeColorDir *item)
{
    return fillPerName(item->strPath, item->lFileNames, &item->lFeatures, colorFeatureOf);
}
