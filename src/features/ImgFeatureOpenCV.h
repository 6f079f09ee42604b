#pragma once
// Keypoint fingerprint of an image: the image is brought to a working size,
// turned grey, searched for keypoints, and the strongest keypoints are
// counted into a grid x orientation histogram (KeypointHistogram).
//
// One object per local-feature collection holds the detector parameter list
// and the histogram parameters. It is changed (createDetector,
// selectDetector, read) only while no worker of its collection runs; during
// a search getFeature only reads it, and each concurrent call detects with a
// detector of its own built from the same list.
#include "features/DetectorPool.h"
#include "features/Feature.h"
#include "features/KeypointHistogram.h"

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class ImgFeatureOpenCV
{
public:
    // No detector; the histogram members from the IMGF_* settings.
    ImgFeatureOpenCV();
    ImgFeatureOpenCV(const ImgFeatureOpenCV &) = delete;
    ImgFeatureOpenCV &operator=(const ImgFeatureOpenCV &) = delete;

    // detector: name and parameters; histogram: W, H, columns, rows,
    // orientation bins, limit, area fraction, smoothing mode. An unknown name
    // (or parameters the detector library refuses) gives false and changes
    // nothing; an empty detector list keeps the current detector. Each
    // histogram value that converts replaces its member.
    bool createDetector(const QStringList &detector, const QStringList &histogram);
    // Parameter set i (0 to 19) from the settings USERi_DETECTOR, USERi_FS.
    bool selectDetector(int i);
    // A new configuration of parameter set i, or null when the set gives no
    // detector (a number outside 0 to 19, a name the factory refuses such as
    // "SURF").
    static std::unique_ptr<ImgFeatureOpenCV> ofParameterSet(int i);
    // The two lists of set iDetector as the settings hold them now.
    void write(QDataStream &out) const;
    // Two string lists, then createDetector with them; a histogram list
    // outside the fingerprint ranges marks the stream corrupt instead.
    void read(QDataStream &in);

    // Refuses (false) a histogram list with a value that converts but lies
    // outside the fingerprint ranges (app/FingerprintRanges.h).
    static bool histogramListInRange(const QStringList &histogram);

    // Everything a fingerprint depends on, the detector included; restore
    // makes the configuration exactly what it was (a refused load).
    struct State
    {
        int nMaxSizeW, nMaxSizeH, nWDiv, nHDiv, nADiv, nLimit;
        double dSizeLimitRate;
        int nGaussian, iDetector;
        bool bSmooth3D;
        DetectorMaker make;
    };
    State state() const;
    void restore(const State &s);

    bool hasDetector() const { return !poolDetectors.isEmpty(); }
    // Installs a detector maker directly (a detector the factory does not
    // know, such as a test's).
    void setDetector(const DetectorMaker &make, bool smooth3D);

    // out is emptied and gets the fingerprint; it stays empty when the image
    // does not decode, the working size is empty, there is no detector, the
    // detector throws ("Failed detect" and the path in the log) or finds no
    // keypoint ("Ignore" and the path). bytes, when not empty, is the encoded
    // image (a zip member) and path only names it.
    // miss, when given, says why out stayed empty (None when it did not).
    enum class Miss { None, TooLarge, NotDecodable, NoKeypoints };
    static void getFeature(const QString &path, const QByteArray &bytes,
                           const ImgFeatureOpenCV &config, FeatureOpenCV *out, Miss *miss = nullptr);
    static void getFeatureFromFile(const QString &path, const ImgFeatureOpenCV &config,
                                   FeatureOpenCV *out, Miss *miss = nullptr);
    // Why a picture that did not decode failed: TooLarge when its stated
    // size needs more than the reader's allocation limit (the memory bound
    // for pictures), else NotDecodable.
    static Miss undecodedReason(const QString &path, const QByteArray &bytes);
    static void getFeatureFromBytes(const QString &path, const QByteArray &bytes,
                                    const ImgFeatureOpenCV &config, FeatureOpenCV *out);
    // The picture as detection sees it: scaled to the working size of
    // maxW x maxH (exactly that when the image is larger in either direction,
    // else both rounded down to multiples of 4); null when that is empty.
    static QImage workingImage(const QImage &image, int maxW, int maxH);

    int nMaxSizeW;
    int nMaxSizeH;
    int nWDiv;
    int nHDiv;
    int nADiv;
    int nLimit;
    double dSizeLimitRate;
    int nGaussian;
    int iDetector = 0;
    bool bSmooth3D = false;

private:
    // getFeature's work: None when out got a fingerprint, else why not.
    static Miss fingerprint(const QString &path, const QByteArray &bytes, const ImgFeatureOpenCV &config,
                            FeatureOpenCV *out);

    void applyHistogramList(const QStringList &list);
    KeypointGrid grid() const;

    mutable DetectorPool poolDetectors;
};
