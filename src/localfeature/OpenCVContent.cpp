#include "localfeature/OpenCVContent.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "core/Data.h"
#include "core/FolderFiles.h"
#include "core/ItemReader.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeFactory.h"
#include "core/NodeOpenCVGroup.h"
#include "core/Sampling.h"
#include "core/SamplingOpenCV.h"
#include "features/FeatureList.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVFile.h"
#include "pipeline/ListContent.h"
#include "pipeline/PassedOver.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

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
    // A picture without a fingerprint goes into noFingerprint (when given)
    // by its reason.
    FeatureOpenCV featureOf(const QString &file, NoFingerprint *noFingerprint = nullptr) const
    {
        FeatureOpenCV f;
        ImgFeatureOpenCV::Miss miss = ImgFeatureOpenCV::Miss::NotDecodable;
        if (setup.config)
            ImgFeatureOpenCV::getFeatureFromFile(file, *setup.config, &f, &miss);
        if (f.isEmpty() && noFingerprint)
            noFingerprint->add(missKind(miss), QFile::encodeName(file));
        return f;
    }

    static NoFingerprint::Kind missKind(ImgFeatureOpenCV::Miss miss)
    {
        switch (miss) {
        case ImgFeatureOpenCV::Miss::TooLarge: return NoFingerprint::TooLarge;
        case ImgFeatureOpenCV::Miss::NoKeypoints: return NoFingerprint::NoKeypoints;
        case ImgFeatureOpenCV::Miss::None:
        case ImgFeatureOpenCV::Miss::NotDecodable: break;
        }
        return NoFingerprint::NotDecodable;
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

    std::unique_ptr<Node> read(const QString &path, const QStringList &, bool, PassedOver *,
                               NoFingerprint *noFingerprint) const override
    {
        FeatureOpenCV f = featureOf(path, noFingerprint);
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

    std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool complete, PassedOver *,
                               NoFingerprint *noFingerprint) const override
    {
        QList<FeatureOpenCV> features;
        if (!bFirstOnly) {
            // The pictures are named only when the folder gives no item.
            NoFingerprint fingerless;
            for (const QString &file : files)
                features.append(featureOf(file, &fingerless));
            if (!anyBins(features)) {
                if (noFingerprint)
                    noFingerprint->append(fingerless);
                return nullptr;
            }
        } else {
            // The first file decides; a full read adds one histogram for
            // each other name, empty ones kept, so names and histograms stay
            // paired by position as the edits and completions pair them.
            const FeatureOpenCV first = files.isEmpty() ? FeatureOpenCV() : featureOf(files.first(), noFingerprint);
            if (first.isEmpty())
                return nullptr;
            features.append(first);
            for (qsizetype i = 1; complete && i < files.size(); ++i)
                features.append(featureOf(files.at(i)));
        }
        return std::make_unique<NodeOpenCVDir>(0, path, ItemReader::namesOf(path, files), features, 0);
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
    // The members whose histogram came out empty (no keypoints, or not
    // read): each matches nothing in its group, so the group's score is
    // lower than its files would say; they are named for the user.
    static void noteEmptyMembers(const QList<FeatureOpenCV> &features, const QList<int> &picks,
                                 const std::function<QString(int)> &memberPath, PassedOver *passedOver)
    {
        for (qsizetype j = 0; passedOver && j < qMin(features.size(), picks.size()); ++j)
            if (features.at(j).isEmpty())
                passedOver->add(PassedOver::NoKeypoints, QFile::encodeName(memberPath(picks.at(j))));
    }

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

    std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool, PassedOver *passedOver,
                               NoFingerprint *) const override
    {
        QList<QString> names;
        QList<FeatureOpenCV> features;
        if (isDir(path)) {
            names = ItemReader::namesOf(path, files);
            QList<int> picks;
            sampleFileFeaturesOpenCV(files, setup.config, &features, setup.grpSimType, &picks);
            noteEmptyMembers(features, picks, [&](int i) { return files.at(i); }, passedOver);
        } else if (hasSuffix(path, QStringLiteral("zip"))) {
            readArchive(path, setup.grpSimType, passedOver, &names, &features);
        }
        if (names.isEmpty() || features.isEmpty())
            return nullptr;
        return std::make_unique<NodeOpenCVGroup>(0, path, names, features, 0);
    }

    // A group is read whole: its sample is taken from the whole read, so
    // each picture or member is read once, and its first comparison finds
    // the rest made. An archive's members are so read on the workers, as a
    // folder's pictures are, not by the single pair stage.
    std::unique_ptr<Node> readAhead(const QString &path, const QStringList &files, PassedOver *passedOver,
                                    NoFingerprint *noFingerprint, WholeRead *whole) const override
    {
        if (!whole || setup.grpSimType == FULL)
            return read(path, files, false, passedOver, noFingerprint);
        QList<QString> names;
        QList<FeatureOpenCV> all;
        if (isDir(path)) {
            names = ItemReader::namesOf(path, files);
            QList<int> picks;
            sampleFileFeaturesOpenCV(files, setup.config, &all, FULL, &picks);
            noteEmptyMembers(all, picks, [&](int i) { return files.at(i); }, passedOver);
        } else if (hasSuffix(path, QStringLiteral("zip"))) {
            readArchive(path, FULL, passedOver, &names, &all);
        }
        // The sample's pictures among the whole read's, both picked from
        // the listed names.
        const QList<int> images = ItemReader::carrying(names);
        QList<FeatureOpenCV> features;
        for (int i : ItemReader::sampled(names, setup.grpSimType)) {
            const qsizetype at = images.indexOf(i);
            if (at >= 0 && at < all.size())
                features.append(all.at(at));
        }
        if (names.isEmpty() || features.isEmpty())
            return nullptr;
        whole->item = std::make_unique<NodeOpenCVGroup>(0, path, names, all, 0);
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

private:
    // The archive's listed members and the histograms of those sampled by
    // type. Listed without the members' bytes: only the picked members are
    // read, each bounded (zip bombs) and within the members' memory budget;
    // one that cannot be read so stands in the list with an empty histogram.
    void readArchive(const QString &path, int type, PassedOver *passedOver, QList<QString> *names,
                     QList<FeatureOpenCV> *features) const
    {
        QList<ZipEntry> entries;
        QStringList leftOut;
        if (!zipGroupEntries(path, &entries, &leftOut))
            return;
        for (const QString &name : std::as_const(leftOut)) {
            if (passedOver)
                passedOver->add(PassedOver::LeftOut, AuxFile::standInBytes(path + QLatin1Char('/') + name));
        }
        // Listed without the members' bytes: only the picked members are
        // read, each bounded (zip bombs); one that cannot be read so stands
        // in the list with an empty histogram.
        QList<int> picks;
        sampleZipMemberFeaturesOpenCV(path, &entries, setup.config, features, type, &picks);
        noteEmptyMembers(*features, picks, [&](int i) { return path + QLatin1Char('/') + entries.at(i).strName; },
                         passedOver);
        for (const ZipEntry &e : std::as_const(entries))
            names->append(e.strName);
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
