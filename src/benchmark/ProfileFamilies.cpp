// The three benchmark families.
#include "benchmark/ProfileFamily.h"

#include "benchmark/ProfileStreams.h"
#include "bin/DataBinFile.h"
#include "bin/ThreadBinFile.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorSearch.h"
#include "core/NodeBinFile.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/ThreadOpenCVSearch.h"

bool ProfileFamily::readArguments(const QStringList &, const ProfileStreams &)
{
    return true;
}

bool ProfileFamily::prepare(const ProfileStreams &)
{
    return true;
}

bool ProfileFamily::bruteForcePair(Data &data, Node *a, Node *b, QByteArray *text, float *value) const
{
    *text = data.compareFiles(a, b, value);
    return true;
}

namespace {

// A family whose collection and search master differ from the others' only
// in their classes.
template <class Collection, class Search>
class SearchFamily : public ProfileFamily
{
public:
    explicit SearchFamily(const char *usage) : strUsage(QString::fromLatin1(usage)) {}
    QString usageLine() const override { return strUsage; }
    std::unique_ptr<Data> makeCollection() override { return std::make_unique<Collection>(); }
    std::unique_ptr<PipelineMaster> makeSearch(Data *data, const QStringList &targets) override
    {
        return std::make_unique<Search>(data, targets, false);
    }

private:
    QString strUsage;
};

// Bin File: MD5 digests; a pair is two files of equal contents.
class BinFileFamily : public SearchFamily<DataBinFile, ThreadBinFile>
{
public:
    BinFileFamily() : SearchFamily(" -prof \"bf\" (targetPath)") {}
    bool hasSimilarity() const override { return false; }
    // Unreadable files keep an empty digest: they are not duplicates of
    // each other, here no more than in the search.
    bool bruteForcePair(Data &, Node *a, Node *b, QByteArray *, float *) const override
    {
        const auto *x = dynamic_cast<const NodeBinFile *>(a);
        const auto *y = dynamic_cast<const NodeBinFile *>(b);
        return x && y && !x->baMd5.isEmpty() && x->baMd5 == y->baMd5;
    }
};

// OpenCV File: keypoint histograms of the user detector set named by number.
class OpenCVFileFamily : public ProfileFamily
{
public:
    QString usageLine() const override { return QStringLiteral(" -prof \"opencv\" (detector) (targetPath)"); }
    int argumentsBeforeTarget() const override { return 1; }

    bool readArguments(const QStringList &args, const ProfileStreams &io) override
    {
        bool ok = false;
        nDetector = args.at(1).toInt(&ok, 10);
        if (!ok) {
            io.errLine(QStringLiteral("detector の指定(int値)が不正です"));
            io.errLine(args.at(1));
        }
        return ok;
    }

    // A number outside the twenty sets, and a set without a detector, are
    // refused here: the search would otherwise run without keypoints.
    bool prepare(const ProfileStreams &io) override
    {
        pFeature = ImgFeatureOpenCV::ofParameterSet(nDetector);
        if (pFeature)
            return true;
        io.errLine(QStringLiteral("OpenCV パラメータ取得に失敗 iDetector=%1 L:%2").arg(nDetector).arg(__LINE__));
        return false;
    }

    // The collection takes the chosen detector set over.
    std::unique_ptr<Data> makeCollection() override
    {
        auto data = std::make_unique<DataOpenCVFile>();
        data->setImgFeature(pFeature.release());
        return data;
    }
    std::unique_ptr<PipelineMaster> makeSearch(Data *data, const QStringList &targets) override
    {
        return std::make_unique<ThreadOpenCVFile>(data, targets, false);
    }

private:
    int nDetector = 0;
    std::unique_ptr<ImgFeatureOpenCV> pFeature;
};

} // namespace

std::unique_ptr<ProfileFamily> profileFamily(const QString &keyword)
{
    if (keyword == QLatin1String("bf"))
        return std::make_unique<BinFileFamily>();
    if (keyword == QLatin1String("cf"))
        return std::make_unique<SearchFamily<DataColorFile, ThreadColorFile>>(" -prof \"cf\" (targetPath)");
    if (keyword == QLatin1String("opencv"))
        return std::make_unique<OpenCVFileFamily>();
    return nullptr;
}
