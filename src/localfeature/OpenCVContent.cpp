#include "localfeature/OpenCVContent.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "core/Data.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"
#include "core/Sampling.h"
#include "core/SamplingOpenCV.h"
#include "features/FeatureList.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVFile.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/ListContent.h"
#include "pipeline/PassedOver.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

bool anyBins(const QList<FeatureOpenCV> &list)
{
    return std::any_of(list.cbegin(), list.cend(), [](const FeatureOpenCV &f) { return !f.isEmpty(); });
}

class OpenCVItemContent : public ItemContent
{
public:
    explicit OpenCVItemContent(const OpenCVContentSetup &s) : setup(s) {}

    QString featureCall() const override { return QStringLiteral("ImgFeatureOpenCV::getFeature()"); }

protected:
    FeatureOpenCV featureOf(const QString &file) const
    {
        FeatureOpenCV f;
        if (setup.config)
            ImgFeatureOpenCV::getFeatureFromFile(file, *setup.config, &f);
        return f;
    }

    OpenCVContentSetup setup;
};

class FileContent : public OpenCVItemContent
{
public:
    using OpenCVItemContent::OpenCVItemContent;

    Node *blank() const override { return new NodeOpenCVFile(); }
    QString itemClass(const QString &) const override { return QStringLiteral("NodeOpenCVFile"); }
    bool itemsAreFiles() const override { return true; }
    // Without repair a file item is never read again.
    bool rereadsOnRepairOnly() const override { return true; }

    std::unique_ptr<Node> read(const QString &path, const QStringList &, bool, PassedOver *) const override
    {
        FeatureOpenCV f = featureOf(path);
        if (f.isEmpty())
            return nullptr;
        return std::make_unique<NodeOpenCVFile>(0, path, f, 0);
    }

    bool sameContent(const Node &stored, const Node &fresh) const override
    {
        const auto &s = static_cast<const NodeOpenCVFile &>(stored);
        const auto &f = static_cast<const NodeOpenCVFile &>(fresh);
        return s.strPath == f.strPath && s.featOpenCV == f.featOpenCV;
    }

    void writeContent(Data &data, Node *stored, const Node &fresh) const override
    {
        // The write-back of a copy keeps a file item's histogram while its
        // path stays: the collection sets it under its lock.
        if (auto *files = dynamic_cast<DataOpenCVFile *>(&data))
            files->setNodeFeature(stored, static_cast<const NodeOpenCVFile &>(fresh).featOpenCV);
    }

    QStringList filesNow(const QString &path) const override
    {
        return QFileInfo(path).isFile() ? QStringList{path} : QStringList();
    }
};

// Dir Full and Dir Plain.
class DirContent : public OpenCVItemContent
{
public:
    explicit DirContent(const OpenCVContentSetup &s) : OpenCVItemContent(s), bFirstOnly(s.kind == OpenCVKind::DirPlain)
    {
    }

    Node *blank() const override { return new NodeOpenCVDir(); }
    QString itemClass(const QString &) const override { return QStringLiteral("NodeOpenCVDir"); }
    bool itemsAreFiles() const override { return false; }
    bool readsShort() const override { return bFirstOnly; }

    std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool complete,
                               PassedOver *) const override
    {
        QList<FeatureOpenCV> features;
        if (!bFirstOnly) {
            for (const QString &file : files)
                features.append(featureOf(file));
            if (!anyBins(features))
                return nullptr;
        } else {
            // The first file decides; a full read adds the others that have
            // a fingerprint.
            const FeatureOpenCV first = files.isEmpty() ? FeatureOpenCV() : featureOf(files.first());
            if (first.isEmpty())
                return nullptr;
            features.append(first);
            for (qsizetype i = 1; complete && i < files.size(); ++i) {
                FeatureOpenCV f = featureOf(files.at(i));
                if (!f.isEmpty())
                    features.append(f);
            }
        }
        return std::make_unique<NodeOpenCVDir>(0, path, FolderFiles::relativeNames(path, files), features, 0);
    }

    bool sameContent(const Node &stored, const Node &fresh) const override
    {
        return sameListContent<NodeOpenCVDir>(stored, fresh, bFirstOnly, equalFeatureOpenCVList);
    }

    void writeContent(Data &data, Node *stored, const Node &fresh) const override
    {
        writeListContent<NodeOpenCVDir>(data, stored, fresh);
    }

    // Every file of the subtree, images or not, in plain path order.
    QStringList filesNow(const QString &path) const override
    {
        return QFileInfo(path).isDir() ? FolderFiles::filesBelow(path, false) : QStringList();
    }

private:
    bool bFirstOnly;
};

class GroupContent : public OpenCVItemContent
{
public:
    using OpenCVItemContent::OpenCVItemContent;

    Node *blank() const override { return new NodeOpenCVGroup(); }
    // An archive item is named as the file items are.
    QString itemClass(const QString &path) const override
    {
        return isDir(path) ? QStringLiteral("NodeOpenCVGroup") : QStringLiteral("NodeOpenCVFile");
    }
    bool itemsAreFiles() const override { return false; }
    bool changesInPlace() const override { return true; }
    bool rereadsOnRepairOnly() const override { return true; }

    std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool,
                               PassedOver *passedOver) const override
    {
        QList<QString> names;
        QList<FeatureOpenCV> features;
        if (isDir(path)) {
            names = FolderFiles::relativeNames(path, files);
            sampleFileFeaturesOpenCV(files, setup.config, &features, setup.grpSimType);
        } else if (hasSuffix(path, QStringLiteral("zip"))) {
            // Listed without the members' bytes: only the picked members
            // are read, each bounded (zip bombs); one that cannot be read so
            // stands in the list with an empty histogram.
            QList<ZipEntry> entries;
            QStringList leftOut;
            if (!zipGroupEntries(path, &entries, &leftOut))
                return nullptr;
            for (const QString &name : std::as_const(leftOut)) {
                if (passedOver)
                    passedOver->add(PassedOver::LeftOut, AuxFile::standInBytes(path + QLatin1Char('/') + name));
            }
            sampleZipMemberFeaturesOpenCV(path, &entries, setup.config, &features, setup.grpSimType);
            for (const ZipEntry &e : std::as_const(entries))
                names.append(e.strName);
        }
        if (names.isEmpty() || features.isEmpty())
            return nullptr;
        return std::make_unique<NodeOpenCVGroup>(0, path, names, features, 0);
    }

    bool sameContent(const Node &stored, const Node &fresh) const override
    {
        const int type = setup.grpSimType;
        return sameListContent<NodeOpenCVGroup>(stored, fresh, false, [type](const auto &a, const auto &b) {
            return equalFeatureOpenCVListByMode(a, b, type);
        });
    }

    void writeContent(Data &data, Node *stored, const Node &fresh) const override
    {
        writeListContent<NodeOpenCVGroup>(data, stored, fresh);
    }

    // A folder: every file below it in plain path order; an archive: itself.
    QStringList filesNow(const QString &path) const override
    {
        if (QFileInfo(path).isDir())
            return FolderFiles::filesBelow(path, false);
        if (QFileInfo(path).isFile() && hasSuffix(path, QStringLiteral("zip")))
            return {path};
        return {};
    }
};

} // namespace

std::unique_ptr<ItemContent> makeOpenCVContent(const OpenCVContentSetup &setup)
{
    switch (setup.kind) {
    case OpenCVKind::File:
        return std::make_unique<FileContent>(setup);
    case OpenCVKind::DirFull:
    case OpenCVKind::DirPlain:
        return std::make_unique<DirContent>(setup);
    case OpenCVKind::Group:
        return std::make_unique<GroupContent>(setup);
    }
    return nullptr;
}
