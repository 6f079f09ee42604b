#pragma once
// What the colour edit tests share: one collection of each kind behind one
// face, with the members the tests look at (the modified and sorted flags,
// the tree); a temporary place with the dust folder inside it; pictures of
// known colours and the files of a folder with their bytes.
#include "ColorFixture.h"

#include "app/AuxDir.h"
#include "app/ProgramDir.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "features/ImgFeatureColor.h"
#include "support/LockedReads.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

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

    // Each histogram made from a file.
    FeatureColor featureOfFile(const QString &path) const override
    {
        featureReads.note(this->mutexSub);
        return D::featureOfFile(path);
    }
    LockedReads featureReads;
};

struct Coll
{
    virtual ~Coll() = default;
    virtual DataColor &data() = 0;
    virtual bool &modified() = 0;
    virtual bool &edgeSorted() = 0;
    virtual const KDTreeColor &tree() = 0;
    // The histograms made from files so far.
    virtual LockedReads &reads() = 0;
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
    LockedReads &reads() override { return d.featureReads; }
};

inline std::unique_ptr<Coll> makeColl(int kind)
{
    switch (kind) {
    case KindFile: return std::make_unique<CollOf<DataColorFile>>();
    case KindPlain: return std::make_unique<CollOf<DataColorDirPlain>>();
    default: return std::make_unique<CollOf<DataColorDirFull>>();
    }
}

// A temporary folder holding base (the user's photos) and dust, the dust
// folder of the settings (one for all drives).
struct EditPlace
{
    std::unique_ptr<QTemporaryDir> tmp;
    QString base;
    QString dust;

    bool make()
    {
        tmp = std::make_unique<QTemporaryDir>();
        base = tmp->path() + "/photos";
        dust = tmp->path() + "/dust";
        useSettings();
        IniMng *ini = IniMng::instance();
        ini->setBool(B_UNION_DUST, true);
        ini->setString(DUST_PATH, dust);
        return tmp->isValid() && QDir().mkpath(base) && prepareProgramDir(dust);
    }
};

// Colours that give clearly different histograms.
inline QRgb colourAt(int i)
{
    static const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(30, 40, 210),
                                   qRgb(230, 220, 30), qRgb(20, 20, 20), qRgb(240, 240, 240)};
    return colours[i % 6];
}

inline bool picture(const QString &path, int colour)
{
    return writePicture(path, colourAt(colour), colourAt(colour + 3), 0.5);
}

// A folder item's folder: the named pictures, each in its colour.
inline bool folder(const QString &path, const QList<QPair<QString, int>> &files)
{
    if (!QDir().mkpath(path))
        return false;
    for (const auto &f : files) {
        if (!picture(path + "/" + f.first, f.second))
            return false;
    }
    return true;
}

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below dir with its bytes, names relative to it.
inline QMap<QString, QByteArray> treeOf(const QString &dir)
{
    QMap<QString, QByteArray> out;
    QStringList files;
    fileList(dir, &files, true, true);
    for (const QString &f : std::as_const(files))
        out.insert(QDir(dir).relativeFilePath(f), bytesOf(f));
    return out;
}

inline FeatureColor featureOf(const QString &path)
{
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    return f;
}

} // namespace ColorFixture
