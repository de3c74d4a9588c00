#include "widgets/ScrollGlide.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

// Release speeds above this glide no further.
constexpr float kFastestRelease = 950.0f;
// Pixels per second squared.
constexpr float kDeceleration = 1000.0f;

} // namespace

std::vector<float> SScrollGlide::SnapPoints(float range, const SScrollSnap& snap)
{
    const float lo = float(snap.m_TopOffset);
    const float hi = range - float(snap.m_BottomOffset);
    std::vector<float> points{0.0f, range, lo, hi};
    for (uint32_t i = 1; i < snap.m_Sections; ++i)
        points.push_back(lo + float(i) * (hi - lo) / float(snap.m_Sections));
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

SScrollGlide SScrollGlide::Plan(float from, float velocity, float range, const SScrollSnap& snap)
{
    const float speed = std::min(std::fabs(velocity), kFastestRelease);
    const float sign = velocity > 0.0f ? 1.0f : (velocity < 0.0f ? -1.0f : 0.0f);
    const float time = speed / kDeceleration;
    const float distance = speed * time - 0.5f * kDeceleration * time * time;
    float target = from + sign * distance;
    float duration = time;
    if (snap.m_Enabled && target > 0.0f && target < range) {
        const std::vector<float> points = SnapPoints(range, snap);
        const auto upper = std::upper_bound(points.begin(), points.end(), target);
        // 0 < target < range, so a point lies on either side.
        if (upper != points.end() && upper != points.begin()) {
            const float high = *upper;
            const float low = *(upper - 1);
            const float fraction = (target - low) / (high - low);
            // The nearer the target already is, the longer the settling takes.
            if (fraction > 0.5f) {
                target = high;
                duration = fraction;
            } else {
                target = low;
                duration = 1.0f - fraction;
            }
        }
    }
    return {from, target, duration, 0.0f, true};
}

float SScrollGlide::OffsetAt(float elapsed) const
{
    const float progress = m_Duration > 0.0f ? elapsed / m_Duration : 1.0f;
    if (progress >= 1.0f)
        return m_End;
    return m_Start + (m_End - m_Start) * std::sqrt(progress);
}

} // namespace Kelvo
