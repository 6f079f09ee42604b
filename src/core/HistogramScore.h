#pragma once
// The score of two histogram items (colour or keypoint histograms). s1 is
// the deciding value (a file's intersection, a folder's pair score, a
// group's matched ratio), s2 the second one where the kind has it. A score
// is undefined when a side has nothing to compare; it is then 0.
struct HistogramScore
{
    float s1 = 0;
    float s2 = 0;
    bool defined = false;
};
