#pragma once
// Keypoint detectors by name, built from a detector parameter list: the name
// (any case) followed by the detector's parameters in a fixed order. A value
// that is missing or does not convert takes the table's default, which is
// ours and not the detector library's where the two differ.
//
// Detectors are OpenCV 4 Feature2D objects ("star" is our own centre-surround
// detector behind the same interface). OpenCV does not promise that one
// object may detect in several threads at once, so a choice builds fresh
// detectors (DetectorPool keeps one per concurrent caller). The header needs
// no OpenCV headers: cv::Ptr is a std::shared_ptr.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace cv {
class Feature2D;
}

using DetectorPtr = std::shared_ptr<cv::Feature2D>;
using DetectorMaker = std::function<DetectorPtr()>;

struct DetectorChoice
{
    // Lower-case name of the detector table ("eigen", "harris", "fast",
    // "star", "mser", "orb", "brisk").
    QString strName;
    // The smoothing kernel of the fingerprint: the 3-D one for the detectors
    // whose keypoints carry an orientation.
    bool bSmooth3D = false;
    // Builds one detector with the parsed parameters; may throw what the
    // library throws for parameters it refuses.
    DetectorMaker make;
};

// False for an empty list and for a name outside the table ("SURF" included),
// with *out unchanged; otherwise *out describes the detector.
bool detectorFromList(const QStringList &list, DetectorChoice *out);

// The detector names of the table, in table order.
QStringList detectorNames();
