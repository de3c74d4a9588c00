// The inertial glide of a scroll area after a release: it slows down at a
// constant rate from the release speed and, in snap mode, ends on the nearest
// of evenly spaced snap points instead.
#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo {

struct SScrollSnap
{
    bool m_Enabled = false;
    uint32_t m_TopOffset = 0;
    uint32_t m_BottomOffset = 0;
    uint32_t m_Sections = 0;
};

struct SScrollGlide
{
    float m_Start = 0.0f;
    float m_End = 0.0f;
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
    bool m_Running = false;

    // Plans a glide from the offset at the velocity (pixels per second) over a range of the given length.
    static SScrollGlide Plan(float from, float velocity, float range, const SScrollSnap& snap);
    // The sorted, distinct snap points of a range.
    static std::vector<float> SnapPoints(float range, const SScrollSnap& snap);
    // The offset after the given seconds of the glide; the end once its time is up.
    float OffsetAt(float elapsed) const;
};

} // namespace Kelvo
