#pragma once
// The colour and the local-feature result views side by side, for tests that
// run one case on the views of both families: each family's view and feature
// types with its fixture's makers, and a call of a generic function with the
// family a mode code belongs to (4-6 colour, 13-15 local feature).
#include "support/HistogramFamily.h"
#include "ColorViewFixture.h"
#include "OpenCVViewFixture.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace HistogramViewFamilies {

template <class ViewT, class FeatureT, class DirItem, class FileItem>
struct Family
{
    using View = ViewT;
    using Feature = FeatureT;

    static Feature hist(std::initializer_list<QPair<int, float>> entries)
    {
        return HistogramViewFixture::hist<Feature>(entries);
    }
    static Feature near(float v) { return HistogramViewFixture::near<Feature>(v); }
    static Node *addItem(View *v, const QString &path, const Feature &f, int level, int set)
    {
        return HistogramViewFixture::addItemOf<DirItem, FileItem>(v, path, f, level, set);
    }
    static Edge *addPair(View *v, const QString &pathA, const QString &pathB, float value, int levelA, int levelB)
    {
        return HistogramViewFixture::addPairOf<Feature, DirItem, FileItem>(v, pathA, pathB, value, levelA, levelB);
    }
};

struct Colour : Family<ColorResultView, FeatureColor, NodeColorDir, NodeColorFile>
{
    static constexpr bool kColour = true;
    static constexpr int kFileMode = 4;
    static std::unique_ptr<View> makeView(int mode) { return ColorViewFixture::makeView(mode); }
    static const char *modeName(int mode) { return ColorViewFixture::modeName(mode); }
};

struct LocalFeature : Family<OpenCVResultView, FeatureOpenCV, NodeOpenCVDir, NodeOpenCVFile>
{
    static constexpr bool kColour = false;
    static constexpr int kFileMode = 13;
    static std::unique_ptr<View> makeView(int mode) { return OpenCVViewFixture::makeView(mode); }
    static const char *modeName(int mode) { return OpenCVViewFixture::modeName(mode); }
};

// The settings every case starts from; the two fixtures set the same ones.
inline void defaults()
{
    OpenCVViewFixture::defaults();
}

inline const char *modeName(int mode)
{
    return isColourMode(mode) ? Colour::modeName(mode) : LocalFeature::modeName(mode);
}

// fn(Colour{}) or fn(LocalFeature{}), by the mode's family.
template <class Fn>
void withFamily(int mode, Fn &&fn)
{
    callForFamily<Colour, LocalFeature>(mode, std::forward<Fn>(fn));
}

} // namespace HistogramViewFamilies
