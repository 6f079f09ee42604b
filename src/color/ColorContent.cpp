/*
 * Supplies the pipeline with the object that knows how to read, compare and write back one kind of
 * colour item. forCollection() picks it by the collection's run-time class; read() then builds a
 * free-standing node from disk, sameContent() holds it against the stored one, and writeContent()
 * carries a difference into the collection. The nodes and the collection are cast without a check,
 * so a content may only be used with the kind of collection it was chosen for.
 */
#include "color/ColorContent.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "features/FeatureList.h"
#include "features/ImgFeatureColor.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/ListContent.h"

#include <QDir>

namespace {

// An image that cannot be read yields an empty histogram instead of stopping the read; the scoring
// later treats such a histogram as undefined.
FeatureColor featureOf(const QString &file)
{
    FeatureColor f;
    ImgFeatureColor::getFeature(file, &f);
    return f;
}

// What the colour contents share: the messages, the recheck's reading and
// the memory stop on the process size alone (not B_LIMIT_MEM).
class ColorItemContent : public ItemContent
{
public:
    QString featureCall() const override { return QStringLiteral("ImgFeatureColor::getFeature()"); }
    bool memoryStopFollowsSetting() const override { return false; }

    // A path that no longer exists gives an empty list. A file item is its own single file, a
    // folder item lists the files below it.
    QStringList filesNow(const QString &path) const override
    {
        if (!FolderFiles::pathExists(path))
            return {};
        return itemsAreFiles() ? QStringList{path} : FolderFiles::filesBelow(path, true);
    }
};

class FileContent : public ColorItemContent
{
public:
    Node *blank() const override { return new NodeColorFile(); }
    QString itemClass(const QString &) const override { return QStringLiteral("NodeColorFile"); }
    bool itemsAreFiles() const override { return true; }

    // The file list and the completeness flag are ignored, since the item is just the file at
    // path.
    std::unique_ptr<Node> read(const QString &path, const QStringList &, bool, PassedOver *,
                               NoFingerprint *) const override
    {
        return std::make_unique<NodeColorFile>(0, path, featureOf(path), 0);
    }

    bool sameContent(const Node &stored, const Node &fresh) const override
    {
        const auto &s = static_cast<const NodeColorFile &>(stored);
        const auto &f = static_cast<const NodeColorFile &>(fresh);
        return s.strPath == f.strPath && s.featColor == f.featColor;
    }

    void writeContent(Data &data, Node *stored, const Node &fresh) const override
    {
        // A write-back keeps a file item's histogram while its path stays.
        static_cast<DataColorFile &>(data).setNodeFeature(stored, static_cast<const NodeColorFile &>(fresh).featColor);
    }
};

// Serves both folder modes; bFirstOnly is the only difference between them and is fixed at
// construction.
class DirContent : public ColorItemContent
{
public:
    explicit DirContent(bool firstOnly) : bFirstOnly(firstOnly) {}

    Node *blank() const override { return new NodeColorDir(); }
    QString itemClass(const QString &) const override { return QStringLiteral("NodeColorDir"); }
    bool itemsAreFiles() const override { return false; }
    bool readsShort() const override { return bFirstOnly; }

    std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool complete, PassedOver *,
                               NoFingerprint *) const override
    {
        const QDir dir(path);
        QList<QString> names;
        QList<FeatureColor> features;
        // Every file gives a name, but not always a histogram. With three files, bFirstOnly set
        // and complete false, the node gets three names and one histogram; with complete true it
        // gets three of each. An unreadable first image still fills the first place with an empty
        // histogram, so the second image never stands in for it.
        for (const QString &file : files) {
            // Names are kept relative to the folder, so an image in a subfolder keeps that part,
            // as in "sub/a.png".
            names.append(dir.relativeFilePath(file));
            if (complete || !bFirstOnly || features.isEmpty())
                features.append(featureOf(file));
        }
        return std::make_unique<NodeColorDir>(0, path, names, features, 0);
    }

    bool sameContent(const Node &stored, const Node &fresh) const override
    {
        // bFirstOnly is handed on because a fresh node from a short read holds one histogram where
        // the stored one may hold them all.
        return sameListContent<NodeColorDir>(stored, fresh, bFirstOnly, equalFeatureColorList);
    }

    void writeContent(Data &data, Node *stored, const Node &fresh) const override
    {
        writeListContent<NodeColorDir>(data, stored, fresh);
    }

private:
    bool bFirstOnly;
};

} // namespace

std::unique_ptr<ItemContent> ColorContent::forCollection(const Data *data)
{
    // None of the three classes derives from another, so the order of the tests does not matter. A
    // null data fails each cast and ends at the null result.
    if (dynamic_cast<const DataColorFile *>(data))
        return std::make_unique<FileContent>();
    if (dynamic_cast<const DataColorDirPlain *>(data))
        return std::make_unique<DirContent>(true);
    if (dynamic_cast<const DataColorDirFull *>(data))
        return std::make_unique<DirContent>(false);
    return nullptr;
}
