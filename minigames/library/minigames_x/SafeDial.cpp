#include "minigames/library/minigames_x/SafeDial.h"

#include "widgets/Label.h"

#include <cmath>
#include <memory>

namespace Kelvo {

namespace {

constexpr float kDialHalfTurn = 3.1415927f;

} // namespace

float PointerTurnAbout(const vec2& centre, const vec2& from, const vec2& to)
{
    // Screen y grows downwards, so atan2 grows clockwise.
    const float before = std::atan2(from.y - centre.y, from.x - centre.x);
    const float after = std::atan2(to.y - centre.y, to.x - centre.x);
    float turn = after - before;
    // Across the branch cut the raw difference is a whole turn off.
    if (turn > kDialHalfTurn)
        turn -= kDialFullTurn;
    else if (turn <= -kDialHalfTurn)
        turn += kDialFullTurn;
    return turn;
}

std::string DialSymbol(int32_t digit, int32_t direction)
{
    return (direction == kDialCounterClockwise ? "L" : "R") + std::to_string(digit);
}

void SetDialLabel(const reference_ptr<CLabel>& label, const std::string& key)
{
    if (std::shared_ptr<CLabel> shown = label.Get())
        shown->SetTextKey(key);
}

void ClearDialLabels(std::span<const reference_ptr<CLabel>> labels)
{
    for (const auto& label : labels)
        SetDialLabel(label, std::string());
}

} // namespace Kelvo
