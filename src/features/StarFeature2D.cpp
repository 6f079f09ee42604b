// The Star detector behind OpenCV's detector interface.
#include "features/StarDetector.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace {

class StarFeature2D : public cv::Feature2D
{
public:
    explicit StarFeature2D(const StarParams &params) : sParams(params) {}

    // Reduces the picture to one channel, detects on the whole of it and applies the mask last. A
    // strong point under a zero of the mask therefore still suppresses its weaker neighbours,
    // although it is not reported itself.
    void detect(cv::InputArray image, std::vector<cv::KeyPoint> &keypoints,
                cv::InputArray mask) override
    {
        keypoints.clear();
        cv::Mat gray = image.getMat();
        if (gray.empty())
            return;
        if (gray.type() != CV_8UC1) {
            cv::Mat converted;
            if (gray.channels() == 3)
                cv::cvtColor(gray, converted, cv::COLOR_BGR2GRAY);
            else if (gray.channels() == 4)
                cv::cvtColor(gray, converted, cv::COLOR_BGRA2GRAY);
            else
                gray.convertTo(converted, CV_8U);
            // Only the local header is rebound, so the caller's picture keeps its pixels.
            gray = converted;
        }
        const cv::Mat m = mask.getMat();
        const std::vector<Keypoint> found =
            detectStar(gray.ptr<uchar>(0), gray.cols, gray.rows, int(gray.step[0]), sParams);
        keypoints.reserve(found.size());
        for (const Keypoint &k : found) {
            // An empty mask lets all points through. Otherwise it is read as bytes at the
            // keypoint's own pixel, so it must be 8-bit and cover the picture.
            if (!m.empty() && m.at<uchar>(int(k.y), int(k.x)) == 0)
                continue;
            keypoints.emplace_back(k.x, k.y, k.size, k.angle, k.response);
        }
    }

    cv::String getDefaultName() const override { return "Feature2D.STAR"; }

private:
    StarParams sParams;
};

} // namespace

DetectorPtr createStarFeature2D(const StarParams &params)
{
    return std::make_shared<StarFeature2D>(params);
}
