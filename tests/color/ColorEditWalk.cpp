/*
 * Connects the colour collections to the shared histogram edit walk. Family supplies what
 * HistogramWalk::Subject has to know about colour: the bytes of picture k, the histogram expected
 * from those bytes, the text a pair should carry and a way to run a recheck. subject() joins
 * Family to the collection class of a kind, and contentsFault() judges the pictures through the
 * same picture() and histogramOf() path that the walk uses.
 */
#include "ColorEditWalk.h"

#include "color/ColorSimilarity.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorSearch.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/SimText.h"
#include "features/ImgFeatureColor.h"
#include "support/ImageFamilies.h"
#include "support/MasterRun.h"
#include "support/TestFiles.h"

#include <QHash>
#include <QTemporaryDir>

namespace ColorWalk {

namespace {

// Picture k as a small JPEG, made once.
QByteArray picture(int k)
{
    // Kept for the whole run, so picture k has the same bytes in every call. The seed depends on k
    // alone: k = 2 gives 9103 + 34 = 9137.
    static QHash<int, QByteArray> made;
    if (!made.contains(k))
        made.insert(k, ImageFamilies::encodedPicture(quint32(9103 + 17 * k), 80, 64, "JPG"));
    return made.value(k);
}

// The colour histogram of bytes, through the family's builder (it reads
// files: the bytes are written to a scratch file first).
FeatureColor histogramOf(const QByteArray &bytes)
{
    // One scratch file serves all calls and is overwritten by each, so the histogram is taken
    // before the function returns. If the write fails, the result is a FeatureColor with nothing
    // read into it.
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("walk.jpg"));
    FeatureColor f;
    if (TestFiles::writeFile(path, bytes))
        ImgFeatureColor::getFeature(path, &f);
    return f;
}

struct Family
{
    using Feature = FeatureColor;
    using FileData = DataColorFile;
    using ListItem = NodeColorDir;

    template <class D>
    static void configure(D &)
    {
    }
    static QByteArray picture(int k) { return ColorWalk::picture(k); }
    template <class D>
    static FeatureColor featureOf(D &, const QByteArray &bytes)
    {
        return histogramOf(bytes);
    }
    static const FeatureColor &fileFeature(Node *n) { return static_cast<NodeColorFile *>(n)->featColor; }
    static QByteArray fileText(const FeatureColor &a, const FeatureColor &b) { return simValueText(fileScore(a, b).s1); }
    static QByteArray folderText(const QList<FeatureColor> &a, const QList<FeatureColor> &b)
    {
        const HistogramScore s = folderScore(a, b);
        return folderSimText(s.s1, s.s2);
    }
    static QByteArray groupText(const QList<FeatureColor> &a, const QList<FeatureColor> &b) { return folderText(a, b); }
    template <class D>
    static bool recheck(D &d, Kind kind)
    {
        // All three constructors accept &d whatever D is, so the compiler does not catch a kind
        // that disagrees with the collection. The group kind leaves before a master exists.
        std::unique_ptr<PipelineMaster> m;
        switch (kind) {
        case HistogramWalk::FileKind: m = std::make_unique<ThreadColorFileReNode>(&d, QList<Node *>(), 0); break;
        case HistogramWalk::FullKind: m = std::make_unique<ThreadColorDirFullReNode>(&d, QList<Node *>(), 0); break;
        case HistogramWalk::PlainKind: m = std::make_unique<ThreadColorDirPlainReNode>(&d, QList<Node *>(), 0); break;
        case HistogramWalk::GroupKind: return false;
        }
        return runToEnd(*m).completed;
    }
};

} // namespace

std::unique_ptr<EditWalk::Subject> subject(Kind kind)
{
    switch (kind) {
    case HistogramWalk::FileKind: return std::make_unique<HistogramWalk::Subject<DataColorFile, Family>>(kind);
    case HistogramWalk::FullKind: return std::make_unique<HistogramWalk::Subject<DataColorDirFull, Family>>(kind);
    case HistogramWalk::PlainKind: return std::make_unique<HistogramWalk::Subject<DataColorDirPlain, Family>>(kind);
    case HistogramWalk::GroupKind: break;
    }
    return nullptr;
}

QString contentsFault()
{
    return HistogramWalk::contentsFault<FeatureColor>([](int k) { return histogramOf(picture(k)); });
}

} // namespace ColorWalk
