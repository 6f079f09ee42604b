#include "OpenCVEditWalk.h"

#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVList.h"
#include "core/SimText.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/OpenCVSimilarity.h"
#include "support/ImageFamilies.h"
#include "support/TestFiles.h"

#include <QHash>

#include <type_traits>

namespace OpenCVWalk {

namespace {

// FAST, the detector of the default File mode.
constexpr int kFast = 2;

ImgFeatureOpenCV *fastConfig()
{
    auto *config = new ImgFeatureOpenCV();
    config->selectDetector(kFast);
    return config;
}

// Picture k as a small JPEG, made once.
QByteArray picture(int k)
{
    static QHash<int, QByteArray> made;
    if (!made.contains(k))
        made.insert(k, ImageFamilies::encodedPicture(quint32(7001 + 13 * k), 80, 64, "JPG"));
    return made.value(k);
}

QString join(const QString &dir, const QString &name)
{
    return dir + QLatin1Char('/') + name;
}

template <class D>
class OpenCVSubject : public EditWalk::Subject
{
    static constexpr bool kFolders = !std::is_same_v<D, DataOpenCVFile>;

public:
    explicit OpenCVSubject(Kind k) : kind(k) { d.setImgFeature(fastConfig()); }

    Data &data() override { return d; }
    bool itemsAreFiles() const override { return !kFolders; }
    QByteArray content(int k) override { return picture(k); }

    bool renameNode(Node *n, QString &to) override { return d.renameNode(n, to); }
    bool deleteNode(Node *n, QString &dust) override { return d.deleteNode(n, dust); }
    bool renameFile(Node *n, const QString &from, QString &to) override
    {
        return onFolders([&](auto &c) { return c.renameFile(n, from, to); });
    }
    bool renameFileList(Node *n, const QStringList &olds, QStringList &news) override
    {
        return onFolders([&](auto &c) { return c.renameFileList(n, olds, news); });
    }
    bool moveFilesBetweenNodes(Node *a, Node *b, const QStringList &names, QStringList &to) override
    {
        return onFolders([&](auto &c) { return c.moveFilesBetweenNodes(a, b, names, to); });
    }
    bool deleteFile(Node *n, const QString &name, QString &dust) override
    {
        return onFolders([&](auto &c) { return c.deleteFile(n, name, dust); });
    }
    bool restoreFile(Node *n, const QString &dust, QString &name) override
    {
        return onFolders([&](auto &c) { return c.restoreFile(n, dust, name); });
    }
    // Failed list edits that moved nothing leave the names as asked.
    bool namesAfterFailure() const override { return false; }

    QString itemFault(Node *n) override;
    QString pairFault(Edge *e, Node *a, Node *b) override;
    QString linksFault(const QList<Node *> &, const QSet<EditWalk::ItemPair> &) override { return QString(); }

private:
    // The file edits exist for the folder kinds only.
    template <class Edit>
    bool onFolders(Edit edit)
    {
        if constexpr (kFolders)
            return edit(d);
        return false;
    }
    // The histogram of the file at path now.
    FeatureOpenCV onDisk(const QString &path);
    static const FeatureOpenCV &fileFeature(Node *n) { return static_cast<NodeOpenCVFile *>(n)->featOpenCV; }
    static const NodeOpenCVList &list(Node *n) { return *static_cast<NodeOpenCVList *>(n); }
    static bool complete(const NodeOpenCVList &item) { return item.lFeatures.size() == item.lFileNames.size(); }

    Kind kind;
    D d;
    QHash<QByteArray, FeatureOpenCV> byContent;
};

template <class D>
FeatureOpenCV OpenCVSubject<D>::onDisk(const QString &path)
{
    const QByteArray bytes = TestFiles::readFile(path);
    auto it = byContent.constFind(bytes);
    if (it != byContent.constEnd())
        return *it;
    FeatureOpenCV f;
    if (!bytes.isEmpty())
        ImgFeatureOpenCV::getFeatureFromBytes(path, bytes, *d.imgFeature(), &f);
    byContent.insert(bytes, f);
    return f;
}

template <class D>
QString OpenCVSubject<D>::itemFault(Node *n)
{
    const QString path = n->strPath;
    if (!d.tree().contains(n))
        return "not in the tree: " + path;
    if (!kFolders) {
        const FeatureOpenCV &f = fileFeature(n);
        return f.isEmpty() || f == onDisk(path) ? QString() : "the histogram of " + path;
    }
    const NodeOpenCVList &item = list(n);
    const qsizetype names = item.lFileNames.size();
    const qsizetype held = item.lFeatures.size();
    // A plain item may hold its first image's histogram only.
    const bool firstOnly = kind == PlainKind && IniMng::getBool(DP_SIM_VAL_SINGLE) && held == qMin<qsizetype>(1, names);
    if (!complete(item) && !firstOnly)
        return QStringLiteral("%1 names and %2 histograms in %3").arg(names).arg(held).arg(path);
    for (qsizetype i = 0; i < held; ++i) {
        const FeatureOpenCV &f = item.lFeatures.at(i);
        if (!f.isEmpty() && f != onDisk(join(path, item.lFileNames.at(i))))
            return QStringLiteral("histogram %1 (%2) of %3 is another file's").arg(i).arg(item.lFileNames.at(i), path);
    }
    return QString();
}

template <class D>
QString OpenCVSubject<D>::pairFault(Edge *e, Node *a, Node *b)
{
    QByteArray text;
    if (!kFolders) {
        text = simValueText(fileScoreOpenCV(fileFeature(a), fileFeature(b)).s1);
    } else {
        const NodeOpenCVList &la = list(a);
        const NodeOpenCVList &lb = list(b);
        if (!complete(la) || !complete(lb))
            return QStringLiteral("%1 and %2 are paired without all their histograms").arg(a->strPath, b->strPath);
        if (kind == GroupKind) {
            text = groupSimText(
                groupScoreOpenCV(la.lFeatures, lb.lFeatures, float(IniMng::getDouble(VIEW_SIM_VAL_VALID))));
        } else {
            const HistogramScore s = folderScoreOpenCV(la.lFeatures, lb.lFeatures);
            text = folderSimText(s.s1, s.s2);
        }
    }
    if (e->baValue == text)
        return QString();
    return QStringLiteral("pair text %1 of %2 and %3, their histograms give %4")
        .arg(QString(e->baValue), a->strPath, b->strPath, QString(text));
}

} // namespace

std::unique_ptr<EditWalk::Subject> subject(Kind kind)
{
    switch (kind) {
    case FileKind: return std::make_unique<OpenCVSubject<DataOpenCVFile>>(kind);
    case FullKind: return std::make_unique<OpenCVSubject<DataOpenCVDirFull>>(kind);
    case PlainKind: return std::make_unique<OpenCVSubject<DataOpenCVDirPlain>>(kind);
    case GroupKind: return std::make_unique<OpenCVSubject<DataOpenCVGroup>>(kind);
    }
    return nullptr;
}

QString contentsFault()
{
    const std::unique_ptr<ImgFeatureOpenCV> config(fastConfig());
    QList<FeatureOpenCV> seen;
    for (int k = 0; k < 9; ++k) {
        FeatureOpenCV f;
        ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("p%1.jpg").arg(k), picture(k), *config, &f);
        if (f.isEmpty())
            return QStringLiteral("picture %1 gives no histogram").arg(k);
        if (seen.contains(f))
            return QStringLiteral("picture %1 gives the histogram of another").arg(k);
        seen.append(f);
    }
    return QString();
}

Walk::Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts)
    : EditWalk::Walk(OpenCVWalk::subject(kind), seed, areas, dusts)
{
}

} // namespace OpenCVWalk
