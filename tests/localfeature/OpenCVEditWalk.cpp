/*
 * Adapts the four local-feature collections to the shared histogram edit walk. Family is a set of
 * static hooks given to HistogramWalk::Subject as a template argument: they configure a
 * collection, supply pictures, compute a picture's histogram and turn histograms into the text a
 * pair should carry. subject() picks the collection type for a kind and wraps it with Family, and
 * the Walk constructor hands the result to the general walk. contentsFault() uses the same
 * pictures and detector as the hooks, so its verdict applies to the walk's own files.
 */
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
#include "localfeature/ThreadOpenCVSearch.h"
#include "support/HistogramEditWalk.h"
#include "support/ImageFamilies.h"
#include "support/MasterRun.h"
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
    // Kept for the whole process, so a given k yields the same bytes in every walk; k also sets
    // the seed, for example 7027 for k = 2.
    static QHash<int, QByteArray> made;
    if (!made.contains(k))
        made.insert(k, ImageFamilies::encodedPicture(quint32(7001 + 13 * k), 80, 64, "JPG"));
    return made.value(k);
}

// What the local-feature collections bring to the histogram walk.
struct Family
{
    using Feature = FeatureOpenCV;
    using FileData = DataOpenCVFile;
    using ListItem = NodeOpenCVList;

    template <class D>
    static void configure(D &d)
    {
        d.setImgFeature(fastConfig());
    }
    static QByteArray picture(int k) { return OpenCVWalk::picture(k); }
    template <class D>
    static FeatureOpenCV featureOf(D &d, const QByteArray &bytes)
    {
        FeatureOpenCV f;
        // Uses the collection's own configuration, so the expected histogram comes from the same
        // detector settings as the stored one.
        ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("walk.jpg"), bytes, *d.imgFeature(), &f);
        return f;
    }
    static const FeatureOpenCV &fileFeature(Node *n) { return static_cast<NodeOpenCVFile *>(n)->featOpenCV; }
    static QByteArray fileText(const FeatureOpenCV &a, const FeatureOpenCV &b)
    {
        return simValueText(fileScoreOpenCV(a, b).s1);
    }
    static QByteArray folderText(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b)
    {
        const HistogramScore s = folderScoreOpenCV(a, b);
        return folderSimText(s.s1, s.s2);
    }
    static QByteArray groupText(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b)
    {
        // The validity limit is read from the settings on each call, so a changed setting takes
        // effect in the next expected text.
        return groupSimText(groupScoreOpenCV(a, b, float(IniMng::getDouble(VIEW_SIM_VAL_VALID))));
    }
    template <class D>
    static bool recheck(D &d, HistogramWalk::Kind kind)
    {
        std::unique_ptr<PipelineMaster> m;
        switch (kind) {
        case HistogramWalk::FileKind: m = std::make_unique<ThreadOpenCVFileReNode>(&d, QList<Node *>(), 0, false); break;
        case HistogramWalk::FullKind: m = std::make_unique<ThreadOpenCVDirFullReNode>(&d, QList<Node *>(), 0); break;
        case HistogramWalk::PlainKind: m = std::make_unique<ThreadOpenCVDirPlainReNode>(&d, QList<Node *>(), 0); break;
        case HistogramWalk::GroupKind: m = std::make_unique<ThreadOpenCVGroupReNode>(&d, QList<Node *>(), 0, false); break;
        }
        // An empty node list goes to the chosen thread; only whether the run completed is
        // reported, not what it changed.
        return runToEnd(*m).completed;
    }
};

template <class D>
using OpenCVSubject = HistogramWalk::Subject<D, Family>;

} // namespace

std::unique_ptr<EditWalk::Subject> subject(Kind kind, std::unique_ptr<GroupViewHost> view)
{
    // Converted by number, so both Kind enums must keep the same order (FileKind 0 to GroupKind
    // 3).
    const auto k = HistogramWalk::Kind(kind);
    switch (kind) {
    case FileKind: return std::make_unique<OpenCVSubject<DataOpenCVFile>>(k);
    case FullKind: return std::make_unique<OpenCVSubject<DataOpenCVDirFull>>(k);
    case PlainKind: return std::make_unique<OpenCVSubject<DataOpenCVDirPlain>>(k);
    // Only the group collection takes the view; for the other kinds it is destroyed on return.
    case GroupKind: return std::make_unique<OpenCVSubject<DataOpenCVGroup>>(k, std::move(view));
    }
    return nullptr;
}

QString contentsFault()
{
    // No collection takes this configuration over, so it is held here, and it outlives the lambda
    // that refers to it.
    const std::unique_ptr<ImgFeatureOpenCV> config(fastConfig());
    return HistogramWalk::contentsFault<FeatureOpenCV>([&config](int k) {
        FeatureOpenCV f;
        ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("p%1.jpg").arg(k), picture(k), *config, &f);
        return f;
    });
}

Walk::Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts)
    : EditWalk::Walk(OpenCVWalk::subject(kind), seed, areas, dusts)
{
}

} // namespace OpenCVWalk
