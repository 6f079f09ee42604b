/*
 * Turns a picture into a keypoint histogram and manages the detector and histogram parameters this
 * depends on. Parameters come from the settings, from a stream or from a saved State, and
 * createDetector tries a detector before anything is replaced. A fingerprint passes through
 * decoding, scaling, grey conversion, detection and keypointHistogram, and the first stage that
 * fails decides the Miss that is reported. The configuration is only read on that path, apart from
 * its detector pool, from which each call leases a detector.
 */
#include "features/ImgFeatureOpenCV.h"

#include "app/AuxFile.h"
#include "app/AuxStream.h"
#include "app/FingerprintRanges.h"
#include "app/FingerprintReads.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "features/ImgFeatureColor.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <iterator>

#include <opencv2/features2d.hpp>

ImgFeatureOpenCV::ImgFeatureOpenCV()
    : nMaxSizeW(IniMng::getInt(IMGF_MAX_SIZE_W_DEF)),
      nMaxSizeH(IniMng::getInt(IMGF_MAX_SIZE_H_DEF)),
      nWDiv(IniMng::getInt(IMGF_W_DIV_DEF)),
      nHDiv(IniMng::getInt(IMGF_H_DIV_DEF)),
      nADiv(IniMng::getInt(IMGF_A_DIV_DEF)),
      nLimit(IniMng::getInt(IMGF_N_LIMIT)),
      dSizeLimitRate(IniMng::getDouble(IMGF_SIZE_LIMIT_RATE)),
      nGaussian(IniMng::getInt(IMGF_GAUSSIAN_DEF))
{
}

bool ImgFeatureOpenCV::createDetector(const QStringList &detector, const QStringList &histogram)
{
    // An empty list skips the detector part and still counts as success, so a true result does not
    // prove that a detector exists; hasDetector tells that.
    if (!detector.isEmpty()) {
        DetectorChoice choice;
        if (!detectorFromList(detector, &choice))
            return false;
        // One detector is built now, so that parameters the library refuses
        // are refused here and not in every worker.
        try {
            if (!choice.make())
                return false;
        } catch (...) {
            LogMng::error(QStringLiteral("Failed create detector"));
            LogMng::error(detector.join(QLatin1Char(' ')));
            return false;
        }
        // Reached only after the trial build succeeded, so a refused list leaves the previous
        // detector, smoothing flag and histogram values in place.
        poolDetectors.reset(choice.make);
        bSmooth3D = choice.bSmooth3D;
    }
    applyHistogramList(histogram);
    return true;
}

bool ImgFeatureOpenCV::selectDetector(int i)
{
    if (i < 0 || i > 19)
        return false;
    // write looks up its two lists through this index, so it has to name the set being selected.
    iDetector = i;
    // The two settings of a set lie at a distance of 2 * i from those of set 0: set 3 reads
    // USER0_DETECTOR + 6 and USER0_FS + 6.
    return createDetector(IniMng::getStringList(USER0_DETECTOR + 2 * i),
                          IniMng::getStringList(USER0_FS + 2 * i));
}

std::unique_ptr<ImgFeatureOpenCV> ImgFeatureOpenCV::ofParameterSet(int i)
{
    auto config = std::make_unique<ImgFeatureOpenCV>();
    // A new object starts without a detector, so hasDetector catches the set whose detector list
    // is empty, which selectDetector accepts.
    if (!config->selectDetector(i) || !config->hasDetector())
        return nullptr;
    return config;
}

void ImgFeatureOpenCV::write(QDataStream &out) const
{
    AuxStream::writeStringList(out, IniMng::getStringList(USER0_DETECTOR + 2 * iDetector));
    AuxStream::writeStringList(out, IniMng::getStringList(USER0_FS + 2 * iDetector));
}

void ImgFeatureOpenCV::read(QDataStream &in)
{
    QStringList detector;
    QStringList histogram;
    // The order must match write: detector list first, histogram list second.
    AuxStream::readStringList(in, detector);
    AuxStream::readStringList(in, histogram);
    if (in.status() != QDataStream::Ok)
        return;
    // Checked before createDetector, so a list out of range leaves the whole configuration as it
    // was.
    if (!histogramListInRange(histogram)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    createDetector(detector, histogram);
}

void ImgFeatureOpenCV::setDetector(const DetectorMaker &make, bool smooth3D)
{
    poolDetectors.reset(make);
    bSmooth3D = smooth3D;
}

void ImgFeatureOpenCV::applyHistogramList(const QStringList &list)
{
    const FingerprintRanges::HistogramList h = FingerprintRanges::parsedHistogramList(list);
    // The order must match that of h.ints, since values are paired by index. When only h.ints[2]
    // is set, only nWDiv changes.
    int *const ints[] = {&nMaxSizeW, &nMaxSizeH, &nWDiv, &nHDiv, &nADiv, &nLimit};
    for (size_t i = 0; i < std::size(ints); ++i)
        if (h.ints[i])
            *ints[i] = *h.ints[i];
    if (h.rate)
        dSizeLimitRate = *h.rate;
    if (h.gaussian)
        nGaussian = *h.gaussian;
}

bool ImgFeatureOpenCV::histogramListInRange(const QStringList &histogram)
{
    return FingerprintRanges::histogramListInRange(histogram);
}

ImgFeatureOpenCV::State ImgFeatureOpenCV::state() const
{
    // Filled by position, so the order must follow the declaration of State; swapping two int
    // members would still compile.
    return State{nMaxSizeW, nMaxSizeH, nWDiv,     nHDiv,     nADiv,
                 nLimit,    dSizeLimitRate, nGaussian, iDetector, bSmooth3D,
                 poolDetectors.maker()};
}

void ImgFeatureOpenCV::restore(const State &s)
{
    nMaxSizeW = s.nMaxSizeW;
    nMaxSizeH = s.nMaxSizeH;
    nWDiv = s.nWDiv;
    nHDiv = s.nHDiv;
    nADiv = s.nADiv;
    nLimit = s.nLimit;
    dSizeLimitRate = s.dSizeLimitRate;
    nGaussian = s.nGaussian;
    iDetector = s.iDetector;
    bSmooth3D = s.bSmooth3D;
    poolDetectors.reset(s.make);
}

KeypointGrid ImgFeatureOpenCV::grid() const
{
    KeypointGrid g;
    g.nWDiv = nWDiv;
    g.nHDiv = nHDiv;
    g.nADiv = nADiv;
    g.nLimit = nLimit;
    g.dSizeLimitRate = dSizeLimitRate;
    g.nGaussian = nGaussian;
    g.bSmooth3D = bSmooth3D;
    return g;
}

QImage ImgFeatureOpenCV::workingImage(const QImage &image, int maxW, int maxH)
{
    int w = maxW;
    int h = maxH;
    // The limits are a target size, not just a bound: smaller pictures are enlarged, and the
    // aspect ratio is not kept. With limits of 130 x 130, a 200 x 80 picture becomes 130 x 130,
    // while a 100 x 80 one becomes 128 x 128.
    if (!(w > 0 && h > 0 && (image.width() > w || image.height() > h))) {
        w -= w % 4;
        h -= h % 4;
    }
    // Rounding can empty the size: a limit of 3 becomes 0 for a picture that is no larger than the
    // limits.
    if (w <= 0 || h <= 0)
        return QImage();
    if (image.width() == w && image.height() == h)
        return image;
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

ImgFeatureOpenCV::Miss ImgFeatureOpenCV::undecodedReason(const QString &path, const QByteArray &bytes)
{
    // Declared before the reader, so that it is destroyed after the reader that uses it as its
    // device.
    QBuffer buffer;
    QImageReader reader;
    if (!bytes.isEmpty()) {
        buffer.setData(bytes);
        reader.setDevice(&buffer);
        const QByteArray format = QFileInfo(path).suffix().toLatin1();
        if (!format.isEmpty())
            reader.setFormat(format);
    } else if (AuxFile::isRegularFile(path)) {
        reader.setFileName(path);
    } else {
        return Miss::NotDecodable;
    }
    // Asks for the stated size without decoding the pixels. An allocation limit of 0 means no
    // limit in Qt, so size cannot be the reason then.
    const QSize size = reader.size();
    const qint64 limitMb = QImageReader::allocationLimit();
    if (!size.isValid() || limitMb <= 0)
        return Miss::NotDecodable;
    const QImage::Format format = reader.imageFormat();
    // An unknown pixel format is counted as 32 bits per pixel.
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Widened to 64 bits before multiplying, as large dimensions would overflow an int. At 32
    // bits, 10000 x 10000 pixels need 400000000 bytes, which exceeds a limit of 256 MB (268435456
    // bytes) and gives TooLarge.
    const qint64 needed = qint64(size.width()) * size.height() * depth / 8;
    return needed > limitMb * 1024 * 1024 ? Miss::TooLarge : Miss::NotDecodable;
}

void ImgFeatureOpenCV::getFeature(const QString &path, const QByteArray &bytes,
                                  const ImgFeatureOpenCV &config, FeatureOpenCV *out, Miss *miss)
{
    const Miss why = fingerprint(path, bytes, config, out);
    if (miss)
        *miss = why;
}

ImgFeatureOpenCV::Miss ImgFeatureOpenCV::fingerprint(const QString &path, const QByteArray &bytes,
                                                     const ImgFeatureOpenCV &config, FeatureOpenCV *out)
{
    // Emptied first, so that each early return below leaves out empty.
    out->clear();
    FingerprintReads::note();
    QImage image;
    if (!bytes.isEmpty()) {
        QBuffer buffer;
        buffer.setData(bytes);
        const QByteArray format = QFileInfo(path).suffix().toLatin1();
        // Without a suffix the format is null, and Qt works it out from the content.
        image.load(&buffer, format.isEmpty() ? nullptr : format.constData());
    } else if (AuxFile::isRegularFile(path)) { // never a FIFO or a device
        image.load(path);
    }
    if (image.isNull())
        return undecodedReason(path, bytes);
    image = workingImage(image, config.nMaxSizeW, config.nMaxSizeH);
    if (image.isNull())
        return Miss::NotDecodable;
    const int w = image.width();
    const int h = image.height();
    const std::unique_ptr<uchar[]> gray = imageToGray8(image);
    // Drops this reference to the colour pixels before detection, which needs only the grey copy.
    image = QImage();

    std::vector<cv::KeyPoint> found;
    try {
        // The lease is scoped to the try block, so it also ends when detect throws.
        DetectorPool::Lease detector(config.poolDetectors);
        if (!detector.get())
            return Miss::NotDecodable;
        // The grey rows as they are, padded stride included: no copy.
        const cv::Mat mat(h, w, CV_8UC1, gray.get(), size_t(grayStride(w)));
        // The matrix only borrows the grey buffer, so gray must outlive this call.
        detector.get()->detect(mat, found, cv::noArray());
    } catch (...) {
        LogMng::error(QStringLiteral("Failed detect"));
        LogMng::error(path);
        // An exception costs only this picture its fingerprint and does not reach the calling
        // worker.
        return Miss::NotDecodable;
    }
    if (found.empty()) {
        LogMng::warning(QStringLiteral("Ignore"));
        LogMng::warning(path);
        return Miss::NoKeypoints;
    }
    std::vector<Keypoint> keypoints;
    keypoints.reserve(found.size());
    for (const cv::KeyPoint &k : found)
        keypoints.push_back({k.pt.x, k.pt.y, k.size, k.angle, k.response});
    // Keypoint positions refer to the scaled picture, so w and h must be the working size and not
    // the size of the file's picture.
    keypointHistogram(keypoints, w, h, config.grid(), out);
    // The histogram can stay empty although keypoints were found; that too is reported as
    // NoKeypoints.
    return out->isEmpty() ? Miss::NoKeypoints : Miss::None;
}

void ImgFeatureOpenCV::getFeatureFromFile(const QString &path, const ImgFeatureOpenCV &config,
                                          FeatureOpenCV *out, Miss *miss)
{
    // Empty bytes make fingerprint load from the path.
    getFeature(path, QByteArray(), config, out, miss);
}

void ImgFeatureOpenCV::getFeatureFromBytes(const QString &path, const QByteArray &bytes,
                                           const ImgFeatureOpenCV &config, FeatureOpenCV *out)
{
    getFeature(path, bytes, config, out);
}
