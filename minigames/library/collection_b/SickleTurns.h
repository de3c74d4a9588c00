// Sickles turned by sweeping the pointer round their images (the door lock,
// the trap door): a sickle is a grip and the image at the same position of
// its own list; the sweep's angle, the turn it gives, the one way a sickle
// may turn and the share of its final angle at which it docks.
#pragma once

#include "core/base/MathTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Kelvo {

inline constexpr size_t kNoSicklePosition = static_cast<size_t>(-1);

// A docking turn ends at its start plus the rest, by way of the image's
// parent space, which may round a step short of the final angle; the
// sickle must still count as there.
inline constexpr float kSickleRoundingSlack = 1e-5f;

// The first position of that very grip; kNoSicklePosition for none or an
// empty pointer.
template <class T>
size_t SicklePosition(const std::vector<std::shared_ptr<T>>& grips, const std::shared_ptr<T>& grip)
{
    if (!grip)
        return kNoSicklePosition;
    for (size_t i = 0; i < grips.size(); ++i)
        if (grips[i] == grip)
            return i;
    return kNoSicklePosition;
}

// The image at the grip's position; empty for an unknown grip or one
// beyond the images.
template <class T>
std::shared_ptr<T> SickleImageOf(const std::vector<std::shared_ptr<T>>& grips,
                                 const std::vector<std::shared_ptr<T>>& images, const std::shared_ptr<T>& grip)
{
    const size_t position = SicklePosition(grips, grip);
    if (position == kNoSicklePosition || position >= images.size())
        return {};
    return images[position];
}

// The point's angle round the pivot, counter-clockwise on screen, in
// [0, 2π); the pivot itself gives 0.
float SweepAngle(const vec2& point, const vec2& pivot);

// The turn a sweep from the start angle to the angle now gives the image:
// the short way round, into [-π, π], positive clockwise on screen.
float SweptTurn(float angleNow, float startAngle);

// A turn against the final angle's sign, or none, turns nothing: the sweep
// is then measured afresh from where the pointer stands.
bool TurnsAgainstFinal(float turn, float finalAngle);

// The sickle docks once its turn reaches the share of its final angle.
bool TurnReachesDock(float turn, float finalAngle, float share);

// The image stands at or beyond its final angle, the slack short of it
// counting as there.
bool StandsAtFinal(float rotation, float finalAngle, float slack);

} // namespace Kelvo
