/*
 * Files folders and zip archives of images as groups and scores pairs of them by their lists of
 * histograms. A group enters through makeNode, which has readGroup fetch a sample of its
 * histograms and then adds the item. completeFeatures later fills a copy of the item with the full
 * list, and groupSimilarity compares such copies; decide_unlock and relinkScore_unlock both go
 * through it. It expects mutexSub to be held and does not take it, so callers without the lock use
 * groupSimilarityLocked.
 */
#include "localfeature/DataOpenCVGroup.h"

#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "core/DataHistogramDirImpl.h"
#include "core/DataMode.h"
#include "core/Sampling.h"
#include "core/SamplingOpenCV.h"
#include "features/GrpSimType.h"
#include "localfeature/OpenCVSimilarity.h"
#include "core/ItemReader.h"

#include <QMutexLocker>

#include <algorithm>

// The header declares this instantiation extern, so the template's members are generated here;
// without this line the users of the header would not link.
template class DataHistogramDir<DataOpenCV<KDTreeOpenCV2>, NodeOpenCVGroup, FeatureOpenCV>;

namespace {

bool isZipPath(const QString &path)
{
    return hasSuffix(path.toLower(), QStringLiteral("zip"));
}

} // namespace

DataOpenCVGroup::DataOpenCVGroup()
{
    registerDataMode(typeid(DataOpenCVGroup), 19);
}

DataOpenCVGroup::~DataOpenCVGroup() = default;

int DataOpenCVGroup::viewSampleMode() const
{
    return ItemReader::groupSampling(this);
}

// names covers the whole group while features covers only the pictures that mode picks, so below
// FULL the two lists need not have the same length or pair by position.
bool DataOpenCVGroup::readGroup(const QString &path, QStringList files, int mode, QList<QString> *names,
                                QList<FeatureOpenCV> *features) const
{
    names->clear();
    features->clear();
    if (isDir(path)) {
        *names = ItemReader::namesOf(path, files);
        sampleFileFeaturesOpenCV(files, imgFeature(), features, mode);
    } else if (isZipPath(path) && isFile(path)) {
        QList<ZipEntry> entries;
        zipGroupEntries(path, &entries);
        sampleZipMemberFeaturesOpenCV(path, &entries, imgFeature(), features, mode);
        for (const ZipEntry &e : std::as_const(entries))
            names->append(e.strName);
    }
    return !features->isEmpty();
}

Node *DataOpenCVGroup::makeNode(const QString &path)
{
    QList<QString> names;
    QList<FeatureOpenCV> features;
    // As the search lists a folder group: pictures passed over stand in it.
    const QStringList files = isDir(path) ? ItemReader::folderFiles(path) : QStringList();
    if (!readGroup(path, files, viewSampleMode(), &names, &features))
        return nullptr;
    auto *item = new NodeOpenCVGroup(newNodeId(), path, names, features, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

void DataOpenCVGroup::indexNewItem_unlock(Node *item)
{
    kdTree.insertSample(item, this, viewSampleMode());
}

bool DataOpenCVGroup::isFolderItem(const Node &copy) const
{
    return static_cast<const NodeOpenCVGroup &>(copy).bIsDir;
}

bool DataOpenCVGroup::carriesFeature(const QString &name) const
{
    return ItemReader::carriesFingerprint(name);
}

QString DataOpenCVGroup::featureFile(const NodeOpenCVGroup &copy, const QString &name) const
{
    // For a folder "D:/a" and the name "sub/1.jpg" this gives "D:/a/sub/1.jpg"; for an archive the
    // name is ignored and the archive's own path comes back.
    return copy.bIsDir ? copy.strPath + QLatin1Char('/') + name : copy.strPath;
}

void DataOpenCVGroup::completeFeatures(NodeOpenCVGroup &copy) const
{
    QList<FeatureOpenCV> features;
    if (copy.bIsDir) {
        sampleDirFileFeaturesOpenCV(copy.strPath, copy.lFileNames, imgFeature(), &features, FULL);
    } else {
        QList<ZipEntry> entries;
        const bool listed = zipGroupEntries(copy.strPath, &entries);
        sampleZipMemberFeaturesOpenCV(copy.strPath, &entries, imgFeature(), &features, FULL);
        // A listing that failed or came out empty leaves the old names standing.
        if (listed && !entries.isEmpty()) {
            copy.lFileNames.clear();
            for (const ZipEntry &e : std::as_const(entries))
                copy.lFileNames.append(e.strName);
        }
    }
    copy.lFeatures = features;
}

void DataOpenCVGroup::extendIndex_unlock(const NodeOpenCVGroup &a, Node *b, const NodeOpenCVGroup &copyB)
{
    const QList<FeatureOpenCV> &list = copyB.lFeatures;
    const qsizetype n = list.size();
    // Leaves already there are not added again: repeated comparisons of the
    // same pair would otherwise grow the index without end.
    auto add = [&](qsizetype i) {
        if (!kdTree.containsEqual(list.at(i), b))
            kdTree.insert(list.at(i), b);
    };
    // With the first equal histogram at g = 3, positions 2 and 1 are added; at 1 only position 0;
    // at 0 or -1 (not found) nothing. first() needs a list that is not empty, which the caller
    // checks.
    const qsizetype g = list.indexOf(a.lFeatures.first());
    if (g > 0)
        add(g - 1);
    if (g > 1)
        add(g - 2);
    // With n = 8 and a match at 4, positions 5 and 6 are added; at 5 only 6, since the bound n - 1
    // leaves the list's last histogram out.
    const qsizetype k = list.indexOf(a.lFeatures.last());
    if (k >= 0 && k + 1 < n - 1)
        add(k + 1);
    if (k >= 0 && k + 2 < n - 1)
        add(k + 2);
}

QByteArray DataOpenCVGroup::groupSimilarity(Node *a, Node *b, float *r1, float *r2, float *r3)
{
    NodeOpenCVGroup copyA, copyB;
    const bool storedA = completedCopy_unlock(a, &copyA);
    const bool storedB = completedCopy_unlock(b, &copyB);
    // The index holds only what the items hold.
    if (storedA && storedB && viewSampleMode() == BOUND2 && !copyA.lFeatures.isEmpty()
        && !copyB.lFeatures.isEmpty()) {
        // One call adds leaves for its second item only, so both directions are needed.
        extendIndex_unlock(copyA, b, copyB);
        extendIndex_unlock(copyB, a, copyA);
    }
    // A folder group's histograms pair with its pictures.
    setApartOneFiles(copyA.strPath, ItemReader::picturesOf(copyA.lFileNames), copyA.lFeatures, copyB.strPath,
                     ItemReader::picturesOf(copyB.lFileNames), copyB.lFeatures);
    const OpenCVGroupScore score =
        groupScoreOpenCV(copyA.lFeatures, copyB.lFeatures, float(IniMng::getDouble(VIEW_SIM_VAL_VALID)));
    if (r1)
        *r1 = score.r1;
    if (r2)
        *r2 = score.r2;
    if (r3)
        *r3 = score.r3;
    return groupSimText(score);
}

QByteArray DataOpenCVGroup::groupSimilarityLocked(Node *a, Node *b, float *r1, float *r2, float *r3)
{
    const CompletionHold hold(*this, {a, b});
    // Taken after the hold, because completing a group reads its pictures from disk. Being
    // declared later, the lock is also released before the hold ends.
    QMutexLocker sub(&mutexSub);
    if (!bothOwn(a, b))
        return QByteArray();
    return groupSimilarity(a, b, r1, r2, r3);
}

HistogramScore DataOpenCVGroup::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    HistogramScore score;
    const QByteArray t = groupSimilarity(a, b, &score.s1, &score.s2, nullptr);
    // Groups without histograms count as compared too; reaches turns them down by their s1 of 0.
    score.defined = true;
    if (text)
        *text = t;
    return score;
}

bool DataOpenCVGroup::reaches(const HistogramScore &score) const
{
    // VIEW_SIM_VAL_VALID went into the score when it was made, so an s1 above 0 is enough here.
    return score.defined && score.s1 > 0;
}

HistogramScore DataOpenCVGroup::relinkScore_unlock(Node *a, Node *b, QByteArray *text)
{
    return decide_unlock(a, b, text);
}

bool DataOpenCVGroup::deleteNodeOnly(Node *item)
{
    QString dust;
    return deleteNode(item, dust);
}
