#pragma once
// Counts the pictures a keypoint configuration fingerprints. Its detector is
// wrapped: every detection (one per picture that decoded) is counted by the
// picture's grey content and first runs onDecode on the decoding thread,
// where a test asks whether a collection's lock is held. Thread-safe; the
// configuration keeps the counts alive through its detectors.
#include "features/ImgFeatureOpenCV.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <opencv2/features2d.hpp>

#include <algorithm>
#include <functional>
#include <memory>

class DecodeProbe
{
public:
    struct Counts
    {
        mutable QMutex mutex;
        QHash<QByteArray, int> perPicture;
        std::function<void()> onDecode;
    };

    // Wraps the configuration's present detector.
    explicit DecodeProbe(ImgFeatureOpenCV &config) : pCounts(std::make_shared<Counts>())
    {
        const ImgFeatureOpenCV::State s = config.state();
        const DetectorMaker inner = s.make;
        const std::shared_ptr<Counts> counts = pCounts;
        config.setDetector([inner, counts] { return DetectorPtr(std::make_shared<Counting>(inner(), counts)); },
                           s.bSmooth3D);
    }

    // Set before the decodes it is to see.
    void setOnDecode(std::function<void()> f)
    {
        QMutexLocker lock(&pCounts->mutex);
        pCounts->onDecode = std::move(f);
    }
    void reset()
    {
        QMutexLocker lock(&pCounts->mutex);
        pCounts->perPicture.clear();
    }
    int total() const
    {
        QMutexLocker lock(&pCounts->mutex);
        int n = 0;
        for (int c : std::as_const(pCounts->perPicture))
            n += c;
        return n;
    }
    int pictures() const
    {
        QMutexLocker lock(&pCounts->mutex);
        return int(pCounts->perPicture.size());
    }
    // The most times one picture was fingerprinted.
    int most() const
    {
        QMutexLocker lock(&pCounts->mutex);
        int m = 0;
        for (int c : std::as_const(pCounts->perPicture))
            m = std::max(m, c);
        return m;
    }

private:
    class Counting : public cv::Feature2D
    {
    public:
        Counting(DetectorPtr inner, std::shared_ptr<Counts> counts) : pInner(std::move(inner)), pCounts(std::move(counts))
        {
        }
        void detect(cv::InputArray image, std::vector<cv::KeyPoint> &out, cv::InputArray mask) override
        {
            const cv::Mat m = image.getMat();
            QCryptographicHash hash(QCryptographicHash::Md5);
            for (int y = 0; y < m.rows; ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char *>(m.ptr(y)), qsizetype(m.cols * m.elemSize())));
            std::function<void()> probe;
            {
                QMutexLocker lock(&pCounts->mutex);
                ++pCounts->perPicture[hash.result()];
                probe = pCounts->onDecode;
            }
            if (probe)
                probe();
            pInner->detect(image, out, mask);
        }

    private:
        DetectorPtr pInner;
        std::shared_ptr<Counts> pCounts;
    };

    std::shared_ptr<Counts> pCounts;
};
