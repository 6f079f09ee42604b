#pragma once
// One colour collection of each kind behind one face, with the members the
// edit tests look at (the modified and sorted flags, the tree).
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"

#include <memory>

namespace ColorFixture {

enum Kind { KindFile, KindPlain, KindFull };

template <class D>
class Probe : public D
{
public:
    using D::bEdgeSorted;
    using D::bModified;
    using D::kdTree;
};

struct Coll
{
    virtual ~Coll() = default;
    virtual DataColor &data() = 0;
    virtual bool &modified() = 0;
    virtual bool &edgeSorted() = 0;
    virtual const KDTreeColor &tree() = 0;
    // The folder kinds only.
    DataColorDir &dir() { return static_cast<DataColorDir &>(data()); }
    bool inTree(Node *n) { return tree().contains(n); }
};

template <class D>
struct CollOf : Coll
{
    Probe<D> d;
    ~CollOf() override
    {
        d.clearCollection();
        d.freeRetired();
    }
    DataColor &data() override { return d; }
    bool &modified() override { return d.bModified; }
    bool &edgeSorted() override { return d.bEdgeSorted; }
    const KDTreeColor &tree() override { return d.kdTree; }
};

inline std::unique_ptr<Coll> makeColl(int kind)
{
    switch (kind) {
    case KindFile: return std::make_unique<CollOf<DataColorFile>>();
    case KindPlain: return std::make_unique<CollOf<DataColorDirPlain>>();
    default: return std::make_unique<CollOf<DataColorDirFull>>();
    }
}

} // namespace ColorFixture
