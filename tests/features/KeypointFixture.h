#pragma once
// Fixtures of the keypoint tests: a detector that returns chosen keypoints
// and records the picture it was given, and generated pictures.
#include "features/DetectorFactory.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <opencv2/features2d.hpp>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace KeypointFixture {

struct Seen
{
    std::atomic<int> calls{0};
    int width = 0;
    int height = 0;
};

class FakeDetector : public cv::Feature2D
{
public:
    FakeDetector(std::vector<cv::KeyPoint> keypoints, std::shared_ptr<Seen> seen, bool fail)
        : vKeypoints(std::move(keypoints)), pSeen(std::move(seen)), bFail(fail)
    {
    }
    void detect(cv::InputArray image, std::vector<cv::KeyPoint> &out, cv::InputArray) override
    {
        const cv::Mat m = image.getMat();
        pSeen->width = m.cols;
        pSeen->height = m.rows;
        ++pSeen->calls;
        if (bFail)
            throw std::runtime_error("fake failure");
        out = vKeypoints;
    }

private:
    std::vector<cv::KeyPoint> vKeypoints;
    std::shared_ptr<Seen> pSeen;
    bool bFail;
};

inline DetectorMaker fakeMaker(const std::vector<cv::KeyPoint> &keypoints,
                               const std::shared_ptr<Seen> &seen, bool fail = false)
{
    return [=] { return DetectorPtr(std::make_shared<FakeDetector>(keypoints, seen, fail)); };
}

// Rectangles and discs of many brightnesses on a mid-grey ground: corners,
// blobs and edges for every detector. Same seed, same picture.
inline QImage shapesPicture(int w, int h, quint32 seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(120, 120, 120));
    QRandomGenerator rng(seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int shapes = 12 + int(rng.bounded(8));
    for (int i = 0; i < shapes; ++i) {
        const int grey = int(rng.bounded(256));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(grey, grey * 2 / 3, grey / 2));
        const int x = int(rng.bounded(w)), y = int(rng.bounded(h));
        const int s = 4 + int(rng.bounded(std::max(5, std::min(w, h) / 5)));
        if (i % 3 == 0)
            p.drawEllipse(QPoint(x, y), s, s);
        else
            p.drawRect(x, y, s, s + int(rng.bounded(s)));
    }
    return img;
}

} // namespace KeypointFixture
