#pragma once
// The colour and the local-feature family side by side, for the tests of the
// readers of their older data files: a family's writer and histograms, a
// collection of each mode, the histograms an item holds and what they must be
// after a load, items added by hand, and a call of a generic function with
// the family a mode code belongs to (4-6 colour, 13-15 and 19 local feature).
//
// Both families' files come from LegacyFileWriter::fillStandard: items 5 (a),
// 9 (b) and 12 (c) with the family's histograms A, B and C; pairs 3 (a-b)
// and 4 (b-c); pair 6 names a and an item the file lacks; pair 8 has no
// links.
#include "support/HistogramFamily.h"
#include "color/ColorFixture.h"
#include "color/ColorLegacyWriter.h"
#include "localfeature/OpenCVLegacyFixture.h"
#include "localfeature/OpenCVLegacyWriter.h"
#include "support/HistogramContent.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "core/Data.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace HistogramLegacyFamilies {

struct Colour
{
    using File = ColorLegacyWriter::File;
    using Item = ColorLegacyWriter::Item;
    using Hist = ColorLegacyWriter::Cells;
    using Feature = FeatureColor;
    static constexpr bool kColour = true;
    static constexpr int kFileMode = 4;

    static QString code(int mode)
    {
        return mode == 4 ? QStringLiteral("CF") : mode == 5 ? QStringLiteral("CDP") : QStringLiteral("CDF");
    }
    static QByteArray modeName(int mode) { return code(mode).toLatin1(); }
    static QString magicOf(int mode, const QString &version) { return "KIVO_" + code(mode) + "_" + version; }
    static File fileFor(const QString &magic) { return ColorLegacyWriter::fileFor(magic); }
    // A magic of another mode of the family, same version.
    static QString otherModesMagic(int mode, const QString &version) { return magicOf(mode == 6 ? 5 : 6, version); }

    static const QList<Hist> &hists()
    {
        static const QList<Hist> h{{{{1, 0.5f}}, {{2, 0.5f}}}, {{{1, 1.0f}}}, {{{3, 0.25f}, {4, 0.75f}}}};
        return h;
    }
    // The histogram a load makes of h, 729 bins per cell.
    static Feature featureOf(const Hist &h, int stride = 729)
    {
        return FeatureColor(QVector<QMap<int, float>>(h.cbegin(), h.cend()), stride);
    }
    static bool same(const Feature &got, const Hist &h) { return got == featureOf(h); }

    static void useSettings(const QString &cache)
    {
        ColorFixture::useSettings();
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, cache);
        ini->setBool(LOAD_SAFE, false);
        ini->setInt(FC_COLOR_VAL_SAMP, 32); // 729 bins per cell
    }
    static std::unique_ptr<DataModeBase> collectionOf(int mode)
    {
        switch (mode) {
        case 4: return std::make_unique<DataColorFile>();
        case 5: return std::make_unique<DataColorDirPlain>();
        default: return std::make_unique<DataColorDirFull>();
        }
    }
    static QList<Feature> featuresOf(const Node *n)
    {
        if (auto *file = dynamic_cast<const NodeColorFile *>(n))
            return {file->featColor};
        return static_cast<const NodeColorDir *>(n)->lFeatures;
    }
    static bool indexed(DataModeBase &data, Node *n) { return static_cast<DataColor &>(data).tree().contains(n); }
    // An own item of the mode's class with one histogram.
    static bool addItem(DataModeBase &data, int id, const QString &path)
    {
        using namespace ColorFixture;
        Node *n = modeId(&data) == 4 ? static_cast<Node *>(fileItem(id, path, hist({{1, 1.0f}})))
                                     : dirItem(id, path, {hist({{1, 1.0f}})});
        if (data.addNode(n, SetS))
            return true;
        delete n;
        return false;
    }
    // What LOAD_SAFE asks of an item that is there: a picture or a folder.
    static bool makeThere(int mode, const QString &path)
    {
        return mode == 4 ? ColorFixture::writePicture(path, qRgb(255, 0, 0), qRgb(0, 0, 255), 0.5)
                         : QDir().mkpath(path);
    }
    // The record of a placeholder's item in the cache folder.
    static std::unique_ptr<Node> cachedRecord(int mode, int id, const QString &path, const Hist &h, int level)
    {
        if (mode == 4)
            return std::make_unique<NodeColorFile>(id, path, featureOf(h), level);
        return std::make_unique<NodeColorDir>(id, path, QList<QString>{"y.png"}, QList<FeatureColor>{featureOf(h)},
                                              level);
    }
};

struct LocalFeature
{
    using File = OpenCVLegacyWriter::File;
    using Item = OpenCVLegacyWriter::Item;
    using Hist = OpenCVLegacyWriter::Hist;
    using Feature = FeatureOpenCV;
    static constexpr bool kColour = false;
    static constexpr int kFileMode = 13;

    static QByteArray modeName(int mode) { return OpenCVLegacyFixture::modeName(mode); }
    static QString magicOf(int mode, const QString &version) { return OpenCVLegacyWriter::magicOf(mode, version); }
    static File fileFor(const QString &magic) { return OpenCVLegacyWriter::fileFor(magic); }
    static QString otherModesMagic(int mode, const QString &version) { return magicOf(mode == 15 ? 14 : 15, version); }

    static const QList<Hist> &hists()
    {
        static const QList<Hist> h{{{1, 0.5}, {7, 0.5}}, {{2, 1.0}}, {{3, 0.25}, {40, 0.75}}};
        return h;
    }
    static Feature featureOf(const Hist &h) { return OpenCVLegacyFixture::histOf(h); }
    static bool same(const Feature &got, const Hist &h) { return got.mHist == featureOf(h).mHist; }

    static void useSettings(const QString &cache) { OpenCVLegacyFixture::useSettings(cache); }
    static std::unique_ptr<DataModeBase> collectionOf(int mode) { return OpenCVLegacyFixture::collectionOf(mode); }
    static QList<Feature> featuresOf(const Node *n) { return OpenCVLegacyFixture::featuresOf(n); }
    static bool indexed(DataModeBase &data, Node *n) { return OpenCVLegacyFixture::inIndex(data, n); }
    static bool addItem(DataModeBase &data, int id, const QString &path)
    {
        return OpenCVLegacyFixture::addItem(data, id, path) != nullptr;
    }
    static bool makeThere(int mode, const QString &path)
    {
        return mode == 13 ? LegacyFileWriter::saveBytes(path, "png") : QDir().mkpath(path);
    }
    static std::unique_ptr<Node> cachedRecord(int mode, int id, const QString &path, const Hist &h, int level)
    {
        if (mode == 13)
            return std::make_unique<NodeOpenCVFile>(id, path, featureOf(h), level);
        return std::make_unique<NodeOpenCVDir>(id, path, QList<QString>{"y.png"}, QList<FeatureOpenCV>{featureOf(h)},
                                               level);
    }
};

inline QByteArray modeName(int mode)
{
    return isColourMode(mode) ? Colour::modeName(mode) : LocalFeature::modeName(mode);
}

// fn(Colour{}) or fn(LocalFeature{}), by the mode's family.
template <class Fn>
void withFamily(int mode, Fn &&fn)
{
    callForFamily<Colour, LocalFeature>(mode, std::forward<Fn>(fn));
}

// The family's standard file (see above) of the mode and version, its
// items under base, named with ".png" in the File modes.
template <class F>
typename F::File standardFile(int mode, const QString &version, const QString &base)
{
    typename F::File f = F::fileFor(F::magicOf(mode, version));
    LegacyFileWriter::fillStandard(f, base, mode == F::kFileMode ? ".png" : "", F::hists(), F::hists().at(1));
    return f;
}

template <class F>
QStringList contentOf(const Data &data)
{
    return histogramContent(data, &F::featuresOf);
}

inline QList<int> idsOf(const Data &data)
{
    return OpenCVLegacyFixture::idsOf(data);
}

} // namespace HistogramLegacyFamilies
