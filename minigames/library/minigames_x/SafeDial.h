// What the two safe dials share: the turn directions, the pointer's turn
// about the dial's centre, the symbol a turn enters ("L" counter-clockwise,
// "R" clockwise, then the digit) and the labels that show the symbols.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <span>
#include <string>

namespace Kelvo {

class CLabel;

// The dials' directions: 1 clockwise ("R"), 2 counter-clockwise ("L").
inline constexpr int32_t kDialClockwise = 1;
inline constexpr int32_t kDialCounterClockwise = 2;
inline constexpr float kDialFullTurn = 6.2831855f;

// The turn of the pointer from one point to another about a centre, in
// (-pi, pi], clockwise on screen positive.
float PointerTurnAbout(const vec2& centre, const vec2& from, const vec2& to);
// The symbol a turn in the direction enters at the digit: "L3", "R0".
std::string DialSymbol(int32_t digit, int32_t direction);
// Shows the text key on the label when the reference resolves.
void SetDialLabel(const reference_ptr<CLabel>& label, const std::string& key);
// Empties every label that resolves.
void ClearDialLabels(std::span<const reference_ptr<CLabel>> labels);

} // namespace Kelvo
